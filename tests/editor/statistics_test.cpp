/*
 * Checks the live statistics of the editor in two halves: the timing of frames and the counting of
 * particles. The first half passes clock times and frame durations in as plain numbers, so its
 * results don't depend on how fast the machine runs. The second builds real emitters in a
 * document, advances them by hand and compares the tally with the particle counts they report
 * themselves.
 */
#include <gtest/gtest.h>

#include "editor/live_statistics.h"
#include "foundation/properties/po_selection_manager.h"
#include "render/material.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/particle_source.h"
#include "tests/editor/emitter_fixture.h"

namespace
{


TEST(LiveStatisticsTest, AveragesEachSecondsFramesAndCountsThemPerSecond)
{
    LiveStatistics stats;
    ParticleTally tally;
    tally.total = 12;
    // The first call only starts the period at 10.0 and publishes nothing, so the status text
    // stays empty although a tally was passed.
    EXPECT_FALSE(stats.Publish(10.0, tally));
    EXPECT_EQ(LiveStatistics::StatusText(stats.Get()), "");
    // Build times alternate between 2 and 4 ms, so a mean of 3 can't be mistaken for the last or
    // the largest value.
    for (int i = 0; i < 50; ++i)
        stats.AddFrame(0.001, 0.002 + (i % 2) * 0.002, 0.004);
    EXPECT_FALSE(stats.IsDue(10.999));
    EXPECT_FALSE(stats.Publish(10.999, tally));
    // 50 frames in 1.25 s; the build times average 3 ms.
    ASSERT_TRUE(stats.Publish(11.25, tally));
    const LiveStatistics::Snapshot& snapshot = stats.Get();
    EXPECT_TRUE(snapshot.valid);
    EXPECT_DOUBLE_EQ(snapshot.framesPerSecond, 40.0);
    EXPECT_NEAR(snapshot.updateMs, 1.0, 1e-9);
    EXPECT_NEAR(snapshot.buildMs, 3.0, 1e-9);
    EXPECT_NEAR(snapshot.drawMs, 4.0, 1e-9);
    EXPECT_EQ(LiveStatistics::StatusText(snapshot),
              "Particles: 12 | 40.0 fps | Update 1.00 ms, build 3.00 ms, draw 4.00 ms");

    // The next second starts empty: no frame, no time.
    tally.selected = {{"Steam", 5}, {"Smoke", 7}};
    // Exactly one second after the last publication is already due, and a period without frames
    // must give zeros rather than a division by zero.
    ASSERT_TRUE(stats.Publish(12.25, tally));
    EXPECT_EQ(stats.Get().framesPerSecond, 0.0);
    EXPECT_EQ(stats.Get().drawMs, 0.0);
    EXPECT_EQ(LiveStatistics::StatusText(stats.Get()),
              "Particles: 12 (Steam: 5, Smoke: 7) | 0.0 fps | Update 0.00 ms, build 0.00 ms, draw "
              "0.00 ms");
    EXPECT_EQ(LiveStatistics::OverlayLines(stats.Get()),
              (std::vector<CString>{"Particles: 12", "  Steam: 5", "  Smoke: 7", "0.0 fps",
                                    "Update 0.00 ms", "Build 0.00 ms", "Draw 0.00 ms"}));
}

class ParticleCountTest : public EditorTest::EmitterDocTest
{
protected:
    // An emitter that has emitted `seconds` × 10 particles, less one.
    Flarion::FlarionFx* Emitter(const char* name, float seconds)
    {
        Flarion::FlarionFx* fx = AddEmitter(10.0f);
        SetProperty(fx, "Name", CString(name));
        fx->Update(seconds);
        return fx;
    }
    int Live(Flarion::FlarionFx* fx) const
    {
        // Call this only for effects that are particle sources: for others the cast gives null,
        // which is not checked here.
        return dynamic_cast<Flarion::ParticleSource*>(fx)->GetParticleCount();
    }
};

TEST_F(ParticleCountTest, CountsEveryEffectAndTheSelectedOnesByName)
{
    // At 10 particles a second these times give 5.5 and 8.5, half a particle away from the next
    // whole count, so float rounding can't change the expected 5 and 8.
    Flarion::FlarionFx* steam = Emitter("Steam", 0.55f);
    Flarion::FlarionFx* smoke = Emitter("Smoke", 0.85f);
    AddEffect("Beacon"); // no particles of its own
    ASSERT_EQ(Live(steam), 5);
    ASSERT_EQ(Live(smoke), 8);

    PLib::POSelectionManager& selection = facade_->GetPCSelection();
    selection.ClearSelection();
    ParticleTally tally = CountParticles(doc_->GetSystem(), &selection);
    EXPECT_EQ(tally.total, 13);
    EXPECT_TRUE(tally.selected.empty());

    // The emitter's material stands for its emitter.
    ASSERT_NE(smoke->GetMaterial(), nullptr);
    selection.Select(smoke->GetMaterial(), false);
    tally = CountParticles(doc_->GetSystem(), &selection);
    ASSERT_EQ(tally.selected.size(), 1u);
    EXPECT_EQ(tally.selected[0].name, "Smoke");
    EXPECT_EQ(tally.selected[0].particles, 8);
    // The scene itself is no effect.
    selection.Select(doc_->GetSystem(), false);
    EXPECT_TRUE(CountParticles(doc_->GetSystem(), &selection).selected.empty());
    EXPECT_EQ(CountParticles(nullptr, &selection).total, 0);
}

} // namespace
