#include <bit>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "railixfx/track_reader.h"

namespace
{

// Bits to compare.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}
uint32_t Bits(const Colour& c)
{
    return c.GetValue();
}

// Interpolators other than the standard ones, which the reader calls as
// they are.
void Nearer(float& out, const float& a, const float& b, float t)
{
    out = t < 0.5f ? a : b;
}
void HalfWayDarker(Colour& out, const Colour& a, const Colour& b, float t)
{
    InterpolateLinearColour(out, a, b, t);
    out.r = static_cast<uint8_t>(out.r / 2);
}

// Tracks of every shape (no keys, one, keys off the ends of the life,
// several at one time, a NaN time, the usual pair at 0 and 1) read at runs
// of times that mostly stay near the last: the reader gives what GetValue
// gives, bit for bit.
template <typename T, typename MakeValue>
void ExpectTheValuesOfTheTrack(typename KeyFrame<T>::Interpolator interpolator, MakeValue makeValue,
                               const T& fallback)
{
    std::mt19937 pick(11);
    auto uniform = [&pick](float a, float b)
    {
        return std::uniform_real_distribution<float>(a, b)(pick);
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        KeyFrame<T> track;
        track.SetInterpolator(interpolator);
        const int keys = round % 7;
        for (int k = 0; k < keys; ++k)
        {
            float time = uniform(-0.2f, 1.2f);
            if (round % 5 == 0 && k > 0)
                time = track.GetKeys().Last()->time; // several keys at one time
            if (round % 37 == 1 && k == 1)
                time = kNaN;
            track.AddKey(time, makeValue(pick));
        }
        if (round % 3 == 0)
        {
            track.AddKey(0.0f, makeValue(pick));
            track.AddKey(1.0f, makeValue(pick));
        }
        // Key times themselves, and times near the last one.
        std::vector<float> times = {0.0f, 1.0f, 0.5f, 0.5f};
        for (const typename KeyFrame<T>::Key& key : track.GetKeys())
            times.push_back(KeyFrame<float>::WrapTime(key.time));
        float t = uniform(0, 1);
        for (int i = 0; i < 200; ++i)
        {
            t = KeyFrame<float>::WrapTime(t + uniform(-0.03f, 0.05f));
            times.push_back(t);
        }
        TrackReader<T> reader(track, fallback);
        for (float time : times)
        {
            T expected = fallback;
            track.GetValue(time, expected);
            ASSERT_EQ(Bits(reader.At(time)), Bits(expected)) << "at " << time;
        }
    }
}

TEST(TrackReaderTest, GivesWhatTheTrackGivesAtEveryTime)
{
    auto number = [](std::mt19937& pick)
    {
        return std::uniform_real_distribution<float>(-5, 5)(pick);
    };
    // Colours whose channels now change, now stay.
    auto colour = [](std::mt19937& pick)
    {
        const uint32_t bits = static_cast<uint32_t>(pick());
        return Colour((pick() % 3 == 0 ? 0xFF00FF00u : 0u) | (bits & 0x00FF00FFu));
    };
    {
        SCOPED_TRACE("linear floats");
        ExpectTheValuesOfTheTrack<float>(StandardInterpolator<float>(), number, 7.0f);
    }
    {
        SCOPED_TRACE("other floats");
        ExpectTheValuesOfTheTrack<float>(&Nearer, number, 7.0f);
    }
    {
        SCOPED_TRACE("linear colours");
        ExpectTheValuesOfTheTrack<Colour>(StandardInterpolator<Colour>(), colour,
                                          Colour(0xFFFFFFFFu));
    }
    {
        SCOPED_TRACE("other colours");
        ExpectTheValuesOfTheTrack<Colour>(&HalfWayDarker, colour, Colour(0xFFFFFFFFu));
    }
}

TEST(TrackReaderTest, ATrackWithoutAnInterpolatorGivesTheFallback)
{
    KeyFrame<Colour> track;
    track.AddKey(0.0f, Colour(0x11223344u));
    TrackReader<Colour> reader(track, Colour(0xFFFFFFFFu));
    EXPECT_EQ(reader.At(0.0f), Colour(0xFFFFFFFFu));
    EXPECT_EQ(reader.At(0.5f), Colour(0xFFFFFFFFu));
}

} // namespace
