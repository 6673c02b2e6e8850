// The particles of a run as JSON, read in the test's own process from the
// real plug-in's emitters.
#include <gtest/gtest.h>
#include <sstream>

#include "cli/particles_json.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "cli/simulation.h"
#include "foundation/properties/property.h"
#include "foundation/tracks/key_frame.h"
#include "foundation/tracks/key_frame_interpolation.h"
#include "runtime/effects/particle_source.h"
#include "runtime/facade/flarx.h"
#include "tests/support/test_effect.h"

namespace
{

// Sets a key-framed property to one value at both ends.
template <typename T>
void SetConstant(Flarion::FlarionFx& fx, const char* name, const T& value)
{
    // Keys at 0 and 1 with equal values make the track flat, so the tests need not care where on
    // it a value is taken.
    KeyFrame<T> track;
    track.AddKey(0.0f, value);
    track.AddKey(1.0f, value);
    track.SetInterpolator(StandardInterpolator<T>());
    PLib::Property* property = fx.FindProperty(name);
    // A failed ASSERT returns from this helper only. The calling test is marked as failed but runs
    // on.
    ASSERT_NE(property, nullptr) << name;
    EXPECT_TRUE(property->SetValue(&track, nullptr)) << name;
}

class ParticlesJson : public ::testing::Test
{
protected:
    // An emitter of the plug-in, emitting `rate` particles a second.
    Flarion::FlarionFx* AddEmitter(float rate)
    {
        Flarion::FlarionFx* fx =
            session.GetFacade().GetFlarionFactory().CreateFx("Railix Fx", "Emitter");
        // ASSERT macros need a function that returns void, so this one records the failure with
        // EXPECT and returns null itself. Callers have to check the pointer.
        EXPECT_NE(fx, nullptr);
        if (!fx)
            return nullptr;
        SetConstant(*fx, "Rate", rate);
        session.GetScene().Add(fx);
        return fx;
    }

    std::ostringstream messages;
    Cli::Reporter reporter{messages};
    // The session takes the reporter, which takes the stream, so the three members have to stay in
    // this order.
    Cli::Session session{RAILIXFX_PLUGIN_DIR, reporter};
};

TEST_F(ParticlesJson, EveryEffectInOrderWithItsParticlesOldestFirst)
{
    Flarion::FlarionFx* emitter = AddEmitter(30.0f);
    ASSERT_NE(emitter, nullptr);
    // An effect that has no particles to report still gets its entry, with an empty array. It is
    // added after the emitter and so must come second.
    auto* plainEffect = new TestSupport::TestEffect("Plain");
    session.GetScene().Add(plainEffect);
    Cli::Simulate(session.GetFacade(), {5, 0.05f, 20});

    const Cli::Json json = Cli::ParticlesJson(session.GetScene().GetSystem());
    ASSERT_EQ(json["effects"].size(), 2u);
    const Cli::Json& plain = json["effects"][1];
    // Comparing the dumped text, not the parsed values, also fixes the order of the keys and the
    // absence of spaces.
    EXPECT_EQ(plain.dump(), "{\"name\":\"Plain\",\"plugin\":\"" +
                                plainEffect->GetPluginName().str() + "\",\"type\":\"" +
                                plainEffect->GetFxType().str() + "\",\"particles\":[]}");

    // The expected values are read from the emitter through its ParticleSource interface. The cast
    // gives null if the effect does not offer it.
    const auto* source = dynamic_cast<const Flarion::ParticleSource*>(emitter);
    ASSERT_NE(source, nullptr);
    const Cli::Json& particles = json["effects"][0]["particles"];
    ASSERT_EQ(particles.size(), static_cast<size_t>(source->GetParticleCount()));
    // Guards the loop below, which would pass without checking anything if there were no
    // particles.
    ASSERT_GT(particles.size(), 10u);
    for (int i = 0; i < source->GetParticleCount(); ++i)
    {
        Flarion::ParticleState p;
        ASSERT_TRUE(source->GetParticleState(i, p));
        const Cli::Json& j = particles[i];
        // Compared without a tolerance: index i of the array must hold the very numbers that the
        // source reports for particle i.
        EXPECT_EQ(j["position"], Cli::Json::array({p.position.x, p.position.y, p.position.z}));
        EXPECT_EQ(j["velocity"], Cli::Json::array({p.velocity.x, p.velocity.y, p.velocity.z}));
        EXPECT_EQ(j["age"].get<float>(), p.age);
        EXPECT_EQ(j["inverseLife"].get<float>(), p.inverseLife);
        EXPECT_EQ(j["lifeFraction"].get<float>(), p.lifeFraction);
        EXPECT_EQ(j["minSize"].get<float>(), p.minSize);
        EXPECT_EQ(j["maxSize"].get<float>(), p.maxSize);
        EXPECT_EQ(j["angle"].get<float>(), p.angle);
        EXPECT_EQ(j["spin"].get<float>(), p.spin);
        EXPECT_EQ(j["flipV"].get<bool>(), p.flipV);
    }
    Flarion::ParticleState outside;
    // Valid indices run from 0 to the count less one, so the count itself and -1 are the nearest
    // ones refused.
    EXPECT_FALSE(source->GetParticleState(source->GetParticleCount(), outside));
    EXPECT_FALSE(source->GetParticleState(-1, outside));

    // The text reads back to the same floats, bit for bit.
    const std::string text = Cli::ParticlesJsonText(session.GetScene().GetSystem());
    EXPECT_EQ(Cli::Json::parse(text), json);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(messages.str(), "");
}

TEST_F(ParticlesJson, NumbersHaveAtMostNineDigitsAndNamesStayText)
{
    Flarion::FlarionFx* emitter = AddEmitter(7.0f);
    ASSERT_NE(emitter, nullptr);
    // The byte 0xFF never occurs in valid UTF-8, so this name cannot go into JSON text as it
    // stands.
    const CString name("Bad \xff name");
    ASSERT_TRUE(emitter->GetNameProperty()->SetValue(&name, nullptr));
    // A step of a third has no short decimal form, which gives the particles numbers that need
    // many digits.
    Cli::Simulate(session.GetFacade(), {1, 1.0f / 3.0f, 9});
    const std::string text = Cli::ParticlesJsonText(session.GetScene().GetSystem());
    // These three bytes are U+FFFD, the replacement character, in UTF-8. The bad byte turns into
    // it and the rest of the name survives.
    EXPECT_NE(text.find("\"name\":\"Bad \xef\xbf\xbd name\""), std::string::npos) << text;
    // The longest run of digits in a number: at most 9 significant ones.
    size_t longest = 0;
    size_t run = 0;
    bool leadingZeros = true;
    for (char c : text)
    {
        if (c >= '0' && c <= '9')
        {
            // Zeros ahead of the first other digit are not significant and are skipped. The point
            // neither counts nor ends a run, so 0.0333333351 counts as 9 digits.
            if (c != '0' || !leadingZeros)
            {
                leadingZeros = false;
                ++run;
            }
        }
        else if (c != '.')
        {
            // Any character but a digit or a point ends the number, and the counters start afresh
            // for the next one.
            longest = std::max(longest, run);
            run = 0;
            leadingZeros = true;
        }
    }
    // Nine significant digits are enough to tell any two floats apart, so more would only lengthen
    // the text.
    EXPECT_LE(longest, 9u);
    EXPECT_GT(longest, 6u) << "thirds need all the digits a float has";
}

TEST_F(ParticlesJson, TheSameSeedRepeatsTheParticlesAndAnotherDoesNot)
{
    Flarion::FlarionFx* emitter = AddEmitter(40.0f);
    ASSERT_NE(emitter, nullptr);
    SetConstant(*emitter, "Emitter size", Vector3{2, 2, 2});
    auto run = [&](uint32_t seed)
    {
        // Takes the emitter back to its start, so that a run does not carry on from the particles
        // of the one before.
        emitter->Reset();
        Cli::Simulate(session.GetFacade(), {seed, 0.05f, 10});
        return Cli::ParticlesJsonText(session.GetScene().GetSystem());
    };
    const std::string first = run(11);
    EXPECT_EQ(run(11), first);
    // Without this check, a simulation that ignored its seed would pass the test.
    EXPECT_NE(run(12), first);
}

} // namespace
