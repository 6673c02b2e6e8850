/*
 * Runs effects through a FlarionManager while the facade published in flarxAPI comes and goes.
 * Adding an effect also puts it in that facade's 3D selection, and the tests destroy the facade,
 * an effect or the manager first and check that the links to it are dropped. The last test drives
 * the manager from a TaskManager on a manual clock and counts allocations. flarxAPI is shared by
 * the whole process, so a test has to leave it null for the next.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "runtime/core/task_manager.h"
#include "runtime/effects/flarion_manager.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/test_effect.h"

using Flarion::FlarionManager;
using Flarion::TaskManager;
using TestSupport::CallLog;
using TestSupport::TestEffect;

namespace
{

// Publishes a facade for the length of a test, as the program does.
class PublishedFacade
{
public:
    PublishedFacade() { flarxAPI = &facade; }
    // The pointer goes null before the member facade is destroyed, so effects still in its
    // selection are released with flarxAPI already null.
    ~PublishedFacade() { flarxAPI = nullptr; }
    Flarx facade;
};

TEST(FlarionManager, RegistersEffectsWithTheFacadeSelectionWhenThereIsOne)
{
    TestEffect a("a");
    {
        ASSERT_EQ(flarxAPI, nullptr);
        FlarionManager manager;
        EXPECT_TRUE(manager.AddFlarion(&a));
        EXPECT_EQ(a.GetSelectionManager(), nullptr) << "without a facade there is no selection";
        manager.Update(0.1f);
        EXPECT_EQ(a.lastDt, 0.1f);
        EXPECT_TRUE(manager.RemoveFlarion(&a));
    }
    PublishedFacade published;
    Flarion::SelectionManager3D* selection = published.facade.GetSelection3D();
    ASSERT_NE(selection, nullptr);
    FlarionManager manager;
    TestEffect b("b");
    // Selected before the manager adds it: b shows that AddFlarion accepts an effect the selection
    // already has.
    selection->AddObject(&b);
    for (TestEffect* fx : {&a, &b})
    {
        EXPECT_TRUE(manager.AddFlarion(fx));
        EXPECT_TRUE(selection->HasObject(fx));
        EXPECT_EQ(fx->GetSelectionManager(), selection);
    }
    EXPECT_TRUE(manager.RemoveFlarion(&a));
    EXPECT_FALSE(selection->HasObject(&a));
    EXPECT_EQ(a.GetSelectionManager(), nullptr);
    EXPECT_TRUE(selection->HasObject(&b));
}

TEST(FlarionManager, FacadeGoingAwayClearsItselfAndItsSelection)
{
    TestEffect a("a");
    FlarionManager manager;
    {
        PublishedFacade published;
        manager.AddFlarion(&a);
        ASSERT_NE(a.GetSelectionManager(), nullptr);
    }
    EXPECT_EQ(flarxAPI, nullptr);
    EXPECT_EQ(a.GetSelectionManager(), nullptr);
    EXPECT_TRUE(manager.RemoveFlarion(&a)) << "and removal does without it";

    auto facade = std::make_unique<Flarx>();
    flarxAPI = facade.get();
    // Only the Flarx destructor can null the pointer here, as no PublishedFacade is involved.
    facade.reset();
    EXPECT_EQ(flarxAPI, nullptr) << "the facade clears the published pointer to itself";
}

TEST(FlarionManager, AnEffectDestroyedWhileHeldLeavesTheManager)
{
    PublishedFacade published;
    FlarionManager manager;
    auto fx = std::make_unique<TestEffect>("fx");
    TestEffect kept("kept");
    manager.AddFlarion(fx.get());
    manager.AddFlarion(&kept);
    // Taken while the effect lives, and used afterwards only as an address to look up.
    const Flarion::Selectable3D* gone = fx.get();
    fx.reset();
    EXPECT_EQ(manager.GetFlarions().GetCount(), 1);
    EXPECT_FALSE(published.facade.GetSelection3D()->HasObject(gone));
    // Would reach the destroyed effect if the manager still listed it.
    manager.Update(0);

    // And a manager that goes first lets its effects know.
    auto short_lived = std::make_unique<FlarionManager>();
    short_lived->AddFlarion(&kept);
    short_lived.reset();
    EXPECT_EQ(kept.GetFlarionManager(), nullptr);
}

TEST(FlarionManager, TheFrameLoopAllocatesNothingOnceItsListsHaveGrown)
{
    Platform::ManualClock clock(0);
    Platform::ScopedClock useClock(clock);
    PublishedFacade published;
    std::vector<std::unique_ptr<TestEffect>> effects;
    for (int i = 0; i < 25; ++i)
        effects.push_back(std::make_unique<TestEffect>("fx"));
    TaskManager tasks;
    FlarionManager manager;
    tasks.AddTask(&manager, false);

    // Round 0 may allocate while the lists grow to 25 entries; rounds 1 and 2 repeat the same work
    // and must count 0.
    for (int round = 0; round < 3; ++round)
    {
        TestSupport::AllocationScope scope;
        for (auto& fx : effects)
            manager.AddFlarion(fx.get());
        for (int frame = 0; frame < 5; ++frame)
        {
            clock.Advance(16);
            tasks.Update();
        }
        for (auto& fx : effects)
            manager.RemoveFlarion(fx.get());
        if (round > 0)
        {
            EXPECT_EQ(scope.Count(), 0) << "round " << round;
        }
    }
    // Each frame advances the clock by 16 milliseconds, which the effect receives as 0.016
    // seconds.
    EXPECT_FLOAT_EQ(effects.front()->lastDt, 16 * 0.001f);
    // The manager is destroyed before tasks, being declared later, so it leaves the task list
    // while both exist.
    tasks.RemoveTask(&manager);
}

} // namespace
