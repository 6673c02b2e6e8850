#include <gtest/gtest.h>

#include "render/camera.h"
#include "render/render3d.h"
#include "render/view.h"
#include "runtime/core/task_manager.h"
#include "runtime/effects/flarion_manager.h"
#include "tests/support/test_effect.h"

using Flarion::FlarionManager;
using Flarion::TaskManager;
using TestSupport::CallLog;
using TestSupport::TestEffect;

namespace
{

TEST(FlarionManager, UpdatesAndRendersEveryEffectInOrderOfAddition)
{
    CallLog log;
    TestEffect a("a", &log);
    TestEffect b("b", &log);
    TestEffect c("c", &log);
    FlarionManager manager;
    for (TestEffect* fx : {&b, &a, &c})
        EXPECT_TRUE(manager.AddFlarion(fx, 0, 0));
    EXPECT_EQ(manager.GetPriority(), 0);

    EXPECT_EQ(manager.Update(0.25f), TaskManager::TaskKeep);
    for (TestEffect* fx : {&a, &b, &c})
        EXPECT_EQ(fx->lastDt, 0.25f);
    Flarion::Render3D render(nullptr);
    Flarion::Camera camera;
    Flarion::View view;
    // Culling is the renderer's business: the manager renders every effect,
    // one out of view too, and asks none.
    a.visible = false;
    manager.Render(&render, camera, view);
    EXPECT_EQ(log,
              (CallLog{"b:update", "a:update", "c:update", "b:render", "a:render", "c:render"}));

    log.clear();
    EXPECT_TRUE(manager.RemoveFlarion(&a));
    EXPECT_FALSE(manager.RemoveFlarion(&a));
    manager.Update(0);
    EXPECT_EQ(log, (CallLog{"b:update", "c:update"})) << "a removed effect lives on, not updated";
}

TEST(FlarionManager, RefusesNoEffectAndAnEffectItAlreadyHolds)
{
    CallLog log;
    TestEffect a("a", &log);
    FlarionManager manager;
    EXPECT_FALSE(manager.AddFlarion(nullptr));
    EXPECT_TRUE(manager.AddFlarion(&a));
    EXPECT_FALSE(manager.AddFlarion(&a));
    EXPECT_EQ(manager.GetFlarions().GetCount(), 1);
    EXPECT_TRUE(manager.HasFlarion(&a));
    manager.Update(0);
    EXPECT_EQ(log, (CallLog{"a:update"}));
    EXPECT_FALSE(manager.RemoveFlarion(nullptr));

    FlarionManager other;
    EXPECT_TRUE(other.AddFlarion(&a)) << "an effect lives in one manager at a time";
    EXPECT_FALSE(manager.HasFlarion(&a));
    EXPECT_EQ(manager.GetFlarions().GetCount(), 0);
}

TEST(FlarionManager, EffectsMayComeAndGoWhileTheyAreUpdated)
{
    CallLog log;
    TestEffect a("a", &log);
    TestEffect b("b", &log);
    TestEffect c("c", &log);
    TestEffect d("d", &log);
    FlarionManager manager;
    for (TestEffect* fx : {&a, &b, &c})
        manager.AddFlarion(fx);

    // a takes itself and the next one out; the last one brings in a new one,
    // which runs in the same frame.
    a.onUpdate = [&](TestEffect& self)
    {
        manager.RemoveFlarion(&self);
        manager.RemoveFlarion(&b);
    };
    c.onUpdate = [&](TestEffect&)
    {
        manager.AddFlarion(&d);
    };
    manager.Update(0);
    EXPECT_EQ(log, (CallLog{"a:update", "c:update", "d:update"}));

    // c takes out the one behind it, which then does not run.
    log.clear();
    c.onUpdate = [&](TestEffect&)
    {
        manager.RemoveFlarion(&d);
    };
    manager.Update(0);
    EXPECT_EQ(log, (CallLog{"c:update"}));

    // The last one brings in a new one and then takes itself out: the new
    // one still runs in the same frame.
    log.clear();
    c.onUpdate = [&](TestEffect& self)
    {
        manager.AddFlarion(&d);
        manager.RemoveFlarion(&self);
    };
    manager.Update(0);
    EXPECT_EQ(log, (CallLog{"c:update", "d:update"}));
}

} // namespace

namespace
{

TEST(FlarionManager, GivesTheEffectsTheLoopsTimeTimesItsScale)
{
    TestEffect fx("fx");
    FlarionManager manager;
    manager.AddFlarion(&fx, 0, 0);
    EXPECT_EQ(manager.GetTimeScale(), 1.0f);
    // At the scale of 1 the step is passed on bit for bit.
    manager.Update(0.0166666675f);
    EXPECT_EQ(fx.lastDt, 0.0166666675f);
    manager.SetTimeScale(0.25f);
    manager.Update(0.5f);
    EXPECT_EQ(fx.lastDt, 0.125f);
    manager.SetTimeScale(4.0f);
    manager.Update(0.0f);
    EXPECT_EQ(fx.lastDt, 0.0f);
    manager.RemoveFlarion(&fx);
}

} // namespace
