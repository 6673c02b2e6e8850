#include <climits>
#include <cmath>
#include <cstdint>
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
}

// Whether `f` is the float nearest to word / (2^32 - 1), found exactly: the
// distance to f, scaled to an integer, against the distances to both
// neighbours.
bool IsNearestToQuotient(float f, uint32_t word)
{
    constexpr __int128 kDivisor = 0xFFFFFFFF;
    // Every float concerned is m * 2^-(64) with an integer m: the quotient
    // is at least 2^-32, and floats there have 24 bits.
    auto distance = [word](float candidate)
    {
        const __int128 scaled = static_cast<__int128>(std::ldexp(static_cast<double>(candidate), 64));
        const __int128 d = (static_cast<__int128>(word) << 64) - scaled * kDivisor;
        return d < 0 ? -d : d;
    };
    return distance(f) < distance(std::nextafter(f, 2.0f)) &&
           distance(f) < distance(std::nextafter(f, -1.0f));
}

TEST(RandTest, GetFloatIsTheQuotientOfTheWordRoundedOnce)
{
    struct Case
    {
        uint32_t word;
        float expected;
    };
    const Case cases[] = {
        {0u, 0.0f},
        {0xFFFFFFFFu, 1.0f},
        // Multiplying by a rounded 1 / (2^32 - 1) gives 1 here.
        {0xFFFFFF7Fu, 1.0f - 0x1p-24f},
        {0x80000000u, 0.5f},
        {1u, 0x1p-32f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Rand::WordToUnit(c.word), c.expected) << std::hex << c.word;
        if (c.word != 0)
        {
            EXPECT_TRUE(IsNearestToQuotient(c.expected, c.word)) << std::hex << c.word;
        }
    }

    // The first draw of each seed, and the scaled and ranged forms built on
    // it, from the standard generator's first word.
    for (uint32_t seed : {0u, 1u, 42u, 5489u, 999u, 0xDEADBEEFu, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(seed);
        const uint32_t word = std::mt19937(seed)();
        Rand unit(seed), scaled(seed), ranged(seed);
        const float u = unit.GetFloat();
        EXPECT_TRUE(IsNearestToQuotient(u, word)) << u;
        EXPECT_EQ(scaled.GetFloat(3.0f), 3.0f * u);
        EXPECT_EQ(ranged.GetFloat(-2.0f, 5.0f), -2.0f + 7.0f * u);
    }
    // One of the few words a rounded reciprocal gets wrong, as a draw: the
    // 41st word of this seed is 0xFFFFFD7F.
    Rand late(36857447u);
    for (int i = 0; i < 40; ++i)
        late.NextWord();
    EXPECT_TRUE(IsNearestToQuotient(late.GetFloat(), 0xFFFFFD7Fu));
    // Words near the top, where the rounding shows most.
    for (uint32_t word = 0xFFFFFF00u; word != 0; ++word)
        ASSERT_TRUE(IsNearestToQuotient(Rand::WordToUnit(word), word)) << std::hex << word;
}

} // namespace
