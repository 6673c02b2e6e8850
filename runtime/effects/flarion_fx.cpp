#include "runtime/effects/flarion_fx.h"

#include "render/material.h"
#include "runtime/effects/flarion_manager.h"
#include "runtime/effects/flarion_system.h"

namespace Flarion
{

FlarionFx::FlarionFx(const CString& fxType, const CString& pluginName, unsigned)
    : Selectable3D(), PLib::PropertyOwner(fxType), fxType_(fxType), pluginName_(pluginName)
{
    SetProperties(this);
    SetSelectionEnabled(false);
}

FlarionFx::~FlarionFx()
{
    // Lists that would otherwise keep pointing at a deleted effect.
    if (system_)
        system_->RemoveFlarion(this, false);
    if (manager_)
        manager_->RemoveFlarion(this);
    delete material_;
    material_ = nullptr;
}

void FlarionFx::Init(D3D* d3d)
{
    d3d_ = d3d;
}

void FlarionFx::Update(float)
{
}

bool FlarionFx::Cull(Render3D*, Camera&, View&)
{
    return true;
}

void FlarionFx::Reset()
{
}

void FlarionFx::SetMaterial(Material* material)
{
    // Deleting the material already set and keeping its pointer would leave
    // the effect with a dangling material.
    if (!material || material == material_)
        return;
    if (material_)
    {
        PLib::PropertyOwner::RemoveChild(material_);
        delete material_;
    }
    material_ = material;
    PLib::PropertyOwner::AddChild(material_);
}

} // namespace Flarion
