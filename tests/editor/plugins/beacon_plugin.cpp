// A plug-in for the editor's tests. Its "Beacon" effect is built as the
// game's emitter is: a material, an "Offset" and an "Orientation", and a
// selectable handle at the offset that the 3D selection holds, whose drags
// end as one change of the property. It draws a small square at the handle.
// Its export writes the effects' names, and fails on purpose for files
// named "errors..." (with messages) and "silent..." (without).
#include <cstdio>
#include <fstream>

#include "foundation/properties/property_float.h"
#include "keyframes/property_quaternion.h"
#include "keyframes/property_vector3.h"
#include "platform/paths.h"
#include "render/no_tex_material.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "runtime/facade/flarx.h"
#include "runtime/plugin_api.h"
#include "selection/selection_manager3d.h"

namespace
{

constexpr const char* kName = "Beacon Fixture";
constexpr const char* kFilters[] = {"Beacon Scene (*.bcn)|*.bcn", "Shared Scene (*.fxs)|*.fxs"};

int g_live = 0;
int g_inits = 0;
int g_exports = 0;

class Beacon;

// Where the beacon shines from; picking it selects the beacon.
class BeaconHandle : public Flarion::Selectable3D
{
public:
    BeaconHandle(Beacon* beacon, Vector3* offset, Quaternion* orientation)
        : beacon_(beacon), offset_(offset), orientation_(orientation)
    {
        SetRadius(0.5f);
    }

    void OnTranslate() override { *offset_ = GetPosition(); }
    void OnRotate() override { *orientation_ = GetOrientation(); }
    void MoveBegin() override { moveStart_ = GetPosition(); }
    void RotateBegin() override { turnStart_ = GetOrientation(); }
    void MoveDone() override;
    void RotateDone() override;

private:
    Beacon* beacon_;
    Vector3* offset_;
    Quaternion* orientation_;
    Vector3 moveStart_;
    Quaternion turnStart_;
};

class Beacon : public Flarion::FlarionFx
{
public:
    explicit Beacon(const CString& fxType) : FlarionFx(fxType, kName, 0)
    {
        ++g_live;
        AddProperty(new PLib::PropertyVector3("Offset", &offset_, 0, false), "Beacon");
        AddProperty(new PLib::PropertyQuaternion("Orientation", &orientation_, 0), "Beacon");
        AddProperty(new PLib::PropertyFloat("Size", &size_, 0, 0.0f, 100.0f), "Beacon");
        SetMaterial(new Flarion::NoTexMaterial("Beacon Material"));
        handle_ = new BeaconHandle(this, &offset_, &orientation_);
        handle_->SetParent(this);
        handle_->SetProperties(this);
        if (Flarion::SelectionManager3D* selection =
                flarxAPI ? flarxAPI->GetSelection3D() : nullptr)
            selection->AddObject(handle_);
    }
    ~Beacon() override
    {
        delete handle_;
        --g_live;
    }

    void Init(Flarion::D3D* d3d) override
    {
        ++g_inits;
        FlarionFx::Init(d3d);
    }

    void OnChange(const PLib::Property& property) override
    {
        if (committing_ || (property.GetName() != "Offset" && property.GetName() != "Orientation"))
            return;
        handle_->GetPositionRef(true) = offset_;
        handle_->GetOrientationRef(true) = orientation_;
    }

    void Render(Flarion::Render3D* render, Flarion::Camera&, Flarion::View&) override
    {
        if (!render)
            return;
        const Vector3 centre = handle_->GetTransformation().GetTranslation();
        const float h = 0.5f * size_;
        const Colour colour{0xFFFF00FFu};
        const Flarion::VertexPCT vertices[4] = {
            {centre + Vector3{-h, 0.0f, -h}, colour, Vector2{}},
            {centre + Vector3{h, 0.0f, -h}, colour, Vector2{}},
            {centre + Vector3{h, 0.0f, h}, colour, Vector2{}},
            {centre + Vector3{-h, 0.0f, h}, colour, Vector2{}},
        };
        const unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
        render->PlotPrimitives(vertices, sizeof(Flarion::VertexPCT), 4, indices, 6,
                               Gfx::PrimitiveType::TriangleList, 2, Flarion::VertexPCT::GetFlags(),
                               nullptr);
    }

    BeaconHandle* GetHandle() const { return handle_; }

    // One change of the property, from the drag's start to its end, for undo
    // to record; no validation, as during the drag.
    template <typename T>
    void CommitDrag(const char* name, T* field, const T& start)
    {
        PLib::Property* property = FindProperty(name);
        if (!property)
            return;
        const T end = *field;
        *field = start;
        SendBeginChange(*property, &end);
        *field = end;
        committing_ = true;
        SendChange(*property);
        committing_ = false;
    }

private:
    Vector3 offset_;
    Quaternion orientation_;
    float size_ = 1.0f;
    BeaconHandle* handle_ = nullptr;
    bool committing_ = false;
};

void BeaconHandle::MoveDone()
{
    beacon_->CommitDrag("Offset", offset_, moveStart_);
}

void BeaconHandle::RotateDone()
{
    beacon_->CommitDrag("Orientation", orientation_, turnStart_);
}

} // namespace

// What the tests read back.
extern "C" FLARIONS_EXPORT int BeaconFixtureLive()
{
    return g_live;
}

extern "C" FLARIONS_EXPORT int BeaconFixtureInits()
{
    return g_inits;
}

extern "C" FLARIONS_EXPORT int BeaconFixtureExports()
{
    return g_exports;
}

// The handle of a beacon, for the tests to pick and drag.
extern "C" FLARIONS_EXPORT Flarion::Selectable3D* BeaconFixtureHandle(Flarion::FlarionFx* fx)
{
    auto* beacon = dynamic_cast<Beacon*>(fx);
    return beacon ? beacon->GetHandle() : nullptr;
}

void GetFlarionsPluginInfo(Flarion::PluginHeader* header)
{
    header->name = kName;
    header->version = "1.0";
    header->description = "Beacons for the editor's tests.";
    header->fxTypes.AddTail("Beacon");
    header->fxTypes.AddTail("Lamp");
    for (const char* filter : kFilters)
        header->exportFilters.AddTail(filter);
}

Flarion::FlarionFx* CreateFlarionFx(const CString& fxType)
{
    if (fxType != "Beacon" && fxType != "Lamp")
        return nullptr;
    return new Beacon(fxType);
}

bool ExportFlarionSystem(const CString& fileName, const CString& extension,
                         const Flarion::FlarionSystem& system, Flarion::ExportErrors& errors)
{
    ++g_exports;
    const CString name = Platform::PathFindFileName(fileName);
    if (name.Left(6) == "errors")
    {
        errors.AddFatalError("Cannot write '" + name + "'.");
        errors.AddWarning("Beacons left out.");
        return false;
    }
    if (name.Left(6) == "silent")
        return false;
    std::ofstream out(fileName.str());
    out << extension.str() << '\n';
    for (const Flarion::FlarionFx* fx : system.GetFlarions())
        out << fx->GetName().str() << '\n';
    return static_cast<bool>(out);
}

void FlarionsUnload()
{
}
