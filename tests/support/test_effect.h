#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "render/material.h"
#include "runtime/effects/flarion_fx.h"

// A small concrete effect for tests: it logs its calls as "<name>:<call>"
// into a shared log and can run a callback inside Update. Its name is not
// its type (unless given so), so that tests tell them apart, and it can be
// made to cull itself.
namespace TestSupport
{

using CallLog = std::vector<std::string>;

class TestEffect : public Flarion::FlarionFx
{
public:
    static constexpr const char* kType = "Test Fx";

    explicit TestEffect(const CString& name, CallLog* log = nullptr, bool* deleted = nullptr,
                        const CString& fxType = kType)
        : FlarionFx(fxType, "TestPlugin", 0), log_(log), deleted_(deleted)
    {
        // The effect is named after its type; the user renames it.
        if (name != fxType)
            GetNameProperty()->SetValue(&name, nullptr);
    }
    ~TestEffect() override
    {
        if (deleted_)
            *deleted_ = true;
    }

    void Update(float dt) override
    {
        lastDt = dt;
        Add("update");
        if (onUpdate)
            onUpdate(*this);
    }
    void Render(Flarion::Render3D*, Flarion::Camera&, Flarion::View&) override { Add("render"); }
    // False: the effect is out of view. Whether anything asks is logged.
    bool Cull(Flarion::Render3D*, Flarion::Camera&, Flarion::View&) override
    {
        Add("cull");
        return visible;
    }
    void Reset() override { Add("reset"); }
    void OnTranslate() override { Add("translate"); }
    void OnRotate() override { Add("rotate"); }

    using FlarionFx::SetMaterial;

    float lastDt = -1.0f;
    bool visible = true;
    std::function<void(TestEffect&)> onUpdate;

private:
    void Add(const char* call)
    {
        if (log_)
            log_->push_back(GetName().str() + ":" + call);
    }
    CallLog* log_;
    bool* deleted_;
};

// A material that reports its deletion.
class TestMaterial : public Flarion::Material
{
public:
    explicit TestMaterial(bool* deleted) : Material("Test Material"), deleted_(deleted) {}
    ~TestMaterial() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    void Activate(Flarion::D3D*) const override {}

private:
    bool* deleted_;
};

} // namespace TestSupport
