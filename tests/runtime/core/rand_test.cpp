#include <climits>
#include <gtest/gtest.h>
#include <random>

#include "runtime/core/rand.h"

using Flarion::Rand;

namespace
{

TEST(RandTest, FollowsTheStandardMersenneTwister)
{
    {
        Rand r(5489u);
        EXPECT_EQ(r.NextWord(), 3499211612u);
    }
    for (uint32_t seed : {0u, 1u, 5489u, 999u, 0xDEADBEEFu, 0xFFFFFFFFu})
    {
        Rand r(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) // crosses several 624-word blocks
            ASSERT_EQ(r.NextWord(), reference()) << "seed " << seed << " word " << i;
    }
}

TEST(RandTest, ReseedingRestartsTheSequenceAndCopiesCarryState)
{
    Rand a(42u);
    const uint32_t first = a.NextWord();
    a.NextWord();
    Rand b = a;
    EXPECT_EQ(a.NextWord(), b.NextWord());
    a.Seed(42u);
    EXPECT_EQ(a.NextWord(), first);
}

TEST(RandTest, DefaultSeedIsAMillisecond)
{
    Rand r;
    const uint32_t word = r.NextWord();
    bool found = false;
    for (uint32_t ms = 0; ms < 1000 && !found; ++ms)
        found = Rand(ms).NextWord() == word;
    EXPECT_TRUE(found);
}

TEST(RandTest, IntegerRangesAreInclusiveAndMasked)
{
    Rand r(7u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(r.GetInt(0), 0);
    EXPECT_EQ(r.GetInt(3, 3), 3);

    struct Range
    {
        int a, b;
    } ranges[] = {{0, 1},        {0, 5},      {-3, 4}, {10, 17}, {INT_MIN, INT_MAX},
                  {-5, INT_MAX}, {INT_MIN, 0}};
    for (const Range& range : ranges)
    {
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 4000; ++i)
        {
            const int v = r.GetInt(range.a, range.b);
            ASSERT_GE(v, range.a);
            ASSERT_LE(v, range.b);
            sawLow |= v == range.a;
            sawHigh |= v == range.b;
        }
        if (static_cast<long long>(range.b) - range.a < 100)
        {
            EXPECT_TRUE(sawLow && sawHigh) << range.a << ".." << range.b;
        }
    }

    // The draw: words masked to the smallest 2^k - 1 covering n, rejected
    // above n. GetInt(a, b) is a + GetInt(b - a) wherever that fits.
    Rand x(11u), y(11u), z(11u);
    for (int i = 0; i < 500; ++i)
    {
        uint32_t w;
        do
            w = z.NextWord() & 7u;
        while (w > 5u);
        const int expected = static_cast<int>(w);
        EXPECT_EQ(x.GetInt(5), expected);
        EXPECT_EQ(y.GetInt(-2, 3), expected - 2);
    }
    int ones = 0;
    for (int i = 0; i < 100; ++i)
    {
        const int b = r.GetBool();
        ASSERT_TRUE(b == 0 || b == 1);
        ones += b;
    }
    EXPECT_GT(ones, 20);
    EXPECT_LT(ones, 80);
}

TEST(RandTest, FloatRanges)
{
    Rand r(3u);
    EXPECT_EQ(r.GetFloat(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 5000; ++i)
    {
        const float u = r.GetFloat();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float s = r.GetFloat(4.0f);
        ASSERT_GE(s, 0.0f);
        ASSERT_LE(s, 4.0f);
        const float ab = r.GetFloat(-1.0f, 3.0f);
        ASSERT_GE(ab, -1.0f);
        ASSERT_LE(ab, 3.0f);
    }
    // The extremes of the word map onto the ends of the range.
    Rand a(5489u), b(5489u);
    EXPECT_FLOAT_EQ(a.GetFloat(), static_cast<float>(b.NextWord() / 4294967295.0));
}

} // namespace
