/*
 * Drives a task manager frame by frame with a hand-set clock and checks run order, time steps,
 * ownership and changes to the task list made while it is being walked. Tasks append their names
 * to a shared log, so the order of calls can be compared as a list of strings. A manager shuts
 * down the tasks it still holds when it is destroyed, so tests whose tasks die before the manager
 * must remove them first.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "runtime/core/task_manager.h"
#include "tests/support/allocation_counter.h"

using Flarion::TaskManager;

namespace
{

// A task that logs its calls and answers with a scripted result.
class LogTask : public TaskManager::Task
{
public:
    // The log and the optional flag are borrowed and must outlive the task. The flag lets a test
    // see a deletion without touching the freed object.
    LogTask(std::string name, int priority, std::vector<std::string>* log, bool* deleted = nullptr)
        : name_(std::move(name)), priority_(priority), log_(log), deleted_(deleted)
    {
    }
    ~LogTask() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    int GetPriority() const override { return priority_; }
    TaskManager::UpdateResult Update(float dt) override
    {
        lastDt = dt;
        log_->push_back(name_);
        // The name is logged before the callback runs and the result is read after it, so a
        // callback may change the lists or the result, but the task itself must still exist when
        // it returns.
        if (onUpdate)
            onUpdate();
        return result;
    }
    TaskManager::UpdateResult Shutdown() override
    {
        log_->push_back("shutdown " + name_);
        return shutdownResult;
    }

    TaskManager::UpdateResult result = TaskManager::TaskKeep;
    // An owned task left in a manager is deleted at shutdown by default, which lets tests add heap
    // tasks and forget them.
    TaskManager::UpdateResult shutdownResult = TaskManager::TaskRemoveAndDelete;
    std::function<void()> onUpdate;
    // No real step is negative, so −1 means that Update has not run yet.
    float lastDt = -1.0f;

private:
    std::string name_;
    int priority_;
    std::vector<std::string>* log_;
    bool* deleted_;
};

// Makes the time step callable on its own, so it can be checked to the bit without running tasks.
class TestableTaskManager : public TaskManager
{
public:
    using TaskManager::CalcDt;
    using TaskManager::UpdateTasks;
};

class TaskManagerTest : public ::testing::Test
{
protected:
    // Declared before the scoped clock that refers to it, so it is built first and destroyed last.
    // Each test starts at 0 ms.
    Platform::ManualClock clock{0};
    Platform::ScopedClock useClock{clock};
    std::vector<std::string> log;
};

TEST_F(TaskManagerTest, HigherPrioritiesRunFirstAndTiesKeepTheirOrder)
{
    LogTask a("a5", 5, &log), b("b0", 0, &log), c("c5", 5, &log), d("d9", 9, &log);
    TaskManager manager;
    manager.AddTask(&a, false);
    manager.AddTask(&b, false);
    manager.AddTask(&c, false);
    manager.AddTask(&d, false);
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"d9", "a5", "c5", "b0"}));
    for (auto* t : {&a, &b, &c, &d})
        manager.RemoveTask(t);
}

// The step is the milliseconds times the float 0.001, to the bit: 20 ms are
// 0x1.47ae16p-6 and 999 ms 0x1.ff7cfp-1, where dividing by 1000 gives the
// floats just below.
TEST_F(TaskManagerTest, TimeStepFromTheMillisecondClock)
{
    constexpr float k20ms = 0x1.47ae16p-6f;
    constexpr float k999ms = 0x1.ff7cfp-1f;
    // Guards the constants: if division gave the same floats, the checks below could not tell it
    // from multiplication.
    ASSERT_NE(20.0f / 1000.0f, k20ms);
    ASSERT_NE(999.0f / 1000.0f, k999ms);

    TestableTaskManager manager;
    clock.Set(5000);
    // 5000 ms since 0 would be 5 seconds; the step is capped at 1.
    EXPECT_EQ(manager.CalcDt(), 1.0f) << "the first frame measures from 0";
    clock.Advance(16);
    // 16 is a power of two, so the product is 0.001f with its exponent raised by 4, from −10 to
    // −6.
    EXPECT_EQ(manager.CalcDt(), 0x1.0624dep-6f);
    EXPECT_EQ(manager.CalcDt(), 0.0f) << "same millisecond";
    clock.Advance(1);
    EXPECT_EQ(manager.CalcDt(), 0x1.0624dep-10f) << "the last time was kept";
    clock.Advance(999);
    EXPECT_EQ(manager.CalcDt(), k999ms);
    clock.Advance(1000);
    EXPECT_EQ(manager.CalcDt(), 1.0f) << "one second";
    clock.Advance(5000);
    EXPECT_EQ(manager.CalcDt(), 1.0f) << "a long gap is clamped";

    clock.Set(0xFFFFFFFFu - 9u);
    // Called only to record the time 10 ms before the wrap; the next reading of 10 makes an
    // unsigned difference of 20.
    manager.CalcDt();
    clock.Set(10);
    EXPECT_EQ(manager.CalcDt(), k20ms) << "the clock wraps past 2^32";

    manager.SetPaused(true);
    clock.Advance(300);
    EXPECT_EQ(manager.CalcDt(), 0.0f);
    manager.SetPaused(false);
    // While paused the step is 0 and the stored time stays put, so the 300 ms show up in the first
    // step after resuming.
    EXPECT_EQ(manager.CalcDt(), 0x1.333334p-2f) << "resuming sees the paused interval";
}

TEST_F(TaskManagerTest, EveryTaskGetsTheFrameTimeAlsoWhenPaused)
{
    LogTask a("a", 0, &log);
    TaskManager manager;
    manager.AddTask(&a, false);
    // Sets the starting time, so that the next step is 40 ms and not the time since 0.
    clock.Set(1000);
    manager.Update();
    clock.Advance(40);
    manager.Update();
    EXPECT_FLOAT_EQ(a.lastDt, 0.04f);
    EXPECT_FLOAT_EQ(manager.GetLastDt(), 0.04f);
    manager.Update();
    EXPECT_EQ(a.lastDt, 0.0f) << "two updates in one millisecond";
    manager.SetPaused(true);
    clock.Advance(100);
    manager.Update();
    EXPECT_EQ(a.lastDt, 0.0f);
    // Four updates, four entries: a paused manager still runs its tasks, only with a step of 0.
    EXPECT_EQ(log.size(), 4u);
    manager.RemoveTask(&a);
}

TEST_F(TaskManagerTest, ResultsDecideRemovalAndOwnership)
{
    bool keptDeleted = false, removedDeleted = false, ownedDeleted = false, unownedDeleted = false;
    auto* kept = new LogTask("kept", 0, &log, &keptDeleted);
    // This one lives on the stack yet is added as owned, so only its TaskRemove answer keeps the
    // manager from deleting it.
    LogTask removed("removed", 0, &log, &removedDeleted);
    auto* owned = new LogTask("owned", 0, &log, &ownedDeleted);
    LogTask unowned("unowned", 0, &log, &unownedDeleted);
    removed.result = TaskManager::TaskRemove;
    owned->result = TaskManager::TaskRemoveAndDelete;
    unowned.result = TaskManager::TaskRemoveAndDelete;
    {
        // The inner scope destroys the manager while the log and flags are still alive to be
        // checked.
        TaskManager manager;
        manager.AddTask(kept, true);
        manager.AddTask(&removed, true);
        manager.AddTask(owned, true);
        manager.AddTask(&unowned, false);
        manager.Update();
        EXPECT_FALSE(removedDeleted) << "result 1 never deletes";
        EXPECT_TRUE(ownedDeleted);
        EXPECT_FALSE(unownedDeleted);
        EXPECT_TRUE(manager.HasTask(kept));
        EXPECT_FALSE(manager.HasTask(&removed));
        EXPECT_FALSE(manager.HasTask(&unowned));
        EXPECT_EQ(manager.GetTasks().GetCount(), 1);
        log.clear();
        manager.Update();
        EXPECT_EQ(log, std::vector<std::string>{"kept"});
    }
    EXPECT_TRUE(keptDeleted) << "shut-down answering 2 deletes an owned task";
    EXPECT_EQ(log.back(), "shutdown kept");
}

TEST_F(TaskManagerTest, ShutdownForgetsTasksThatStay)
{
    bool deleted = false;
    auto* stays = new LogTask("stays", 0, &log, &deleted);
    stays->shutdownResult = TaskManager::TaskKeep;
    {
        TaskManager manager;
        manager.AddTask(stays, true);
    }
    EXPECT_FALSE(deleted);
    // A task that answers TaskKeep at shutdown is dropped without being deleted, even when owned,
    // so freeing it falls to the caller.
    delete stays;
}

TEST_F(TaskManagerTest, TasksMayRemoveAndAddTasksDuringUpdate)
{
    TaskManager manager;
    bool selfDeleted = false;
    auto* self = new LogTask("self", 0, &log, &selfDeleted);
    LogTask victim("victim", 0, &log), after("after", 0, &log), late("late", -1, &log),
        early("early", 3, &log);
    LogTask remover("remover", 0, &log);
    // Removes itself, then answers 2: deleted once, no double removal.
    self->onUpdate = [&]
    {
        // The manager must not free the task here, because LogTask::Update still reads its result
        // after this callback returns.
        manager.RemoveTask(self);
    };
    self->result = TaskManager::TaskRemoveAndDelete;
    // Removes the task that would run next, and adds one behind and one ahead.
    remover.onUpdate = [&]
    {
        manager.RemoveTask(&victim);
        manager.AddTask(&late, false);
        manager.AddTask(&early, false);
        // Runs once only, so the second frame does not add the same tasks again. It comes last
        // because it destroys the running lambda along with its captures.
        remover.onUpdate = nullptr;
    };
    manager.AddTask(self, true);
    manager.AddTask(&remover, false);
    manager.AddTask(&victim, false);
    manager.AddTask(&after, false);
    manager.Update();
    EXPECT_TRUE(selfDeleted);
    // Late, at −1, sorts behind the running task and still runs in this frame; early, at 3, sorts
    // ahead of it and waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "remover", "after", "late"}));
    log.clear();
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "remover", "after", "late"}));
    // These tasks were declared after the manager and die before it, so leaving them in would have
    // its shutdown call destroyed objects.
    for (auto* t : {&remover, &after, &late, &early})
        manager.RemoveTask(t);
}

TEST_F(TaskManagerTest, RemovingTheRunningTaskAndTheNextOne)
{
    TaskManager manager;
    LogTask a("a", 0, &log), b("b", 0, &log), c("c", 0, &log);
    // Removing the successor as well catches a walk that saved its next position before calling
    // the task.
    a.onUpdate = [&]
    {
        manager.RemoveTask(&a);
        manager.RemoveTask(&b);
    };
    a.result = TaskManager::TaskRemove;
    manager.AddTask(&a, false);
    manager.AddTask(&b, false);
    manager.AddTask(&c, false);
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(manager.GetTasks().GetCount(), 1);
    // Already gone, so a second removal reports false.
    EXPECT_FALSE(manager.RemoveTask(&a));
    manager.RemoveTask(&c);
}

TEST_F(TaskManagerTest, TheFrameAllocatesNothing)
{
    std::vector<std::string> quiet;
    // 25 tasks over 100 frames log 2500 entries; reserving ahead keeps the vector's own growth out
    // of the count.
    quiet.reserve(100000);
    TaskManager manager;
    for (int i = 0; i < 25; ++i)
    {
        manager.AddTask(new LogTask("", i % 3, &quiet), true);
    }
    // Counting starts after the tasks are built and is read before the manager deletes them, so
    // only the frames are measured.
    const TestSupport::AllocationScope heap;
    for (int frame = 0; frame < 100; ++frame)
    {
        clock.Advance(16);
        manager.Update();
    }
    EXPECT_EQ(heap.Count(), 0);
}

} // namespace
