#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/material.h"
#include "runtime/effects/flarion_fx.h"

// A small concrete effect for tests: it logs its calls as "<name>:<call>"
// into a shared log and can run a callback inside Update.
namespace TestSupport
{

using CallLog = std::vector<std::string>;

class TestEffect : public Flarion::FlarionFx
{
public:
    explicit TestEffect(const CString& name, CallLog* log = nullptr, bool* deleted = nullptr)
        : FlarionFx(name, "TestPlugin", 0), log_(log), deleted_(deleted)
    {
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
    void Reset() override { Add("reset"); }
    void OnTranslate() override { Add("translate"); }
    void OnRotate() override { Add("rotate"); }

    using FlarionFx::SetMaterial;

    float lastDt = -1.0f;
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

private:
    bool* deleted_;
};

} // namespace TestSupport
