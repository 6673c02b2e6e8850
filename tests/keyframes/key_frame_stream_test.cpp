/*
 * Checks the byte form of key-framed properties: a filled TrackOwner is written through WriteData,
 * compared with bytes built by hand, and read back through ReadData. The stream is a 32-bit key
 * count, then time and value per key. Later tests feed ReadData cut, non-finite and overcounted
 * streams; there the track must keep its old keys, and where they are checked, the reader stands
 * at 0 and no observer was told.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "tests/foundation/properties/property_test_support.h"
#include "tests/keyframes/key_frame_test_support.h"
#include "tests/support/allocation_counter.h"

using namespace PLib;
using KeyFrameTest::TrackOwner;
using PropertyTest::Log;
using PropertyTest::LoggingObserver;

namespace
{

using Bytes = std::vector<uint8_t>;

// Builds expected bytes piece by piece.
using Data = PropertyTest::ByteBuilder;

Bytes WriteValue(const Property& p)
{
    ByteWriter out;
    PropertyError error;
    EXPECT_TRUE(p.WriteData(out, error)) << error.message.str();
    return Bytes(out.GetData(), out.GetData() + out.GetPosition());
}

std::vector<float> Times(const KeyFrame<float>& track)
{
    std::vector<float> times;
    for (const auto& key : track.GetKeys())
        times.push_back(key.time);
    return times;
}

TEST(KeyFrameStream, ATrackIsItsCountThenTimeAndValuePerKey)
{
    TrackOwner owner("E");
    owner.Fill();
    struct Case
    {
        const char* property;
        Bytes expected;
    };
    // Fill adds Rate's keys at 0, 1 and 0.25, yet they are expected in time order. Sizes follow
    // from the layout: Rate takes 4 + 3 * (4 + 4) = 28 bytes, Velocity 4 + 3 * (4 + 12) = 52.
    const Case cases[] = {
        {"Rate", Data().U32(3).F(0).F(1.5f).F(0.25f).F(-2).F(1).F(3).bytes},
        // Colours as their bytes blue, green, red, alpha.
        {"Colour",
         Data().U32(2).F(0).Raw({0x44, 0x33, 0x22, 0x11}).F(1).Raw({0x80, 0xFF, 0x00, 0xFF}).bytes},
        {"Spin", Data().U32(2).F(0).F(0).F(0).F(0).F(1).F(1).F(0).F(0.6f).F(0).F(0.8f).bytes},
        {"Drift", Data().U32(1).F(0.5f).F(1).F(-1).bytes},
        {"Velocity",
         Data().U32(3).F(0).F(0).F(0).F(1).F(0.5f).F(0.6f).F(0.8f).F(0).F(1).F(0).F(1).F(0).bytes},
        {"Extra", Data().U32(1).F(0).F(1).F(2).F(3).F(4).bytes},
        // Two texture-coordinate pairs per key, u1 v1 u2 v2.
        {"UV", Data().U32(2).F(0).F(0).F(0).F(0.5f).F(0.5f).F(1).F(0.5f).F(0.5f).F(1).F(1).bytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        const Property* p = owner.FindProperty(c.property);
        EXPECT_EQ(WriteValue(*p), c.expected);
        EXPECT_EQ(p->GetDataSize(), c.expected.size());
    }

    // No keys: the count alone.
    owner.FindProperty("Velocity")->Reset();
    EXPECT_EQ(WriteValue(*owner.FindProperty("Velocity")), Data().U32(0).bytes);
}

TEST(KeyFrameStream, EveryTrackAndValueReadsBackThroughAnOwnerRecord)
{
    TrackOwner source("E");
    source.Fill();
    ByteWriter out;
    PropertyError error;
    ASSERT_TRUE(source.WriteData(out, error, false)) << error.message.str();

    TrackOwner target("Before");
    target.rate.AddKey(0.75f, 42); // replaced, not added to
    Log log;
    LoggingObserver observer("O", &log);
    target.AddObserver(&observer);
    ByteReader in(out.GetData(), out.GetPosition());
    ASSERT_TRUE(target.ReadData(in, error, false)) << error.message.str();
    // Reading has to use up exactly what was written; bytes left over would shift whatever follows
    // the record.
    EXPECT_TRUE(in.IsAtEnd());
    for (const PropertyGroup* group : source.GetGroups())
        for (const Property* p : group->GetProperties())
        {
            SCOPED_TRACE(p->GetName().str());
            const Property* q = target.FindProperty(p->GetName());
            EXPECT_TRUE(q->IsEqual(p));
            EXPECT_EQ(WriteValue(*q), WriteValue(*p));
            // Undo sizes its buffers so.
            EXPECT_EQ(WriteValue(*p).size(), p->GetDataSize());
        }
    // Each value read notifies, with no validation; the tracks keep the
    // target's interpolators and come back ready to evaluate.
    EXPECT_EQ(
        log, (Log{"O:name(E)", "O:change(Rate)", "O:change(Colour)", "O:change(Spin)",
                  "O:change(Drift)", "O:change(Velocity)", "O:change(Extra)", "O:change(UV)",
                  "O:change(Offset2)", "O:change(Direction)", "O:change(Tint)", "O:change(Turn)"}));
    // The test never calls Rebuild on the target, so ReadData has to leave the array valid by
    // itself. Time 1 is Velocity's last key, hence its exact value.
    EXPECT_TRUE(target.velocity.IsArrayValid());
    Vector3 v;
    ASSERT_TRUE(target.velocity.GetValue(1, v));
    EXPECT_EQ(v, (Vector3{0, 1, 0}));
    // The observer is a local destroyed before the target, so it is taken off first; otherwise the
    // target would be left with a dangling pointer.
    target.RemoveObserver(&observer);
}

TEST(KeyFrameStream, KeysOutOfOrderAreStoredSorted)
{
    // Equal times keep the order of the stream.
    const Bytes bytes =
        Data().U32(5).F(1).F(10).F(0.5f).F(5).F(0).F(0).F(0.5f).F(6).F(0.25f).F(2).bytes;
    TrackOwner owner("E");
    ByteReader in(bytes.data(), bytes.size());
    PropertyError error;
    ASSERT_TRUE(owner.FindProperty("Rate")->ReadData(in, error));
    EXPECT_EQ(Times(owner.rate), (std::vector<float>{0, 0.25f, 0.5f, 0.5f, 1}));
    // The two keys at 0.5 carry 5 and 6 in that order, so a sort that is not stable could swap
    // them and fail the value check.
    std::vector<float> values;
    for (const auto& key : owner.rate.GetKeys())
        values.push_back(key.value);
    EXPECT_EQ(values, (std::vector<float>{0, 2, 5, 6, 10}));
    EXPECT_EQ(WriteValue(*owner.FindProperty("Rate")),
              Data().U32(5).F(0).F(0).F(0.25f).F(2).F(0.5f).F(5).F(0.5f).F(6).F(1).F(10).bytes);
}

TEST(KeyFrameStream, AShortStreamLeavesTheTrackAsItWas)
{
    TrackOwner source("S");
    source.Fill();
    const Bytes full = WriteValue(*source.FindProperty("Velocity"));
    // Velocity's stream is 52 bytes, so cuts run from 0 to 51; the whole stream is left out
    // because it would succeed. A cut at 20 leaves the count and one whole key, and the read must
    // still fail instead of keeping that key.
    for (size_t cut = 0; cut < full.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        TrackOwner target("T");
        target.velocity.AddKey(0.5f, {1, 2, 3});
        target.velocity.Rebuild();
        Log log;
        LoggingObserver observer("O", &log);
        target.AddObserver(&observer);
        // Only the bytes before the cut exist: ASan catches any read past them.
        const Bytes prefix(full.begin(), full.begin() + static_cast<long>(cut));
        ByteReader in(prefix.data(), prefix.size());
        PropertyError error;
        EXPECT_FALSE(target.FindProperty("Velocity")->ReadData(in, error));
        EXPECT_EQ(error.message.str(), "Failed to read property data for property 'Velocity'.");
        // The reader is back at its start even for cuts where the count and whole keys could be
        // read.
        EXPECT_EQ(in.GetPosition(), 0u);
        ASSERT_EQ(target.velocity.GetKeyCount(), 1);
        EXPECT_EQ(target.velocity.GetKeys().Begin()->value, (Vector3{1, 2, 3}));
        EXPECT_TRUE(log.empty());
        target.RemoveObserver(&observer);
    }
}

// A key time that is not finite has no place among the others: the stream
// is refused as a damaged one, with the track left as it was.
TEST(KeyFrameStream, KeyTimesThatAreNotFiniteAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so it would break the ordering a sort relies on; the
    // infinities do have an order but are refused as well.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf})
    {
        SCOPED_TRACE(bad);
        // The bad time sits in the second of three keys, so a reader that stored keys as it went
        // would leave the first one in the track.
        const Bytes bytes = Data().U32(3).F(0).F(1).F(bad).F(2).F(1).F(3).bytes;
        TrackOwner owner("E");
        owner.rate.AddKey(0.5f, 7);
        Log log;
        LoggingObserver observer("O", &log);
        owner.AddObserver(&observer);
        ByteReader in(bytes.data(), bytes.size());
        PropertyError error;
        EXPECT_FALSE(owner.FindProperty("Rate")->ReadData(in, error));
        EXPECT_EQ(error.message.str(), "Failed to read property data for property 'Rate'.");
        EXPECT_EQ(in.GetPosition(), 0u);
        EXPECT_EQ(Times(owner.rate), (std::vector<float>{0.5f}));
        EXPECT_TRUE(log.empty());
        owner.RemoveObserver(&observer);
    }
}

TEST(KeyFrameStream, ADamagedCountFailsWithoutReservingForIt)
{
    // The first two counts are negative as signed 32-bit numbers, and 0x80000000 * 8 bytes per key
    // wraps to 0 in 32 bits, so a size check done that way would pass. The last, 3, is one more
    // than the keys present: 24 bytes wanted, 16 there.
    for (uint32_t count : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 100000000u, 3u})
    {
        SCOPED_TRACE(count);
        // Two whole keys follow, however many the count claims.
        const Bytes bytes = Data().U32(count).F(0).F(1).F(1).F(2).bytes;
        TrackOwner owner("E");
        owner.rate.AddKey(0.5f, 9);
        PropertyError error;
        ByteReader in(bytes.data(), bytes.size());
        // Opened after the owner, its key and the stream are set up, so their allocations are not
        // counted.
        const TestSupport::AllocationScope heap;
        EXPECT_FALSE(owner.FindProperty("Rate")->ReadData(in, error));
        // Nothing but the error message is allocated.
        EXPECT_LT(heap.Bytes(), 1024);
        EXPECT_EQ(Times(owner.rate), (std::vector<float>{0.5f}));
    }
}

TEST(KeyFrameStream, APropertyWithoutATrackFailsToStream)
{
    // Null stands where the track pointer goes. The calls below must report failure or do nothing,
    // without dereferencing it.
    PropertyFloatKeyFrame p("R", nullptr, 0);
    ByteWriter out;
    PropertyError error;
    EXPECT_FALSE(p.WriteData(out, error));
    EXPECT_EQ(error.message.str(), "Failed to write property data for property 'R'.");
    // An empty track's stream is valid in itself, so the refusal comes from the missing track. The
    // error object is reused, and its message must be replaced, not extended.
    const Bytes bytes = Data().U32(0).bytes;
    ByteReader in(bytes.data(), bytes.size());
    EXPECT_FALSE(p.ReadData(in, error));
    EXPECT_EQ(error.message.str(), "Failed to read property data for property 'R'.");
    EXPECT_EQ(p.GetDataSize(), 4u);
    p.Reset();
    KeyFrame<float> track;
    EXPECT_FALSE(p.SetData(&track, &error));
    // Without a track there is nothing to compare, so the property is not even equal to itself.
    EXPECT_FALSE(p.IsEqual(&p));
}

} // namespace
