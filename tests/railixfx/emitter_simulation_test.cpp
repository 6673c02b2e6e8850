/*
 * Tests what one Update does to an emitter and its particles, with expected values worked out by
 * hand. An update first ages the living particles, removes those at the end of their life and
 * moves the rest; only then does it emit, so a new particle is still unmoved when a test reads it.
 * Emission runs on an accumulator that grows by rate × time and is counted down while above 1.
 * Where random words matter, a Draws object with the fixture's seed replays them. The later tests
 * cover the emitter's own age, its limits and the reuse of storage.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "foundation/math/rotation.h"
#include "railixfx/emitter.h"
#include "railixfx/emitter_handle.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/railixfx/particle_support.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/math_expect.h"

namespace
{

using RailixTest::Constant;
using RailixTest::Draws;
using RailixTest::Track;
using TestSupport::Near;

constexpr uint32_t kSeed = 4357;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Seeds the generator before each test, so that a Draws made with kSeed starts at the same word as
// the emitter's first draw.
class EmitterSimulationTest : public RailixTest::EmitterFixture
{
protected:
    EmitterSimulationTest() { facade.rand.Seed(kSeed); }

    bool SetRate(float rate) { return Set("Rate", Constant(rate)); }

    // One particle, emitted by an update of 1 s; nothing more is emitted.
    const Particle& OneParticle()
    {
        // 1.5 is above 1 once: one particle, with 0.5 left over. This counts on an accumulator at
        // zero, hence a Reset before a repeated call. The checks are EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(SetRate(1.5f));
        emitter->Update(1.0f);
        EXPECT_TRUE(SetRate(0.0f));
        EXPECT_EQ(emitter->GetParticleCount(), 1);
        // Refers to the emitter's own storage, which the next Update changes. Callers that compare
        // before and after take a copy.
        return emitter->GetParticles()[0];
    }
};

// The emission accumulator over a few updates: how many particles live
// after each and what is carried to the next.
struct AccumulatorCase
{
    const char* name;
    float rate;
    // One entry for each update. The two lists below need the same length, as all three are read
    // with one index.
    std::vector<float> steps;
    std::vector<int> counts;
    std::vector<float> carried;
};

TEST_F(EmitterSimulationTest, EmissionCarriesFractionsBetweenUpdates)
{
    // The steps and rates give sums that floats hold exactly, so the carried values can be
    // compared without a tolerance. Rate 10 counts down from 10 to 1 and makes 9.
    const AccumulatorCase cases[] = {
        // 1.0 is not more than 1: the first particle comes with the third.
        {"rate 1, half seconds", 1, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, {0.5f, 1.0f, 0.5f}},
        {"rate 10, one second", 10, {1.0f}, {9}, {1.0f}},
        {"a negative rate runs up a debt", -2, {0.5f, 0.5f}, {0, 0}, {-1.0f, -2.0f}},
        {"no time, no particles", 100, {0.0f, 0.0f}, {0, 0}, {0.0f, 0.0f}},
        {"an undefined rate counts as none", kNaN, {1.0f}, {0}, {0.0f}},
        {"an endless rate counts as none", kInf, {1.0f}, {0}, {0.0f}},
    };
    for (const AccumulatorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the accumulator. Otherwise the debt of −2 would be carried into the cases after
        // it.
        emitter->Reset();
        ASSERT_TRUE(SetRate(c.rate));
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            emitter->Update(c.steps[i]);
            EXPECT_EQ(emitter->GetParticleCount(), c.counts[i]) << "update " << i;
            EXPECT_EQ(emitter->GetEmissionAccumulator(), c.carried[i]) << "update " << i;
            EXPECT_FALSE(emitter->IsAtLimit());
        }
    }
    // After an undefined rate the emitter emits as soon as the rate is one.
    ASSERT_TRUE(SetRate(2));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
}

// Lives are spread from −2 to 4 s, so about a third of the 99 attempts fail and some 66 succeed.
TEST_F(EmitterSimulationTest, FailedAttemptsSpendOneDrawAndOneParticleEach)
{
    ASSERT_TRUE(Set("Particle life variance", Constant(3.0f)));
    ASSERT_TRUE(SetRate(100));
    emitter->Update(1.0f);

    // 99 attempts; a made particle takes ten words (life, box x, y, z, spin,
    // size, lateral y, x, vertical, mirroring: it does not spin, so no
    // angle), a failed one only its life.
    Draws draws(kSeed);
    int made = 0;
    for (int attempt = 0; attempt < 99; ++attempt)
    {
        // The bound is the shortest life that still makes a particle, a little above zero.
        if (1.0f + draws.Range(-3, 3) < 1e-6f)
            continue;
        ++made;
        // The life has already been drawn, which leaves nine of the ten words.
        draws.Skip(9);
    }
    EXPECT_GT(made, 45);
    EXPECT_LT(made, 85);
    EXPECT_EQ(emitter->GetParticleCount(), made);
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 1.0f);
    EXPECT_EQ(facade.rand.NextWord(), draws.Word()) << "the generator is where the draws end";
}

// Only the velocity follows the orientation. The box, with half sides of 1, 2 and 0, stays along
// the world's axes around (10, 0, 3).
TEST_F(EmitterSimulationTest, NewParticlesLieInAWorldAlignedBoxAndLeaveAlongTheEmittersUp)
{
    emitter->SetPosition({10, 0, 0});
    ASSERT_TRUE(Set("Offset", Vector3{0, 0, 3}));
    ASSERT_TRUE(Set("Orientation", QuaternionFromAxisAngle(Vector3::UnitX, 1.5707964f, true)));
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{2, 4, 0})));
    ASSERT_TRUE(Set("Velocity cone", Constant(Vector3{0, 0, 5})));
    ASSERT_TRUE(SetRate(500));
    emitter->Update(1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), 499);

    // A quarter turn about X takes the cone's Z axis to world −Y.
    float widest = 0;
    float deepest = 0;
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_LE(std::abs(p.position.x - 10), 1.0f);
        EXPECT_LE(std::abs(p.position.y), 2.0f);
        // Had the box turned as well, its y side of 4 would now spread the particles along z.
        EXPECT_EQ(p.position.z, 3.0f) << "the box is not turned with the emitter";
        EXPECT_TRUE(Near(p.velocity, {0, -5, 0}));
        widest = std::max(widest, std::abs(p.position.x - 10));
        deepest = std::max(deepest, std::abs(p.position.y));
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_EQ(p.lifeFraction, 0.0f);
        EXPECT_EQ(p.inverseLife, 1.0f);
        EXPECT_EQ(p.spin, 0.0f);
        EXPECT_EQ(p.angle, 0.0f);
        EXPECT_EQ(p.minSize, 0.2f);
        EXPECT_EQ(p.maxSize, 1.0f);
    }
    // The limits above would also hold for particles bunched in the centre. These two checks need
    // some of the 499 near the edges.
    EXPECT_GT(widest, 0.9f);
    EXPECT_GT(deepest, 1.8f);
}

TEST_F(EmitterSimulationTest, SizesNeverGoBelowZero)
{
    ASSERT_TRUE(Set("Particle min/max size", Constant(Vector2{0.1f, 0.3f})));
    ASSERT_TRUE(Set("Particle size variance", Constant(0.5f)));
    ASSERT_TRUE(SetRate(200));
    emitter->Update(1.0f);
    bool clipped = false;
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_GE(p.minSize, 0.0f);
        EXPECT_GE(p.maxSize, p.minSize);
        if (p.minSize == 0.0f && p.maxSize > 0.0f)
        {
            clipped = true;
            // The minimum is 0 only if the draw was −0.1 or less, and that brings the maximum down
            // to 0.2 at most.
            EXPECT_LE(p.maxSize, 0.2f);
        }
    }
    // Without a single clipped particle the check inside the loop would never have run.
    EXPECT_TRUE(clipped);
}

// How one particle's velocity and position change over one update.
struct MotionCase
{
    const char* name;
    Vector3 cone;
    float gravity;
    Vector3 dampening;
    Vector3 wind;
    float dt;
    // What one update does to the velocity the particle had.
    Vector3 (*velocityAfter)(const Vector3& before, float dt);
};

TEST_F(EmitterSimulationTest, LiveParticlesMoveThenFallAreDampedAndClamped)
{
    // velocityAfter is a plain function pointer, so these lambdas cannot capture anything. The
    // step they need comes in as a parameter.
    const MotionCase cases[] = {
        {"gravity",
         {0, 0, 1},
         9.8f,
         {},
         {},
         0.5f,
         [](const Vector3& v, float dt)
         {
             // From 1 this gives 1 − 9.8 × 0.5 = −3.9.
             return Vector3{v.x, v.y, v.z - 9.8f * dt};
         }},
        {"full x dampening stops x only",
         {1, 2, 3},
         0,
         {100, 0, 0},
         {},
         0.25f,
         [](const Vector3& v, float)
         {
             // Full dampening leaves nothing after a quarter of a second already, as 0 to any
             // positive power is 0. A linear loss would have left three quarters.
             return Vector3{0, v.y, v.z};
         }},
        {"half a second at 50 percent",
         {1, 2, 3},
         0,
         {50, 50, 50},
         {},
         0.5f,
         [](const Vector3& v, float)
         {
             // The percentage is lost per second: the factor is 0.5 to the power of the step,
             // about 0.707 here. Two such steps make 0.5, so the result does not hang on the frame
             // rate.
             return v * std::sqrt(0.5f);
         }},
        {"more than 100 percent stops, it does not flip",
         {1, 2, 3},
         0,
         {150, 250, 0},
         {},
         0.5f,
         [](const Vector3& v, float)
         {
             // 150 percent would leave 1 − 1.5 = −0.5 of the speed; the factor stops at 0 instead.
             // The z axis has no dampening and keeps its speed.
             return Vector3{0, 0, v.z};
         }},
        {"vertical speed is clamped after the move",
         {0, 0, 300},
         0,
         {},
         {},
         0.1f,
         [](const Vector3&, float)
         {
             // The move still uses the old speed: 300 × 0.1 = 30 units, which the position check
             // below expects.
             return Vector3{0, 0, 254};
         }},
        {"wind moves the particle, not its velocity",
         {1, 0, 0},
         0,
         {},
         {0, 4, 0},
         0.5f,
         [](const Vector3& v, float)
         {
             // The wind adds 4 × 0.5 = 2 units along y to the position, while the velocity stays
             // as it was.
             return v;
         }},
    };
    for (const MotionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the last case's particle and the 0.5 it left in the accumulator, so that
        // OneParticle makes exactly one.
        emitter->Reset();
        ASSERT_TRUE(Set("Particle life", Constant(100.0f)));
        ASSERT_TRUE(Set("Velocity cone", Constant(c.cone)));
        ASSERT_TRUE(Set("Gravity", Constant(c.gravity)));
        ASSERT_TRUE(Set("Velocity Dampening", c.dampening));
        ASSERT_TRUE(Set("Wind Preview", c.wind));
        // A copy, because the update below changes the particle in place.
        const Particle before = OneParticle();
        // Particles move before new ones are emitted: a new particle keeps
        // its speed until the next update.
        EXPECT_EQ(before.velocity.z, c.cone.z);
        emitter->Update(c.dt);
        ASSERT_EQ(emitter->GetParticleCount(), 1);
        const Particle& after = emitter->GetParticles()[0];
        EXPECT_TRUE(Near(after.velocity, c.velocityAfter(before.velocity, c.dt), 1e-4f));
        // The particle moves with the velocity it had, then drifts.
        EXPECT_TRUE(
            Near(after.position, before.position + before.velocity * c.dt + c.wind * c.dt, 1e-4f));
        EXPECT_EQ(after.age, c.dt);
    }
}

// Twenty steps of 0.1 s take off 9.8 × 2 = 19.6 in total. The clamp is set wide so that it has no
// part in the result.
TEST_F(EmitterSimulationTest, GravityTakesItsValueEverySecond)
{
    ASSERT_TRUE(Set("Gravity", Constant(9.8f)));
    ASSERT_TRUE(Set("Particle life", Constant(10.0f)));
    ASSERT_TRUE(Set("Vertical speed clamp", Vector2{-1000, 1000}));
    const float start = OneParticle().velocity.z;
    for (int i = 0; i < 20; ++i)
        emitter->Update(0.1f);
    EXPECT_NEAR(emitter->GetParticles()[0].velocity.z, start - 2 * 9.8f, 1e-3f);
}

// The steps and the life are exact in binary: 0.25 / 0.5 is exactly 0.5, and the second step lands
// on exactly 1.
TEST_F(EmitterSimulationTest, AParticleReachingTheEndOfItsLifeGoesBeforeItMoves)
{
    ASSERT_TRUE(Set("Particle life", Constant(0.5f)));
    ASSERT_TRUE(Set("Particle rotation max", Constant(90.0f)));
    const Particle born = OneParticle();
    emitter->Update(0.25f);
    ASSERT_EQ(emitter->GetParticleCount(), 1);
    EXPECT_EQ(emitter->GetParticles()[0].lifeFraction, 0.5f);
    EXPECT_EQ(emitter->GetParticles()[0].angle, born.angle + born.spin * 0.25f);
    emitter->Update(0.25f);
    EXPECT_EQ(emitter->GetParticleCount(), 0) << "a life fraction of exactly 1 ends the particle";
}

// The life ends only when the fraction would pass 1. Four steps of 0.5 reach exactly 2 s, and the
// fifth, which would be 2.5 s, finishes the emitter with its age held at 2.
TEST_F(EmitterSimulationTest, APositiveLifeTimeFinishesAndAutoResetRestarts)
{
    ASSERT_TRUE(Set("Life time", 2.0f));
    ASSERT_TRUE(Set("Preview aging", true));
    ASSERT_TRUE(SetRate(10));
    for (int i = 0; i < 4; ++i)
        emitter->Update(0.5f);
    EXPECT_FALSE(emitter->IsFinished()) << "a life fraction of 1 is not past the end";
    EXPECT_EQ(emitter->GetLifeFraction(), 1.0f);
    emitter->Update(0.5f);
    EXPECT_TRUE(emitter->IsFinished());
    EXPECT_EQ(emitter->GetLifeFraction(), 1.0f);
    EXPECT_EQ(emitter->GetAge(), 2.0f);
    const int alive = emitter->GetParticleCount();
    EXPECT_GT(alive, 0);

    // Finished: no new particles, the old ones die out.
    emitter->Update(0.5f);
    EXPECT_LT(emitter->GetParticleCount(), alive);
    // With the step before it this makes 1.1 s, longer than the particle life of 1 s.
    emitter->Update(0.6f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    EXPECT_TRUE(emitter->IsFinished());
    EXPECT_EQ(emitter->GetAge(), 2.0f);

    // The restart takes an update without aging, which emits from the start.
    emitter->SetAutoReset(true);
    emitter->Update(0.5f);
    EXPECT_FALSE(emitter->IsFinished());
    EXPECT_EQ(emitter->GetAge(), 0.0f);
    EXPECT_EQ(emitter->GetLifeFraction(), 0.0f);
    // The restart also clears the accumulator: 10 × 0.5 = 5 makes 4 particles.
    EXPECT_EQ(emitter->GetParticleCount(), 4);
    emitter->Update(0.5f);
    EXPECT_EQ(emitter->GetAge(), 0.5f);
}

// The fourth step gives exactly 1.0, which is not yet past the end. The fifth would be 1.25 and
// wraps to 0.25, an age of 0.5 s.
TEST_F(EmitterSimulationTest, ANegativeLifeTimeLoopsOnFromWhereItWrapped)
{
    ASSERT_TRUE(Set("Life time", -2.0f));
    ASSERT_TRUE(Set("Preview aging", true));
    std::vector<float> fractions;
    for (int i = 0; i < 10; ++i)
    {
        emitter->Update(0.5f);
        fractions.push_back(emitter->GetLifeFraction());
        EXPECT_FALSE(emitter->IsFinished());
    }
    const std::vector<float> expected = {0.25f, 0.5f,  0.75f, 1.0f,  0.25f,
                                         0.5f,  0.75f, 1.0f,  0.25f, 0.5f};
    EXPECT_EQ(fractions, expected);
    EXPECT_EQ(emitter->GetAge(), 1.0f) << "the age after a wrap counts on from the wrapped part";
}

// The inverse falls back to 1 instead of growing to 10 million, and the age no longer advances
// although aging is on.
TEST_F(EmitterSimulationTest, ALifeTimeTooShortToInvertStandsStill)
{
    ASSERT_TRUE(Set("Life time", 1e-7f));
    EXPECT_EQ(emitter->GetInverseLifeTime(), 1.0f);
    ASSERT_TRUE(Set("Preview aging", true));
    emitter->Update(0.5f);
    EXPECT_EQ(emitter->GetAge(), 0.0f);
    EXPECT_EQ(emitter->GetLifeFraction(), 0.0f);
    EXPECT_FALSE(emitter->IsFinished());
}

TEST_F(EmitterSimulationTest, AParticleLifeTooShortToInvertMakesNoParticleButSpendsItsDraw)
{
    ASSERT_TRUE(Set("Particle life", Constant(1e-7f)));
    ASSERT_TRUE(SetRate(3));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    Draws draws(kSeed);
    // A rate of 3 makes two attempts, and each stops after its life word. The word after those two
    // must be the generator's next.
    draws.Skip(2);
    EXPECT_EQ(facade.rand.NextWord(), draws.Word());
}

TEST_F(EmitterSimulationTest, TracksWithoutKeysGiveTheirDefaults)
{
    // The particle has to live through all three updates that follow, 2.5 s in all.
    ASSERT_TRUE(Set("Particle life", Constant(10.0f)));
    const Particle born = OneParticle();
    KeyFrame<float> none;
    none.SetInterpolator(StandardInterpolator<float>());
    ASSERT_TRUE(Set("Gravity", none));
    ASSERT_TRUE(Set("Wind factor", none));
    // A wind that would move the particle, so that the missing factor is seen to count as 0.
    ASSERT_TRUE(Set("Wind Preview", Vector3{1, 1, 1}));
    emitter->Update(0.5f);
    EXPECT_EQ(emitter->GetParticles()[0].velocity, born.velocity) << "no gravity";
    EXPECT_TRUE(Near(emitter->GetParticles()[0].position, born.position + born.velocity * 0.5f))
        << "no wind";

    // No rate emits nothing; no particle life makes no particle.
    ASSERT_TRUE(Set("Rate", none));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
    // Attempts are made again, but a life of 0 lets them fail, so the count stays at the first
    // particle.
    ASSERT_TRUE(SetRate(10));
    ASSERT_TRUE(Set("Particle life", none));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
}

TEST_F(EmitterSimulationTest, OneUpdateStopsAtAMillionParticles)
{
    ASSERT_TRUE(Set("Particle life", Constant(100.0f)));
    // A rate far beyond what the accumulator can count down (n − 1 == n).
    ASSERT_TRUE(SetRate(3e38f));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), Emitter::kMaxSpawnsPerUpdate);
    EXPECT_TRUE(emitter->IsAtLimit());
    // The excess is dropped when the limit is hit. Kept, it would hold the updates after this one
    // at the limit too.
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 1.0f);

    // A long step of a large rate overflows the count to infinity.
    ASSERT_TRUE(SetRate(1e38f));
    // 1e38 × 5 is beyond the largest float, about 3.4e38. The life of 100 s keeps the first
    // million alive, so the total doubles.
    emitter->Update(5.0f);
    EXPECT_TRUE(emitter->IsAtLimit());
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 2 * Emitter::kMaxSpawnsPerUpdate);

    // The limit mark belongs to the latest update: 1.0 + 0.5 = 1.5 makes one particle, and the
    // mark is gone.
    ASSERT_TRUE(SetRate(0.5f));
    emitter->Update(1.0f);
    EXPECT_FALSE(emitter->IsAtLimit());
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 0.5f) << "1.5: one more particle";
    EXPECT_EQ(emitter->GetParticleCount(), 2 * Emitter::kMaxSpawnsPerUpdate + 1);
}

// Each of the four updates stops at its own limit of a million, which together fill the emitter.
// The step is short and the life long, so none dies in between.
TEST_F(EmitterSimulationTest, NoMoreThanFourMillionParticlesLive)
{
    ASSERT_TRUE(Set("Particle life", Constant(1000.0f)));
    ASSERT_TRUE(SetRate(1e30f));
    for (int i = 0; i < 4; ++i)
        emitter->Update(0.001f);
    EXPECT_EQ(emitter->GetParticleCount(), Emitter::kMaxParticles);
    // The accumulator counts down as if there were room: 1.0 + 10.5 = 11.5 less eleven attempts is
    // 0.5. No backlog builds up while the emitter is full.
    ASSERT_TRUE(SetRate(10.5f));
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), Emitter::kMaxParticles);
    EXPECT_TRUE(emitter->IsAtLimit());
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 0.5f) << "what the whole emission would leave";
}

TEST_F(EmitterSimulationTest, ResetLetsEveryParticleGoAndReusesTheirStorage)
{
    // Life time and aging are set so that the age and the life fraction have left zero before
    // Reset has to clear them.
    ASSERT_TRUE(Set("Life time", 4.0f));
    ASSERT_TRUE(Set("Preview aging", true));
    ASSERT_TRUE(SetRate(60.5f));
    emitter->Update(1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), 60);
    const int capacity = emitter->GetParticles().GetCapacity();
    // The address is kept so that the end of the test can tell reused storage from a new block of
    // the same capacity.
    const Particle* storage = emitter->GetParticles().begin();

    emitter->Reset();
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    EXPECT_EQ(emitter->GetAge(), 0.0f);
    EXPECT_EQ(emitter->GetLifeFraction(), 0.0f);
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 0.0f);
    EXPECT_FALSE(emitter->IsFinished());

    // Starts after Reset, so that only the refill is counted: as many particles as before must fit
    // without an allocation.
    TestSupport::AllocationScope allocations;
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticleCount(), 60);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(emitter->GetParticles().GetCapacity(), capacity);
    EXPECT_EQ(emitter->GetParticles().begin(), storage);
}

// With no generator to ask, each spread around a value gives the value itself: a life of 1, the
// centre of the box, no sideways speed, no spin and no mirroring.
TEST_F(EmitterSimulationTest, WithoutAFacadeEveryRangeGivesItsMiddle)
{
    flarxAPI = nullptr;
    ASSERT_TRUE(Set("Particle life variance", Constant(0.5f)));
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{2, 2, 2})));
    ASSERT_TRUE(Set("Velocity cone", Constant(Vector3{1, 1, 4})));
    ASSERT_TRUE(Set("Particle rotation max", Constant(90.0f)));
    const Particle& p = OneParticle();
    EXPECT_EQ(p.inverseLife, 1.0f);
    EXPECT_EQ(p.position, (Vector3{0, 0, 0}));
    EXPECT_EQ(p.velocity, (Vector3{0, 0, 4}));
    EXPECT_EQ(p.spin, 0.0f);
    EXPECT_FALSE(p.flipV);
}

} // namespace
