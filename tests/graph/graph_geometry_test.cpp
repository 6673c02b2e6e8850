// The graph control's arithmetic: plot area, fitted ranges, label spacing.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "graph/graph_function.h"
#include "graph/graph_geometry.h"

using namespace GraphGeometry;

TEST(GraphGeometry, PlotAreaLeavesMarginsAndRoomForTheStrip)
{
    // The margins are 35 left and top, 20 right and 5 below: 400 - 20 = 380, 300 - 5 = 295.
    const Rect plain = PlotRect(400, 300, 0);
    EXPECT_EQ(plain.left, 35);
    EXPECT_EQ(plain.top, 35);
    EXPECT_EQ(plain.right, 380);
    EXPECT_EQ(plain.bottom, 295);

    // The strip takes its 30 plus a gap of 5 from the plot's bottom, 295 - 35 = 260, so it spans
    // 265 to 295 under the same columns.
    const Rect withStrip = PlotRect(400, 300, 30);
    EXPECT_EQ(withStrip.bottom, 260);
    const Rect strip = StripRect(400, 300, 30);
    EXPECT_EQ(strip.left, 35);
    EXPECT_EQ(strip.right, 380);
    EXPECT_EQ(strip.top, 265);
    EXPECT_EQ(strip.bottom, 295);
    EXPECT_EQ(StripRect(400, 300, 0).Width(), 0);

    // Too small a control: the bottom never rises above the top.
    const Rect tiny = PlotRect(10, 10, 30);
    EXPECT_EQ(tiny.bottom, tiny.top);
    // Only the height is clamped: the width may come out negative, here 10 - 20 - 35 = -45.
    EXPECT_LE(tiny.Width(), 0);
}

// Limits beyond ±1 go outward to a multiple of ten (37 to 40, -12 to -20), and exact multiples
// stay. A low of -1 or more becomes floorAtLeast, so with a floor of 0 even -1 gives 0, while
// -1.01 gives -10.
TEST(GraphGeometry, FittedRangesGrowInTens)
{
    struct Case
    {
        float low, high, floorAtLeast, wantLow, wantHigh;
    } cases[] = {
        {-0.5f, 0.5f, -1, -1, 1},    {0, 37, -1, -1, 40}, {-12, 3, -1, -20, 10},
        {-0.5f, 0.5f, 0, 0, 1},      {-1, 1, 0, 0, 1},    {-100, 100, -1, -100, 100},
        {-1.01f, 1.01f, 0, -10, 10},
    };
    for (const Case& c : cases)
    {
        // RoundRange changes its arguments in place; the copies keep the inputs for the failure
        // message.
        float low = c.low;
        float high = c.high;
        RoundRange(low, high, c.floorAtLeast);
        EXPECT_EQ(low, c.wantLow) << c.low << " … " << c.high;
        EXPECT_EQ(high, c.wantHigh) << c.low << " … " << c.high;
    }
}

TEST(GraphGeometry, LabelStepIsTheFirstThatFits)
{
    // trunc(1 / 0.1) · 40 = 400 is not below 300; trunc(1 / 0.25) · 40 = 160 is.
    EXPECT_EQ(CalcStep(40, 300, 0, 1), 0.25f);
    EXPECT_EQ(CalcStep(10, 300, 0, 1), 0.05f);
    EXPECT_EQ(CalcStep(40, 300, 0, 10), 2.0f);
    EXPECT_EQ(CalcStep(40, 300, 0, 60), 10.0f);
    // 500 would also fit (4 · 40 = 160), so the steps tried do not include every round number.
    EXPECT_EQ(CalcStep(40, 300, -1000, 1000), 1000.0f);
}

TEST(GraphGeometry, AnyFiniteRangeGetsAStepThatFits)
{
    for (float range : {1e11f, 1e20f, 1e30f, 3e38f})
    {
        const float step = CalcStep(40, 300, 0, range);
        ASSERT_GT(step, 0) << range;
        EXPECT_TRUE(std::isfinite(step));
        EXPECT_LT(std::trunc(range / step) * 40, 300.0f) << range;
    }
    // A range too wide for a float, or no room at all: no labels.
    const float big = std::numeric_limits<float>::max();
    // The width overflows to infinity. The result 0 means no labels, so it must not be used as a
    // divisor or increment.
    EXPECT_EQ(CalcStep(40, 300, -big, big), 0);
    EXPECT_EQ(CalcStep(40, 300, 0, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(CalcStep(40, 0, 0, 1), 0);
}

TEST(GraphGeometry, TruncationIsTowardZeroAndAlwaysDefined)
{
    EXPECT_EQ(Trunc(2.9f), 2);
    EXPECT_EQ(Trunc(-2.9f), -2);
    // Results are clamped to ±2^24, since converting an out-of-range float to int is undefined in
    // C++.
    EXPECT_EQ(Trunc(std::numeric_limits<float>::infinity()), 16777216);
    EXPECT_EQ(Trunc(-1e30f), -16777216);
    EXPECT_EQ(Trunc(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(LinearGraphFunction, InterpolatesBetweenPointsAndIsZeroOutside)
{
    GraphFunction::Points points;
    // Two points share x = 0.5, which makes a jump from 3 to 7.
    for (Vector2 p : {Vector2{0, 1}, Vector2{0.5f, 3}, Vector2{0.5f, 7}, Vector2{1, -1}})
        points.PushBack(p);
    LinearGraphFunction f;
    f.Begin(points);
    EXPECT_FLOAT_EQ(f.Evaluate(0.25f), 2);
    EXPECT_FLOAT_EQ(f.Evaluate(0.75f), 3); // from (0.5, 7) to (1, -1)
    EXPECT_FLOAT_EQ(f.Evaluate(0.5f), 3);  // the first pair that holds it
    EXPECT_EQ(f.Evaluate(-0.1f), 0);
    EXPECT_EQ(f.Evaluate(1.1f), 0);
    float a = 0;
    float b = 0;
    f.GetRangeX(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    f.GetRangeY(a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 7);
    f.End();
    // Without points: nothing to evaluate, and the empty range.
    EXPECT_EQ(f.Evaluate(0.5f), 0);
    // The empty range is inverted, low above high, so a running minimum and maximum can start from
    // it.
    f.GetRangeX(a, b);
    EXPECT_EQ(a, std::numeric_limits<float>::max());
    EXPECT_EQ(b, std::numeric_limits<float>::lowest());

    // One point: no pair.
    GraphFunction::Points one;
    one.PushBack({0.5f, 2});
    f.Begin(one);
    // Even at the point's own x the result is 0, because interpolation needs two points.
    EXPECT_EQ(f.Evaluate(0.5f), 0);
    f.End();
}
