/*
 * Checks that the playback speed and the single step act on the effects' time alone, while other
 * tasks keep the wall clock. The first two tests put probe objects under managers of their own and
 * read back the dt each probe was last given. The emitter tests run the same clock over the
 * facade's task manager and read the age of particle 0 instead. Where frames are timed, a
 * ManualClock is installed first and one Update is spent on setting the time base, so that later
 * frames measure just what the test advanced.
 */
#include <gtest/gtest.h>

#include "editor/playback_clock.h"
#include "platform/clock.h"
#include "runtime/core/task_manager.h"
#include "runtime/effects/flarion_manager.h"
#include "runtime/effects/particle_source.h"
#include "tests/editor/emitter_fixture.h"
#include "tests/support/test_effect.h"

namespace
{

using Flarion::TaskManager;

// A task that keeps the wall clock, as the camera and the movement
// patterns do.
class WallTask : public TaskManager::Task
{
public:
    TaskManager::UpdateResult Update(float dt) override
    {
        lastDt = dt;
        ++calls;
        return TaskManager::TaskKeep;
    }
    // No real frame has a negative dt, so -1 means that Update has not run yet.
    float lastDt = -1.0f;
    int calls = 0;
};

TEST(PlaybackClockTest, TheSpeedScalesOnlyTheEffectsTime)
{
    Platform::ManualClock time(5000);
    Platform::ScopedClock installed(time);
    TaskManager tasks;
    Flarion::FlarionManager effects;
    TestSupport::TestEffect fx("fx");
    WallTask wall;
    effects.AddFlarion(&fx, 0, 0);
    // The effects manager is itself a task, so a frame reaches fx through it and picks up the time
    // scale on the way, while wall gets its dt from the task manager directly.
    tasks.AddTask(&effects, false);
    tasks.AddTask(&wall, false);
    PlaybackClock clock(tasks, effects);
    EXPECT_EQ(clock.GetSpeedIndex(), PlaybackClock::kNormalSpeed);
    tasks.Update(); // the first frame measures from 0

    // Each value is the 100 ms frame times the speed: 0.1 s at 0.1× gives 0.01, and at 4× gives
    // 0.4.
    const float expected[PlaybackClock::kSpeedCount] = {0.01f, 0.025f, 0.05f, 0.1f, 0.2f, 0.4f};
    for (int i = 0; i < PlaybackClock::kSpeedCount; ++i)
    {
        clock.SetSpeedIndex(i);
        time.Advance(100);
        tasks.Update();
        EXPECT_FLOAT_EQ(fx.lastDt, expected[i]) << PlaybackClock::SpeedText(i);
        EXPECT_FLOAT_EQ(wall.lastDt, 0.1f) << PlaybackClock::SpeedText(i);
    }
    EXPECT_STREQ(PlaybackClock::SpeedText(0), "0.1×");
    EXPECT_STREQ(PlaybackClock::SpeedText(5), "4×");
    // Out-of-range indices are clamped to the ends of the table: 99 becomes the last speed, -1 the
    // first.
    clock.SetSpeedIndex(99);
    EXPECT_EQ(clock.GetSpeed(), 4.0f);
    clock.SetSpeedIndex(-1);
    EXPECT_EQ(clock.GetSpeed(), 0.1f);
    // fx and wall are destroyed before the managers that were given their addresses, so they are
    // taken out first.
    effects.RemoveFlarion(&fx);
    tasks.RemoveTask(&effects);
    tasks.RemoveTask(&wall);
}

TEST(PlaybackClockTest, AStepWhilePausedAdvancesTheEffectsByExactlyOneFrame)
{
    TaskManager tasks;
    Flarion::FlarionManager effects;
    TestSupport::TestEffect fx("fx");
    WallTask wall;
    effects.AddFlarion(&fx, 0, 0);
    tasks.AddTask(&wall, false);
    PlaybackClock clock(tasks, effects);
    // A speed other than normal shows that the step ignores it: scaled by 0.1, the frame would be
    // 1/600 s and not 1/60.
    clock.SetSpeedIndex(0);

    // Playing, a step does nothing.
    EXPECT_FALSE(clock.CanStep());
    clock.Step();
    EXPECT_EQ(fx.lastDt, -1.0f);

    tasks.SetPaused(true);
    ASSERT_TRUE(clock.CanStep());
    clock.Step();
    EXPECT_EQ(fx.lastDt, 1.0f / 60.0f);
    // The step goes to the effects manager and runs no frame of the task manager, so the wall task
    // is not called.
    EXPECT_EQ(wall.calls, 0);
    // The speed is back for the loop's frames.
    EXPECT_EQ(effects.GetTimeScale(), 0.1f);
    effects.RemoveFlarion(&fx);
    tasks.RemoveTask(&wall);
}

// The rail-simulator plug-in's emitters under the facade's own loop.
class EmitterPlaybackTest : public EditorTest::EmitterDocTest
{
protected:
    void SetUp() override
    {
        EmitterDocTest::SetUp();
        emitter_ = AddEmitter(100.0f);
        ASSERT_NE(emitter_, nullptr);
        source_ = dynamic_cast<Flarion::ParticleSource*>(emitter_);
        ASSERT_NE(source_, nullptr);
    }

    // The age of the oldest live particle after ten frames of 100 ms.
    float OldestAfterOneSecond(int speedIndex)
    {
        Platform::ScopedClock installed(time_);
        TaskManager& tasks = facade_->GetTaskManager();
        PlaybackClock clock(tasks, facade_->GetFlarionManager());
        clock.SetSpeedIndex(speedIndex);
        // Takes up the time that passed before this run, so that the ten frames after the reset
        // are 100 ms each.
        tasks.Update();
        doc_->OnReset();
        for (int i = 0; i < 10; ++i)
        {
            time_.Advance(100);
            tasks.Update();
        }
        Flarion::ParticleState oldest;
        EXPECT_TRUE(source_->GetParticleState(0, oldest));
        // The scale is kept in the facade's effects manager, which outlives this local clock, so
        // it is put back for the next run.
        clock.SetSpeedIndex(PlaybackClock::kNormalSpeed);
        return oldest.age;
    }

    Platform::ManualClock time_{100000};
    Flarion::FlarionFx* emitter_ = nullptr;
    Flarion::ParticleSource* source_ = nullptr;
};

TEST_F(EmitterPlaybackTest, AtHalfSpeedEmittersAgeHalfAsFastForTheSameClock)
{
    // Particles of the first frame age through the nine frames after it.
    const float normal = OldestAfterOneSecond(PlaybackClock::kNormalSpeed);
    EXPECT_NEAR(normal, 0.9f, 1e-5f);
    // Index 2 is the half speed: nine frames of 0.05 s make 0.45.
    const float half = OldestAfterOneSecond(2);
    EXPECT_NEAR(half, 0.45f, 1e-5f);
}

TEST_F(EmitterPlaybackTest, AStepAgesTheParticlesByOneFrame)
{
    Platform::ScopedClock installed(time_);
    TaskManager& tasks = facade_->GetTaskManager();
    PlaybackClock clock(tasks, facade_->GetFlarionManager());
    tasks.Update();
    time_.Advance(100);
    tasks.Update();
    Flarion::ParticleState before;
    ASSERT_TRUE(source_->GetParticleState(0, before));
    tasks.SetPaused(true);
    // Half a second passes on the clock while paused. The age must not move, and the step below
    // must add its 1/60 s without this time.
    time_.Advance(500);
    tasks.Update();
    Flarion::ParticleState paused;
    ASSERT_TRUE(source_->GetParticleState(0, paused));
    EXPECT_EQ(paused.age, before.age);
    clock.Step();
    Flarion::ParticleState stepped;
    ASSERT_TRUE(source_->GetParticleState(0, stepped));
    EXPECT_FLOAT_EQ(stepped.age - before.age, 1.0f / 60.0f);
    tasks.SetPaused(false);
}

} // namespace
