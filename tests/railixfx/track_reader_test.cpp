#include <bit>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "railixfx/track_reader.h"

namespace
{

// Tracks of every shape (no keys, one, keys off the ends of the life,
// several at one time, a NaN time) read at runs of times that mostly stay
// near the last: the reader gives what GetValue gives, bit for bit.
TEST(TrackReaderTest, GivesWhatTheTrackGivesAtEveryTime)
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
        KeyFrame<float> track;
        track.SetInterpolator(StandardInterpolator<float>());
        const int keys = round % 7;
        for (int k = 0; k < keys; ++k)
        {
            float time = uniform(-0.2f, 1.2f);
            if (round % 5 == 0 && k > 0)
                time = track.GetKeys().Last()->time; // several keys at one time
            if (round % 37 == 1 && k == 1)
                time = kNaN;
            track.AddKey(time, uniform(-5, 5));
        }
        if (round % 3 == 0)
        {
            track.AddKey(0.0f, uniform(-5, 5));
            track.AddKey(1.0f, uniform(-5, 5));
        }
        // Key times themselves, and times near the last one.
        std::vector<float> times = {0.0f, 1.0f, 0.5f, 0.5f};
        for (const KeyFrame<float>::Key& key : track.GetKeys())
            times.push_back(KeyFrame<float>::WrapTime(key.time));
        float t = uniform(0, 1);
        for (int i = 0; i < 200; ++i)
        {
            t = KeyFrame<float>::WrapTime(t + uniform(-0.03f, 0.05f));
            times.push_back(t);
        }
        TrackReader<float> reader(track, 7.0f);
        for (float time : times)
        {
            float expected = 7.0f;
            track.GetValue(time, expected);
            ASSERT_EQ(std::bit_cast<uint32_t>(reader.At(time)), std::bit_cast<uint32_t>(expected))
                << "at " << time;
        }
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
