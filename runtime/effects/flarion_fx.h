#pragma once

#include "foundation/properties/property_owner.h"
#include "platform/cstring.h"
#include "runtime/effects/selectable3d.h"

namespace Flarion
{

class Camera;
class D3D;
class FlarionManager;
class FlarionSystem;
class Material;
class View;

// The base of every effect. Plug-ins derive their effect types from it; an
// effect is a body in the scene (not picked itself: plug-ins attach
// selectable helper bodies as its children) and a property owner whose
// properties the property window shows. It owns its material.
//
// Both bases have parents and children of their own: GetParent and
// GetChildren are named through Body or PLib::PropertyOwner.
class FLARX_API FlarionFx : public Selectable3D, public PLib::PropertyOwner
{
public:
    // The owner's name is the effect type. `flags` is accepted for plug-ins
    // that pass it and has no use.
    FlarionFx(const CString& fxType, const CString& pluginName, unsigned flags);
    // Leaves the system and the effect manager still holding it, deletes the
    // material, then the property owner and the body go.
    ~FlarionFx() override;

    // Stores the device.
    virtual void Init(D3D* d3d);
    virtual void Update(float dt);
    // Whether the effect needs drawing at all; true unless overridden.
    virtual bool Cull(Render3D* render, Camera& camera, View& view);
    virtual void Render(Render3D* render, Camera& camera, View& view) = 0;
    virtual void Reset();

    const CString& GetFxType() const { return fxType_; }
    const CString& GetPluginName() const { return pluginName_; }
    Material* GetMaterial() const { return material_; }
    D3D* GetD3D() const { return d3d_; }
    // Whether an expired effect restarts by itself.
    bool GetAutoReset() const { return autoReset_; }
    void SetAutoReset(bool autoReset) { autoReset_ = autoReset; }

    // The system and the effect manager holding this effect, or null.
    FlarionSystem* GetSystem() const { return system_; }
    FlarionManager* GetFlarionManager() const { return manager_; }

protected:
    void SetFxType(const CString& fxType) { fxType_ = fxType; }
    void SetPluginName(const CString& pluginName) { pluginName_ = pluginName; }
    // Takes ownership of `material` and adds it as a child owner, so its
    // properties appear under the effect; the previous material is deleted.
    // Null and the material already set are ignored.
    void SetMaterial(Material* material);

private:
    friend class FlarionManager;
    friend class FlarionSystem;

    D3D* d3d_ = nullptr;
    bool autoReset_ = false;
    Material* material_ = nullptr;
    CString fxType_;
    CString pluginName_;
    FlarionSystem* system_ = nullptr;
    FlarionManager* manager_ = nullptr;
};

} // namespace Flarion
