/*
 * Checks how a KeyFrame track stores timed values and evaluates them at any time, including
 * negative, huge and non-finite ones. Keys live in an ordered list; evaluation wraps the time into
 * 0 to 1, finds the two keys around it and hands them to the interpolator. It reads from an array
 * built from the list on demand, which edits invalidate and the next evaluation builds again.
 * Several tests therefore evaluate first, then edit, then evaluate once more. Others cover copies,
 * appended keys that are ordered late, and heap use once the array exists.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "foundation/tracks/key_frame.h"
#include "tests/support/allocation_counter.h"

namespace
{

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// What GetValue leaves in `out` when it yields nothing.
constexpr float Untouched = -99.0f;

using KeyList = std::vector<std::pair<float, float>>;

// Keys go through AddKey one by one, so they may be given out of order. The interpolator is needed
// too, as GetValue yields nothing without one.
KeyFrame<float> FloatTrack(const KeyList& keys)
{
    KeyFrame<float> track;
    track.SetInterpolator(StandardInterpolator<float>());
    for (const auto& [time, value] : keys)
        track.AddKey(time, value);
    return track;
}

// Ignores the result of GetValue: a return of Untouched means that no value was given, so no test
// key may hold -99. Evaluating also builds the array, even on a const track.
float ValueAt(const KeyFrame<float>& track, float time)
{
    float out = Untouched;
    track.GetValue(time, out);
    return out;
}

// Lists the values in track order, which shows where each key was placed, also among keys with
// equal times.
std::vector<float> Values(const KeyFrame<float>& track)
{
    std::vector<float> values;
    for (int i = 0; i < track.GetKeyCount(); ++i)
    {
        float time = 0;
        float value = 0;
        EXPECT_TRUE(track.GetKey(i, time, value));
        values.push_back(value);
    }
    return values;
}

TEST(KeyFrameTrack, EvaluatesWrappedTimesBetweenTheBracketingKeys)
{
    struct Case
    {
        KeyList keys;
        float time;
        float expected;
    };
    // The times are mostly binary fractions, so results can be compared exactly. For keys at 0.25
    // and 1, time 0.625 is (0.625 - 0.25) / 0.75 = 0.5 of the way, and 5 to 9 gives 7.
    const Case cases[] = {
        {{{0, 1}, {1, 3}}, 0.5f, 2},
        {{{0, 1}, {1, 3}}, 1.0f, 3},
        {{{0, 1}, {1, 3}}, 2.0f, 3}, // a whole number is the end of the life
        {{{0, 1}, {1, 3}}, 1.5f, 2},
        {{{0, 1}, {1, 3}}, -0.5f, 2},
        {{{0, 1}, {1, 3}}, -0.25f, 2.5f}, // counts back from 1: 0.75
        {{{0, 1}, {1, 3}}, -1.0f, 1},     // wraps to 0
        {{{0, 1}, {1, 3}}, 0.0f, 1},
        {{{0, 1}, {1, 3}}, -0.0f, 1},
        // A time that is not finite has no fraction: it counts as 0.
        {{{0, 1}, {1, 3}}, NaN, 1},
        {{{0, 1}, {1, 3}}, Inf, 1},
        {{{0, 1}, {1, 3}}, -Inf, 1},
        // Before the first key: that key, paired with itself.
        {{{0.2f, 5}, {1, 9}}, 0.1f, 5},
        {{{0.2f, 5}, {1, 9}}, 0.2f, 5},
        {{{0.25f, 5}, {1, 9}}, 0.625f, 7},
        // After the last key there is no value.
        {{{0, 1}, {0.8f, 3}}, 0.9f, Untouched},
        {{{0, 1}, {0.8f, 3}}, 0.8f, 3},
        {{{0, 0}, {0.25f, 1}, {0.5f, 3}, {0.75f, 7}, {1, 15}}, 0.625f, 5},
        {{{0, 0}, {0.25f, 1}, {0.5f, 3}, {0.75f, 7}, {1, 15}}, 0.75f, 7},
        {{{0, 0}, {0.25f, 1}, {0.5f, 3}, {0.75f, 7}, {1, 15}}, 0.875f, 11},
        {{}, 0.5f, Untouched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "keys " << c.keys.size() << ", time " << c.time);
        const KeyFrame<float> track = FloatTrack(c.keys);
        EXPECT_EQ(ValueAt(track, c.time), c.expected);
    }
}

TEST(KeyFrameTrack, WrapsTimesIntoTheUnitRange)
{
    // Whole numbers differ by sign: 3 wraps to 1 but -3 to 0. Other negative times count up from
    // the whole number below, so -2.75 gives 0.25. At 1e30 a float has no fraction left, so it
    // counts as whole.
    const struct
    {
        float time, wrapped;
    } cases[] = {
        {0, 0},  {0.25f, 0.25f}, {1, 1},          {3, 1},          {3.5f, 0.5f}, {1e30f, 1},
        {-1, 0}, {-3, 0},        {-0.25f, 0.75f}, {-2.75f, 0.25f}, {NaN, 0},     {-Inf, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(KeyFrame<float>::WrapTime(c.time), c.wrapped);
    }
}

TEST(KeyFrameTrack, KeysAtTheEndsGiveAValueForEveryTimeAndEachKeyItsOwn)
{
    // From 1e8 to 1, a + (b − a) is 0 in floats: the key must not be.
    KeyFrame<float> track = FloatTrack({{0, 0.1f}, {0.3f, 1e8f}, {1, 1}});
    // The step of 0.0625 is exact in binary, so the loop meets every whole number from -3 to 3
    // exactly, besides the times between them.
    for (float time = -3.0f; time <= 3.0f; time += 0.0625f)
        EXPECT_NE(ValueAt(track, time), Untouched) << time;
    // Extremes that wrapping could push out of the range of the keys: nearly 0, whole numbers too
    // large for a fraction, the last float below 1, and NaN.
    for (float time : {1e-30f, 1e10f, -1e10f, std::nextafter(1.0f, 0.0f), NaN})
        EXPECT_NE(ValueAt(track, time), Untouched) << time;
    EXPECT_EQ(ValueAt(track, 0), 0.1f);
    // Floats near 1e8 are 8 apart, so 1 - 1e8 rounds to -1e8. A blend that adds the difference to
    // the first key would lose the 1 at the end.
    EXPECT_EQ(ValueAt(track, 0.3f), 1e8f);
    EXPECT_EQ(ValueAt(track, 1), 1);

    // Each linear interpolator gives its second key back exactly.
    Vector3 v3;
    // The first component has the same loss of precision as the track above, while the others
    // check ordinary rounding.
    InterpolateLinearVector3(v3, {1e8f, 0.1f, -3}, {1, 0.7f, 0.3f}, 1.0f);
    EXPECT_EQ(v3, (Vector3{1, 0.7f, 0.3f}));
    Vector2 v2;
    InterpolateLinearVector2(v2, {1e8f, 0.1f}, {1, 0.7f}, 1.0f);
    EXPECT_EQ(v2, (Vector2{1, 0.7f}));
    Vector4 v4;
    InterpolateLinearVector4(v4, {1e8f, 0.1f, 0, 0}, {1, 0.7f, 2, 3}, 1.0f);
    EXPECT_EQ(v4, (Vector4{1, 0.7f, 2, 3}));
}

TEST(KeyFrameTrack, AddKeyKeepsTimeOrderAndEqualTimesInTheOrderAdded)
{
    KeyFrame<float> track = FloatTrack({{1, 10}, {0, 0}, {0.5f, 5}, {0.5f, 6}, {0.2f, 2}});
    // A key goes behind those that share its time: 7 lands after 5 and 6, and the 1 added at time
    // 0 lands after the 0.
    track.AddKey(0.5f, 7);
    track.AddKey(0, 1);
    EXPECT_EQ(Values(track), (std::vector<float>{0, 1, 2, 5, 6, 7, 10}));

    // At the shared time the pair that ends at the first of them is used;
    // just after it, the last of them leads to the next key.
    EXPECT_EQ(ValueAt(track, 0.5f), 5);
    // Halfway from the last key at 0.5, value 7, to the key at 1, value 10.
    EXPECT_EQ(ValueAt(track, 0.75f), 8.5f);
    // The first keys share time 0: the value there is the first one's.
    EXPECT_EQ(ValueAt(track, 0), 0);
}

TEST(KeyFrameTrack, NaNKeyTimesDoNotDisturbTheOrderOfTheOthers)
{
    // The expected order follows from placing a key before the first one with a greater time. 0.2
    // goes before 0.5; 0.7 finds none greater and goes last; the second 0.5 passes the NaN key and
    // stops before 0.7.
    const KeyList given = {{0.5f, 5}, {NaN, -1}, {0.2f, 2}, {0.7f, 7}, {0.5f, 6}};
    KeyFrame<float> track = FloatTrack(given);
    // A NaN time is never greater than another, nor another greater than it.
    EXPECT_EQ(Values(track), (std::vector<float>{2, 5, -1, 6, 7}));

    // No interpolator is set because only the order of the keys is read.
    KeyFrame<float> appended;
    for (const auto& [time, value] : given)
        appended.AppendKey(time, value);
    EXPECT_EQ(Values(appended), Values(track));
}

// Appended keys find their places when the keys are next looked at, in
// whichever way: the result is the one AddKey gives.
TEST(KeyFrameTrack, AppendKeyOrdersAsAddingOneByOneDoes)
{
    // Out of order on purpose, with three keys at 0.1 and two at 0.5, so that a sort which isn't
    // stable would show in the values.
    const KeyList given = {{0.9f, 9}, {0.1f, 1}, {0.5f, 5}, {0.1f, 2},
                           {1, 10},   {0, 0},    {0.5f, 6}, {0.1f, 3}};
    const KeyFrame<float> added = FloatTrack(given);
    ASSERT_EQ(Values(added), (std::vector<float>{0, 1, 2, 3, 5, 6, 9, 10}));

    // Returns a new track on each call, so that each way of access meets keys that have not been
    // put in order yet.
    auto appended = [&given]
    {
        KeyFrame<float> track = FloatTrack({});
        for (const auto& [time, value] : given)
            track.AppendKey(time, value);
        return track;
    };
    std::vector<float> viaList;
    const KeyFrame<float> listed = appended();
    for (const auto& key : listed.GetKeys())
        viaList.push_back(key.value);
    EXPECT_EQ(viaList, Values(added)) << "GetKeys";
    EXPECT_EQ(Values(appended()), Values(added)) << "GetKey";
    EXPECT_EQ(ValueAt(appended(), 0.3f), 4) << "GetValue between 0.1 (3) and 0.5 (5)";
    const KeyFrame<float> copy = appended();
    EXPECT_EQ(Values(copy), Values(added)) << "a copy";

    KeyFrame<float> track = appended();
    track.AddKey(0.5f, 7);
    EXPECT_EQ(Values(track), (std::vector<float>{0, 1, 2, 3, 5, 6, 7, 9, 10})) << "AddKey";
    track = appended();
    // The index refers to the ordered keys: 1 is the first key at 0.1, not the second one
    // appended.
    ASSERT_TRUE(track.RemoveKey(1));
    EXPECT_EQ(Values(track), (std::vector<float>{0, 2, 3, 5, 6, 9, 10})) << "RemoveKey";
    track = appended();
    KeyFrame<float>::KeyIter third = track.GetKeyIter(3);
    EXPECT_EQ(third->value, 3);
    track.Rebuild();
    // Rebuild has to order the appended keys before it copies them, so the last of the eight
    // entries is the key at time 1.
    ASSERT_TRUE(track.IsArrayValid());
    EXPECT_EQ(track.GetKeyArray()[7].value, 10) << "Rebuild";
}

TEST(KeyFrameTrack, NoInterpolatorOrNoKeysYieldsNothing)
{
    KeyFrame<float> track;
    track.AddKey(0, 1);
    track.AddKey(1, 3);
    float out = Untouched;
    EXPECT_FALSE(track.GetValue(0.5f, out));
    EXPECT_EQ(out, Untouched);

    // Setting the interpolator is enough; the keys added before it are used as they are.
    track.SetInterpolator(StandardInterpolator<float>());
    EXPECT_TRUE(track.GetValue(0.5f, out));
    EXPECT_EQ(out, 2);

    // The interpolator was set by now, so it is the lack of keys that makes GetValue fail. Clear
    // also leaves no array behind.
    track.Clear();
    out = Untouched;
    EXPECT_FALSE(track.GetValue(0.5f, out));
    EXPECT_EQ(out, Untouched);
    EXPECT_FALSE(track.IsArrayValid());
    EXPECT_EQ(track.GetKeyArray(), nullptr);
}

TEST(KeyFrameTrack, GetKeyReadsTheArrayOrTheListAndRefusesBadIndices)
{
    KeyFrame<float> track = FloatTrack({{0, 1}, {0.5f, 2}, {1, 3}});
    // The first pass reads keys from the list, the second from the array; both must give the same
    // answers.
    for (bool built : {false, true})
    {
        SCOPED_TRACE(built);
        if (built)
            track.Rebuild();
        EXPECT_EQ(track.IsArrayValid(), built);
        float time = -1;
        float value = -1;
        ASSERT_TRUE(track.GetKey(1, time, value));
        EXPECT_EQ(time, 0.5f);
        EXPECT_EQ(value, 2);
        // 3 is one past the last index, and the extreme values catch index arithmetic that
        // overflows. The outputs must stay as they were on a refusal.
        for (int bad : {-1, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        {
            time = value = -1;
            EXPECT_FALSE(track.GetKey(bad, time, value)) << bad;
            EXPECT_EQ(time, -1);
            EXPECT_EQ(value, -1);
        }
    }
}

TEST(KeyFrameTrack, EveryEditInvalidatesTheArray)
{
    KeyFrame<float> track = FloatTrack({{0, 0}, {1, 10}});
    // This evaluation builds the array, which the edits below then have to invalidate.
    EXPECT_EQ(ValueAt(track, 0.5f), 5);
    ASSERT_TRUE(track.IsArrayValid());

    track.AddKey(0.5f, 0);
    EXPECT_FALSE(track.IsArrayValid());
    EXPECT_EQ(ValueAt(track, 0.5f), 0);

    KeyFrame<float>::KeyIter middle = track.GetKeyIter(1);
    // Removal moves the cursor on to the key at time 1, the last one, so its Next is past the end.
    ASSERT_TRUE(track.RemoveKey(middle));
    EXPECT_FALSE(track.IsArrayValid());
    EXPECT_EQ(ValueAt(track, 0.5f), 5);
    KeyFrame<float>::KeyIter pastTheEnd = middle.Next();
    EXPECT_FALSE(track.RemoveKey(pastTheEnd));

    ASSERT_TRUE(track.RemoveKey(0));
    EXPECT_FALSE(track.RemoveKey(1));
    // Only the key at time 1 is left. Times before it take its value, so 0.5 gives 10 as well.
    EXPECT_EQ(ValueAt(track, 0.5f), 10);
    EXPECT_EQ(ValueAt(track, 1), 10);

    // A key changed in place reaches the next evaluation.
    track.AddKey(0, 2);
    EXPECT_EQ(ValueAt(track, 0.5f), 6);
    // SetKey takes index, time and value: the first key changes from 2 to 4, and the middle from 6
    // to 7. Index 2 is refused, as there are two keys.
    ASSERT_TRUE(track.SetKey(0, 0, 4));
    EXPECT_FALSE(track.IsArrayValid());
    EXPECT_EQ(ValueAt(track, 0.5f), 7);
    EXPECT_FALSE(track.SetKey(2, 0, 4));
}

TEST(KeyFrameTrack, ACopyHasItsOwnKeysAndArray)
{
    KeyFrame<float> source = FloatTrack({{0, 0}, {1, 10}});
    for (bool built : {false, true})
    {
        SCOPED_TRACE(built);
        if (built)
            source.Rebuild();
        KeyFrame<float> copy(source);
        // Starts with keys of its own, which the assignment must replace rather than add to.
        KeyFrame<float> assigned = FloatTrack({{0.5f, 99}, {0.6f, 98}});
        assigned = source;
        for (const KeyFrame<float>* track : {&copy, &assigned})
        {
            EXPECT_FALSE(track->IsArrayValid());
            EXPECT_EQ(track->GetInterpolator(), source.GetInterpolator());
            EXPECT_EQ(Values(*track), (std::vector<float>{0, 10}));
            // Builds an array for the copy, so the pointer comparison below is between two
            // existing arrays.
            EXPECT_EQ(ValueAt(*track, 0.5f), 5);
            if (built)
            {
                EXPECT_NE(track->GetKeyArray(), source.GetKeyArray());
            }
        }
        // Changing the source changes neither copy.
        source.AddKey(0.5f, 0);
        // The source now has a key with value 0 at 0.5; a copy that shared its keys or its array
        // would give 0 instead of 5.
        EXPECT_EQ(ValueAt(copy, 0.5f), 5);
        EXPECT_EQ(ValueAt(assigned, 0.5f), 5);
        KeyFrame<float>::KeyIter added = source.GetKeyIter(1);
        // Takes the edit back so that the second pass starts from the same two keys.
        source.RemoveKey(added);
    }
}

TEST(KeyFrameTrack, CopyingATrackOntoItselfKeepsIt)
{
    KeyFrame<float> track = FloatTrack({{0, 1}, {1, 3}});
    for (bool built : {false, true})
    {
        if (built)
            track.Rebuild();
        KeyFrame<float>& same = track;
        // An assignment that dropped the old keys before copying would leave the track empty here.
        track = same;
        EXPECT_EQ(Values(track), (std::vector<float>{1, 3})) << built;
        EXPECT_EQ(ValueAt(track, 0.5f), 2);
    }
}

TEST(KeyFrameTrack, InterpolatesEveryValueType)
{
    KeyFrame<Colour> colour;
    colour.SetInterpolator(StandardInterpolator<Colour>());
    colour.AddKey(0, Colour(0xFFFFFFFFu));
    colour.AddKey(1, Colour(0x00FFFFFFu));
    Colour c;
    ASSERT_TRUE(colour.GetValue(0.5f, c));
    // Alpha runs from 255 to 0, so halfway is 127.5, cut to 127.
    EXPECT_EQ(c.GetAlpha(), 127); // truncated, never rounded
    EXPECT_EQ(c.GetRed(), 255);
    EXPECT_EQ(c.GetGreen(), 255);
    EXPECT_EQ(c.GetBlue(), 255);

    KeyFrame<Vector3> v3;
    v3.SetInterpolator(StandardInterpolator<Vector3>());
    v3.AddKey(0, {0, 2, -4});
    v3.AddKey(1, {4, 2, 4});
    Vector3 v;
    ASSERT_TRUE(v3.GetValue(0.25f, v));
    // A quarter of the way: x is 0 + 4 / 4 = 1, y stays 2, and z is -4 + 8 / 4 = -2.
    EXPECT_EQ(v, (Vector3{1, 2, -2}));

    KeyFrame<Vector2> v2;
    v2.SetInterpolator(StandardInterpolator<Vector2>());
    v2.AddKey(0, {0, 8});
    v2.AddKey(1, {2, 0});
    Vector2 w;
    ASSERT_TRUE(v2.GetValue(0.75f, w));
    EXPECT_EQ(w, (Vector2{1.5f, 2}));

    KeyFrame<Vector4> v4;
    v4.SetInterpolator(StandardInterpolator<Vector4>());
    v4.AddKey(0, {0, 0, 1, 1});
    v4.AddKey(1, {1, 1, 0, 0});
    Vector4 uv;
    ASSERT_TRUE(v4.GetValue(0.5f, uv));
    EXPECT_EQ(uv, (Vector4{0.5f, 0.5f, 0.5f, 0.5f}));

    // Halfway between no turn and a half turn about Z is a quarter turn.
    KeyFrame<Quaternion> spin;
    spin.SetInterpolator(StandardInterpolator<Quaternion>());
    spin.AddKey(0, Quaternion::Identity);
    spin.AddKey(1, {0, 0, 1, 0});
    Quaternion q;
    ASSERT_TRUE(spin.GetValue(0.5f, q));
    // A quarter turn about Z has sin and cos of 45 degrees in z and w. The tolerance allows for
    // rounding in the arc computation.
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
}

TEST(KeyFrameTrack, EvaluationAllocatesNothingOnceTheArrayIsBuilt)
{
    for (int count : {1, 2, 8, 64, 200})
    {
        SCOPED_TRACE(count);
        KeyFrame<Vector3> track;
        track.SetInterpolator(StandardInterpolator<Vector3>());
        // Spreads the keys evenly from 0 to 1, so that the last one sits at the end of the range.
        // A single key would divide by 0, hence the divisor of 1.
        for (int i = 0; i < count; ++i)
            track.AddKey(static_cast<float>(i) / static_cast<float>(count > 1 ? count - 1 : 1),
                         {static_cast<float>(i), 0, 1});
        Vector3 out;
        track.GetValue(0.5f, out); // builds the array
        // Counting starts after the array is built, so the roughly 4000 evaluations below must not
        // allocate at all.
        const TestSupport::AllocationScope heap;
        for (float time = -2.0f; time < 2.0f; time += 0.001f)
            track.GetValue(time, out);
        EXPECT_EQ(heap.Count(), 0);
    }

    // An empty track never builds an array, and never allocates for it.
    KeyFrame<float> empty;
    empty.SetInterpolator(StandardInterpolator<float>());
    float out = 0;
    const TestSupport::AllocationScope heap;
    for (int i = 0; i < 100; ++i)
        empty.GetValue(0.5f, out);
    EXPECT_EQ(heap.Count(), 0);
}

TEST(KeyFrameTrack, ARebuildAfterAnEditReusesTheArray)
{
    // A key dragged in the graph edits the track and redraws it on every move.
    KeyFrame<float> track = FloatTrack({{0, 0}, {0.5f, 1}, {1, 0}});
    float out = 0;
    // Builds the array before counting starts, so its first allocation isn't part of the result.
    track.GetValue(0.5f, out);
    const TestSupport::AllocationScope heap;
    for (int move = 0; move < 20; ++move)
    {
        // Fetched anew on each move, because RemoveKey moves the cursor on to the following key.
        KeyFrame<float>::KeyIter dragged = track.GetKeyIter(1);
        track.RemoveKey(dragged);
        // The track is back to three keys, so the freed list node and the existing array storage
        // are enough for the rebuild.
        track.AddKey(0.5f, static_cast<float>(move));
        ASSERT_TRUE(track.GetValue(0.5f, out));
        EXPECT_EQ(out, static_cast<float>(move));
    }
    EXPECT_EQ(heap.Count(), 0);
}

} // namespace
