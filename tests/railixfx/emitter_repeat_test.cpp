/*
 * Checks that the simulation is a fixed function of seed, settings and update times, in three
 * ways: one configuration run twice, a first emission worked out by hand, and random
 * configurations run beside a second implementation. Emitters draw from the one generator in the
 * facade, so it is seeded again before each run, and two emitters are run one after the other,
 * never in turns. Comparisons are exact to the bit, which means that even a regrouped
 * multiplication in the emitter shows up here.
 */
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

#include "foundation/math/rotation.h"
#include "railixfx/emitter.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/railixfx/literal_simulation.h"
#include "tests/railixfx/particle_support.h"

// The preview repeats exactly: the same seed and the same update times give
// the same particles, bit for bit.
namespace
{

using RailixTest::Bits;
using RailixTest::Constant;
using RailixTest::Draws;
using RailixTest::SameParticles;
using RailixTest::Track;

// Supplies a configuration in which nearly everything changes over time, and a sequence of uneven
// frame times to run it with.
class EmitterRepeatTest : public RailixTest::EmitterFixture
{
protected:
    // An emitter whose every emitter-keyed track changes over its life of
    // 3 s, aging and restarting by itself.
    void KeyFramed(Emitter& e)
    {
        // Works on the emitter passed in, because the fixture's own Set takes none and the repeat
        // test configures two.
        auto set = [&e](const char* name, const auto& value)
        {
            ASSERT_TRUE(e.FindProperty(name)->SetValue(&value, nullptr)) << name;
        };
        set("Rate", Track(40.0f, 120.0f));
        set("Velocity cone", Track(Vector3{0.5f, 1, 3}, Vector3{2, 0.5f, 6}));
        set("Z speed variance", Track(0.2f, 1.5f));
        set("Emitter size", Track(Vector3{1, 0, 0.5f}, Vector3{0, 3, 1}));
        set("Particle life", Track(0.8f, 1.6f));
        set("Particle life variance", Track(0.1f, 0.9f));
        set("Particle min/max size", Track(Vector2{0.1f, 0.5f}, Vector2{0.3f, 2}));
        set("Particle size variance", Track(0.0f, 0.4f));
        set("Particle rotation max", Track(0.0f, 360.0f));
        set("Gravity", Track(-1.0f, 9.8f));
        set("Wind factor", Track(0.5f, 2.0f));
        set("Velocity Dampening", Vector3{10, 20, 5});
        set("Vertical speed clamp", Vector2{-4, 5});
        set("Wind Preview", Vector3{1, -0.5f, 0});
        set("Orientation", QuaternionFromAxisAngle(Normalise(Vector3{1, 2, 0}), 0.7f, true));
        set("Offset", Vector3{0.5f, -1, 2});
        set("Life time", 3.0f);
        set("Preview aging", true);
        // Together with the life time of 3 s this makes a run of 200 steps, about 4.27 s in all,
        // go through the end of the emitter's life and a restart.
        e.SetAutoReset(true);
    }

    // Frame times of an editor: mostly a sixtieth of a second, now and then
    // a longer frame or one in the same millisecond.
    static float Step(int i) { return i % 17 == 0 ? 0.0f : (i % 5 == 0 ? 0.05f : 0.016f); }
};

TEST_F(EmitterRepeatTest, TheSameSeedAndTimesRepeatEveryParticle)
{
    Emitter second("Emitter");
    KeyFramed(*emitter);
    KeyFramed(second);
    // Seeded after both emitters are set up, directly before the run. The second run does the
    // same, so both start at the same word.
    facade.rand.Seed(2024);
    // One list per update, holding each particle as 14 words. Comparing words and not floats tells
    // 0 from −0 and lets equal NaN patterns match.
    std::vector<std::vector<std::array<uint32_t, 14>>> first;
    for (int i = 0; i < 200; ++i)
    {
        emitter->Update(Step(i));
        std::vector<std::array<uint32_t, 14>> frame;
        for (const Particle& p : emitter->GetParticles())
            frame.push_back(Bits(p));
        first.push_back(frame);
    }
    // Makes sure that the run has particles to compare, as two empty runs would agree as well.
    EXPECT_GT(emitter->GetParticleCount(), 50);

    facade.rand.Seed(2024);
    for (int i = 0; i < 200; ++i)
    {
        second.Update(Step(i));
        std::vector<std::array<uint32_t, 14>> frame;
        for (const Particle& p : second.GetParticles())
            frame.push_back(Bits(p));
        // Stops at the first difference, since the updates after it would differ as a consequence.
        // The lists also differ if only the particle count does.
        ASSERT_EQ(frame, first[static_cast<size_t>(i)]) << "update " << i;
    }
}

// The first particles of one seed, worked out from the standard engine's
// words in the order the draws are made.
TEST_F(EmitterRepeatTest, DrawsComeInTheirFixedOrder)
{
    // Position and offset add up to the centre of the emission box: (4, 0, 0) + (1, 2, 3) = (5, 2,
    // 3).
    emitter->SetPosition({4, 0, 0});
    ASSERT_TRUE(Set("Offset", Vector3{1, 2, 3}));
    ASSERT_TRUE(Set("Particle life", Constant(0.5f)));
    // Lives range from −0.5 to 1.5 s, so about one attempt in four fails.
    ASSERT_TRUE(Set("Particle life variance", Constant(1.0f)));
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{2, 4, 6})));
    ASSERT_TRUE(Set("Particle rotation max", Constant(90.0f)));
    ASSERT_TRUE(Set("Particle min/max size", Constant(Vector2{0.2f, 1.0f})));
    ASSERT_TRUE(Set("Particle size variance", Constant(0.1f)));
    ASSERT_TRUE(Set("Velocity cone", Constant(Vector3{1, 2, 5})));
    ASSERT_TRUE(Set("Z speed variance", Constant(0.5f)));
    // The accumulator reaches 12 and is counted down while above 1: 11 attempts, with 1.0 left.
    ASSERT_TRUE(Set("Rate", Constant(12.0f)));
    constexpr uint32_t kGoldenSeed = 5489;
    facade.rand.Seed(kGoldenSeed);
    emitter->Update(1.0f);

    // A separate generator with the same seed, which replays the emitter's words without taking
    // any from it.
    Draws d(kGoldenSeed);
    std::vector<Particle> expected;
    for (int attempt = 0; attempt < 11; ++attempt)
    {
        const float life = 0.5f + d.Range(-1, 1);
        // A failed attempt has used only its life draw. Taking more here would shift the values of
        // the particles after it.
        if (life <= 0)
            continue;
        Particle p;
        p.inverseLife = 1 / life;
        p.position.x = 5 + d.Range(-1, 1);
        p.position.y = 2 + d.Range(-2, 2);
        p.position.z = 3 + d.Range(-3, 3);
        // Degrees to radians in two multiplications, from left to right. Folding the two constants
        // into one could change the last bit, and the comparison would fail.
        p.spin = d.Range(-90, 90) * 3.1415927f * 0.0055555557f;
        p.angle = d.Range(0, 6.2831855f);
        // One draw shifts both sizes, so they stay about 0.8 apart. Two separate draws would also
        // move the words that follow.
        const float size = d.Range(-0.1f, 0.1f);
        p.minSize = 0.2f + size;
        p.maxSize = 1.0f + size;
        // The sideways y is drawn before x. Exchanging the two lines would give each the other's
        // word.
        p.velocity.y = d.Range(-2, 2);
        p.velocity.x = d.Range(-1, 1);
        p.velocity.z = 5 + d.Range(-0.5f, 0.5f);
        p.flipV = d.Bit() == 0;
        expected.push_back(p);
    }
    ASSERT_GE(expected.size(), 4u);
    // With at least one failure among the 11, the single-draw path of a failed attempt is covered
    // too.
    ASSERT_LT(expected.size(), 11u) << "the seed is to make a failed attempt";
    // Gives the vector the count and range functions of the emitter's particle list, so that
    // SameParticles can take it. It holds a reference and must not outlive the vector.
    struct Expected
    {
        const std::vector<Particle>& v;
        int GetCount() const { return static_cast<int>(v.size()); }
        auto begin() const { return v.begin(); }
        auto end() const { return v.end(); }
    };
    EXPECT_TRUE(SameParticles(emitter->GetParticles(), Expected{expected}));
}

// Random emitters run by the emitter and by the step-by-step version side
// by side from the same seed: every particle agrees in every bit, after
// every update.
TEST_F(EmitterRepeatTest, TheContiguousSimulationMatchesTheLinkedOne)
{
    // Chooses the settings and times only. It is separate from the facade's generator, so choosing
    // them does not disturb the emission draws.
    std::mt19937 pick(77);
    auto uniform = [&pick](float a, float b)
    {
        return std::uniform_real_distribution<float>(a, b)(pick);
    };
    auto keyed = [&](float a, float b)
    {
        KeyFrame<float> t = Track(uniform(a, b), uniform(a, b));
        // A third key at a random time, so that the tracks bend instead of running straight from
        // start to end.
        t.AddKey(uniform(0, 1), uniform(a, b));
        return t;
    };
    auto keyed3 = [&](float a, float b)
    {
        return Track(Vector3{uniform(a, b), uniform(a, b), uniform(a, b)},
                     Vector3{uniform(a, b), uniform(a, b), uniform(a, b)});
    };
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE(round);
        // A new emitter for each round, so that no setting, age or accumulator is left from the
        // last.
        emitter = std::make_unique<Emitter>("Emitter");
        auto set = [this](const char* name, const auto& value)
        {
            ASSERT_TRUE(Set(name, value));
        };
        set("Rate", keyed(-20, 300));
        set("Velocity cone", keyed3(-3, 8));
        set("Z speed variance", keyed(0, 2));
        set("Emitter size", keyed3(0, 3));
        set("Particle life", keyed(0, 2));
        set("Particle life variance", keyed(0, 1.5f));
        set("Particle min/max size", Track(Vector2{uniform(-0.2f, 1), uniform(0, 2)},
                                           Vector2{uniform(-0.2f, 1), uniform(0, 2)}));
        set("Particle size variance", keyed(0, 0.5f));
        set("Particle rotation max", keyed(-180, 360));
        set("Gravity", keyed(-5, 12));
        set("Wind factor", keyed(-1, 3));
        set("Velocity Dampening", Vector3{uniform(-20, 160), uniform(0, 100), uniform(0, 60)});
        set("Vertical speed clamp", Vector2{uniform(-10, 0), uniform(0, 10)});
        set("Wind Preview", Vector3{uniform(-2, 2), uniform(-2, 2), uniform(-1, 1)});
        set("Orientation",
            QuaternionFromAxisAngle(Normalise(Vector3{uniform(-1, 1), uniform(-1, 1), 1}),
                                    uniform(-3, 3), true));
        set("Offset", Vector3{uniform(-1, 1), uniform(-1, 1), uniform(0, 2)});
        // An endless life, a short one that ends, one that loops and a long one. Over 12 rounds
        // each comes up three times, twice with aging and once without.
        const float lifeTimes[] = {0.0f, 1.5f, -1.5f, 4.0f};
        set("Life time", lifeTimes[round % 4]);
        set("Preview at age", uniform(0, 1));
        set("Preview aging", round % 3 != 0);
        emitter->SetAutoReset(round % 2 == 0);
        emitter->SetPosition({uniform(-5, 5), uniform(-5, 5), 0});

        // The same seed goes to the facade and to the literal version. Each then draws from its
        // own generator, so they can be updated in turns.
        const auto seed = static_cast<uint32_t>(pick());
        facade.rand.Seed(seed);
        RailixTest::LiteralSimulation literal(*emitter, seed);
        for (int i = 0; i < 150; ++i)
        {
            // Uneven steps, with an empty one every 23 updates. A round covers about 8.7 s on
            // average, past the longest life time of 4 s.
            const float dt = i % 23 == 0 ? 0.0f : uniform(0.001f, 0.12f);
            emitter->Update(dt);
            literal.Update(dt);
            ASSERT_TRUE(SameParticles(emitter->GetParticles(), literal.GetParticles()))
                << "update " << i;
            // The emitter's own state is compared as well, because an error there might reach the
            // particles only some updates later.
            ASSERT_EQ(emitter->GetAge(), literal.GetAge());
            ASSERT_EQ(emitter->GetLifeFraction(), literal.GetLifeFraction());
            ASSERT_EQ(emitter->GetEmissionAccumulator(), literal.GetEmissionAccumulator());
            ASSERT_EQ(emitter->IsFinished(), literal.IsFinished());
        }
    }
}

} // namespace
