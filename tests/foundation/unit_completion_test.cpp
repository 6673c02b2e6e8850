/*
 * Tables for three functions that change float components in place so that their squares sum to 1.
 * The first two trust the leading component and refit the rest; the third trusts the pair and
 * refits the single one. The inputs are copied to locals first, so a failure can still print the
 * original row.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "foundation/math/unit_completion.h"

namespace
{

TEST(CompleteUnit2, Table)
{
    struct Case
    {
        float x, y;
        float expectedX, expectedY;
    };
    // With x = 0.6 the other must be sqrt(1 - 0.36) = 0.8 and takes the sign of the old y. An x
    // beyond 1 or -1 is clamped, which leaves 0 for y.
    const Case cases[] = {
        {0.6f, -0.2f, 0.6f, -0.8f},
        {0.6f, 0.2f, 0.6f, 0.8f},
        {-0.6f, 0, -0.6f, 0.8f},
        {0.6f, -0.0f, 0.6f, 0.8f}, // zero counts as positive
        {0, -5, 0, -1},
        {1.5f, -0.3f, 1, 0},
        {-2, 0.5f, -1, 0},
        {1, 0.7f, 1, 0},
    };
    for (const Case& c : cases)
    {
        float x = c.x;
        float y = c.y;
        CompleteUnit2(x, y);
        EXPECT_FLOAT_EQ(x, c.expectedX) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(y, c.expectedY) << c.x << " " << c.y;
    }
}

TEST(CompleteUnit3, Table)
{
    struct Case
    {
        float x, q, r;
        float expectedX, expectedQ, expectedR;
    };
    const float h = std::sqrt(0.5f);
    // For x = 0.6 the remaining 0.64 is split 9 : 16, giving 0.2304 and 0.4096, so 0.48 and -0.64.
    // With both others zero there is no ratio, and they share equally.
    const Case cases[] = {
        {0, 0, 0, 0, h, h},
        {0, -0.0f, -0.0f, 0, h, h},
        // The other two keep the ratio of their squares (9 : 16) and their signs.
        {0.6f, 0.3f, -0.4f, 0.6f, 0.48f, -0.64f},
        {-0.6f, -3, -4, -0.6f, -0.48f, -0.64f},
        {0.6f, 0, -2, 0.6f, 0, -0.8f},
        {0.6f, 5, 0, 0.6f, 0.8f, 0},
        {0, 1, 1, 0, h, h},
        {1, 0.3f, 0.3f, 1, 0, 0},
        {1.2f, 0.3f, 0.3f, 1, 0, 0},
        {-1, 0.3f, 0.3f, -1, 0, 0},
        {-7, -0.3f, 0.3f, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        float x = c.x;
        float q = c.q;
        float r = c.r;
        CompleteUnit3(x, q, r);
        EXPECT_FLOAT_EQ(x, c.expectedX) << c.x << " " << c.q << " " << c.r;
        EXPECT_FLOAT_EQ(q, c.expectedQ) << c.x << " " << c.q << " " << c.r;
        EXPECT_FLOAT_EQ(r, c.expectedR) << c.x << " " << c.q << " " << c.r;
    }
}

TEST(CompleteUnitFromPair, Table)
{
    struct Case
    {
        float c, a, b;
        float expectedC, expectedA, expectedB;
    };
    // The pair 0.48, -0.36 has squares summing to 0.36, so c becomes sqrt(0.64) = 0.8 with its old
    // sign; negative zero counts as positive. The pair 3, -4 has length 5 and is divided by it.
    const Case cases[] = {
        {-0.5f, 0.6f, 0, -0.8f, 0.6f, 0},
        {0.5f, 0.48f, -0.36f, 0.8f, 0.48f, -0.36f},
        {0, 0, 0, 1, 0, 0},
        {-0.0f, 0.3f, 0.4f, std::sqrt(0.75f), 0.3f, 0.4f},
        // Too long: c vanishes and the pair is scaled to unit length.
        {0.9f, 3, -4, 0, 0.6f, -0.8f},
        {-0.9f, 0, 2, 0, 0, 1},
    };
    for (const Case& k : cases)
    {
        float c = k.c;
        float a = k.a;
        float b = k.b;
        CompleteUnitFromPair(c, a, b);
        EXPECT_FLOAT_EQ(c, k.expectedC) << k.c << " " << k.a << " " << k.b;
        EXPECT_FLOAT_EQ(a, k.expectedA) << k.c << " " << k.a << " " << k.b;
        EXPECT_FLOAT_EQ(b, k.expectedB) << k.c << " " << k.a << " " << k.b;
    }
}

} // namespace
