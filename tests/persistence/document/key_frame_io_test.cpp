/*
 * Checks how property values and key-frame tracks are read from document text, mostly through
 * tables that pair a fragment with its outcome. Each case gets a new owner with known values, so a
 * load that failed can be told from one that wrote something. Throughout the track tests, a frame
 * lacking its value is skipped, while a damaged number or a block cut short fails the load and
 * leaves the old keys. A custom loader, direct frame calls, graph settings and single values are
 * covered too.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "persistence/properties/key_frame_property_loaders.h"
#include "tests/foundation/properties/property_test_support.h"
#include "tests/persistence/document/property_io_support.h"

namespace
{

using namespace PropertyIoTest;
using Keys = std::vector<std::pair<float, float>>;

// Keeps the track's own order, so comparing the result also tests the sorting by time.
Keys KeysOf(const KeyFrame<float>& track)
{
    Keys keys;
    for (const auto& key : track.GetKeys())
        keys.emplace_back(key.time, key.value);
    return keys;
}

// An owner whose float track holds (0, 7) and (1, 9) before each load.
struct TrackOwner : AllTypesOwner
{
    TrackOwner()
    {
        rate.AddKey(0.0f, 7.0f);
        rate.AddKey(1.0f, 9.0f);
    }
};

// The same keys that TrackOwner adds, and what a failed load must leave; change both together.
const Keys kBefore = {{0.0f, 7.0f}, {1.0f, 9.0f}};

struct TrackCase
{
    const char* what;
    const char* content;
    bool loaded;
    Keys keys;
};

TEST(KeyFrameIoTest, LoadsTheKeysThatAreThere)
{
    // The count is an upper limit: 0, -5 or none gives an empty track, 1 takes the first of two
    // frames, and 2000000000 ends with the two that exist. Equal times keep document order, so 0.5
    // holds 1 and then 3. A frame with no time takes the time before it, or 0 at the start. Frames
    // and values inside inner blocks are ignored, here the 0.25 and the 8. -1e39 is outside the
    // float range, which ends near 3.4e38.
    const TrackCase cases[] = {
        {"times out of order",
         "KeyFrames\n{\ncount 3\nframe 0.5\n{\nfloat 1\n}\nframe 0\n{\nfloat 2\n}\nframe "
         "0.5\n{\nfloat 3\n}\n}",
         true,
         {{0.0f, 2.0f}, {0.5f, 1.0f}, {0.5f, 3.0f}}},
        {"no KeyFrames block", "MetaData\n{\nxScale 2\n}", false, kBefore},
        {"count 0", "KeyFrames\n{\ncount 0\nframe 0.5\n{\nfloat 1\n}\n}", true, {}},
        {"no count", "KeyFrames\n{\nframe 0.5\n{\nfloat 1\n}\n}", true, {}},
        {"negative count", "KeyFrames\n{\ncount -5\nframe 0.5\n{\nfloat 1\n}\n}", true, {}},
        {"a huge count and two frames",
         "KeyFrames\n{\ncount 2000000000\nframe 0\n{\nfloat 1\n}\nframe 1\n{\nfloat 2\n}\n}",
         true,
         {{0.0f, 1.0f}, {1.0f, 2.0f}}},
        {"fewer counted than there are",
         "KeyFrames\n{\ncount 1\nframe 0\n{\nfloat 1\n}\nframe 1\n{\nfloat 2\n}\n}",
         true,
         {{0.0f, 1.0f}}},
        {"a frame without its value",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nother 1\n}\nframe 1\n{\nfloat 2\n}\n}",
         true,
         {{1.0f, 2.0f}}},
        {"a frame without a block",
         "KeyFrames\n{\ncount 2\nframe 0\nframe 1\n{\nfloat 2\n}\n}",
         true,
         {{1.0f, 2.0f}}},
        {"frames without times",
         "KeyFrames\n{\ncount 3\nframe\n{\nfloat 1\n}\nframe 0.5\n{\nfloat 2\n}\nframe\n{\nfloat "
         "3\n}\n}",
         true,
         {{0.0f, 1.0f}, {0.5f, 2.0f}, {0.5f, 3.0f}}},
        {"blocks of no interest",
         "KeyFrames\n{\ncount 1\nextra\n{\nframe 0.25\n{\nfloat 5\n}\n}\nframe "
         "1\n{\nnested\n{\nfloat 8\n}\nfloat 2\n}\n}",
         true,
         {{1.0f, 2.0f}}},
        {"a time that is nan",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nfloat 1\n}\nframe nan\n{\nfloat 2\n}\n}", false,
         kBefore},
        {"a time that is infinite", "KeyFrames\n{\ncount 1\nframe inf\n{\nfloat 2\n}\n}", false,
         kBefore},
        {"a value that is nan",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nfloat 1\n}\nframe 1\n{\nfloat nan\n}\n}", false,
         kBefore},
        {"a value beyond the float range", "KeyFrames\n{\ncount 1\nframe 0\n{\nfloat -1e39\n}\n}",
         false, kBefore},
    };
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const TrackCase& c : cases)
    {
        TrackOwner owner;
        EXPECT_EQ(LoadValue(loaders, owner.Get("Rate"), c.content), c.loaded) << c.what;
        EXPECT_EQ(KeysOf(owner.rate), c.keys) << c.what;
    }
}

// A document that ends inside the KeyFrames block has lost keys: the track
// stays as it was.
TEST(KeyFrameIoTest, ADocumentCutShortLeavesTheTrack)
{
    // The first text stops inside the second frame, the second after a complete frame. Neither
    // closes KeyFrames. That separates them from the huge count above, where counted frames are
    // also missing but the block ends properly and the load succeeds.
    const std::string cut[] = {
        "Property\n{\nKeyFrames\n{\ncount 2\nframe 0\n{\nfloat 1\n}\nframe 1\n{\nfloat 2\n",
        "Property\n{\nKeyFrames\n{\ncount 2\nframe 0\n{\nfloat 1\n}\n",
    };
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const std::string& text : cut)
    {
        TrackOwner owner;
        ABlockCreator::MemoryInputStream in(text);
        ABlockCreator::Reader reader(&in);
        ASSERT_TRUE(reader.OpenBlock("Property"));
        Flarion::ABCLoad load;
        EXPECT_FALSE(
            loaders.Find(owner.Get("Rate").GetTypeId())->Load(reader, owner.Get("Rate"), load))
            << text;
        EXPECT_EQ(KeysOf(owner.rate), kBefore) << text;
    }
}

// A loaded track tells the owner it changed, without a begin-change (so no
// undo step is made); so does a damaged one, which is put back as it was; a
// track left alone tells nothing.
TEST(KeyFrameIoTest, ALoadedTrackSendsChangedOnly)
{
    PropertyTest::Log log;
    TrackOwner owner;
    PropertyTest::LoggingObserver observer("obs", &log);
    owner.AddObserver(&observer);
    const Flarion::ABCPropertyLoaderFactory loaders;
    EXPECT_TRUE(
        LoadValue(loaders, owner.Get("Rate"),
                  "KeyFrames\n{\ncount 2\nframe 0\n{\nfloat 4\n}\nframe 1\n{\nfloat 6\n}\n}"));
    EXPECT_FALSE(LoadValue(loaders, owner.Get("Rate"),
                           "KeyFrames\n{\ncount 1\nframe 0\n{\nfloat inf\n}\n}"));
    EXPECT_FALSE(LoadValue(loaders, owner.Get("Rate"), "nothing 1"));
    // Three loads but two entries, from the good load and the damaged one. "nothing 1" has no
    // KeyFrames block, so it adds none.
    EXPECT_EQ(log, (PropertyTest::Log{"obs:change(Rate)", "obs:change(Rate)"}));
    // The observer is declared after the owner and so destroyed before it; it has to be taken off
    // first.
    owner.RemoveObserver(&observer);

    // The track keeps its interpolator and evaluates the new keys.
    float value = 0.0f;
    // Halfway between 4 at time 0 and 6 at time 1 is 5. This also shows that the damaged load put
    // these keys back; the starting keys 7 and 9 would give 8.
    EXPECT_TRUE(owner.rate.GetValue(0.5f, value));
    EXPECT_EQ(value, 5.0f);
}

// A loader of a key-framed type of one's own, written as a plug-in would
// write it: only LoadFrame and ClearFrames, both working on the track.
class StepLoader : public Flarion::ABCKeyFramePropertyLoader
{
public:
    StepLoader() : ABCKeyFramePropertyLoader(PLib::PropertyTypeIds::FloatKeyFrame, "step") {}

    void LoadFrame(ABlockCreator::Reader& reader, PLib::Property& property, Flarion::ABCLoad&,
                   float time) override
    {
        int steps = 0;
        // With no value to read, no key is added: the frame is skipped and the rest of the track
        // still loads.
        if (!reader.ReadInt(GetTag(), steps))
            return;
        // Marking leaves it to the base class to fail the load and put the old keys back. A good
        // value is stored as halves, so step 3 becomes 1.5.
        if (steps < 0)
            MarkTrackDamaged();
        else
            static_cast<KeyFrame<float>*>(property.GetData())->AddKey(time, 0.5f * steps);
    }
    void ClearFrames(PLib::Property& property) override
    {
        // The cast relies on the type id given to the constructor, which limits this loader to
        // float tracks.
        static_cast<KeyFrame<float>*>(property.GetData())->Clear();
    }
};

TEST(KeyFrameIoTest, ALoaderOfOnesOwnLoadsWholeTracksOrNone)
{
    // false leaves out the built-in encodings, so StepLoader is the one that answers for the
    // track.
    Flarion::ABCPropertyLoaderFactory loaders(false);
    loaders.AddLoader(new StepLoader);
    // StepLoader never looks at the time, so refusing nan is up to the base class. In both refused
    // cases a good frame at time 0 comes first, yet its key must not remain.
    const TrackCase cases[] = {
        {"in order and out of it",
         "KeyFrames\n{\ncount 3\nframe 1\n{\nstep 4\n}\nframe 0\n{\nstep 2\n}\nframe "
         "0.5\n{\nstep 3\n}\n}",
         true,
         {{0.0f, 1.0f}, {0.5f, 1.5f}, {1.0f, 2.0f}}},
        {"a value it refuses",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nstep 2\n}\nframe 1\n{\nstep -1\n}\n}", false, kBefore},
        {"a time that is nan", "KeyFrames\n{\ncount 2\nframe 0\n{\nstep 2\n}\nframe nan\n}", false,
         kBefore},
        {"a frame without its value",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nother 1\n}\nframe 1\n{\nstep 2\n}\n}",
         true,
         {{1.0f, 1.0f}}},
    };
    for (const TrackCase& c : cases)
    {
        TrackOwner owner;
        EXPECT_EQ(LoadValue(loaders, owner.Get("Rate"), c.content), c.loaded) << c.what;
        EXPECT_EQ(KeysOf(owner.rate), c.keys) << c.what;
    }
}

// The built-in loaders' frame operations work on the track itself.
TEST(KeyFrameIoTest, ClearFramesAndLoadFrameChangeTheTrack)
{
    const Flarion::ABCPropertyLoaderFactory loaders;
    auto* loader = static_cast<Flarion::ABCKeyFramePropertyLoader*>(
        loaders.Find(PLib::PropertyTypeIds::FloatKeyFrame));
    ASSERT_NE(loader, nullptr);
    TrackOwner owner;
    PLib::Property& rate = owner.Get("Rate");
    // Two blocks without names, one for each LoadFrame call. The caller enters and leaves them;
    // LoadFrame reads from the block the reader is in.
    ABlockCreator::MemoryInputStream in("{\nfloat 8\n}\n{\nfloat 5\n}\n");
    ABlockCreator::Reader reader(&in);
    Flarion::ABCLoad load;
    ASSERT_TRUE(reader.EnterBlock());
    loader->LoadFrame(reader, rate, load, 0.5f);
    // LoadFrame adds to what is there: 8 at 0.5 lands between the old keys, which stay until
    // ClearFrames.
    EXPECT_EQ(KeysOf(owner.rate), (Keys{{0.0f, 7.0f}, {0.5f, 8.0f}, {1.0f, 9.0f}}));
    ASSERT_TRUE(reader.LeaveBlock());
    loader->ClearFrames(rate);
    EXPECT_EQ(KeysOf(owner.rate), Keys{});
    ASSERT_TRUE(reader.EnterBlock());
    loader->LoadFrame(reader, rate, load, 1.0f);
    EXPECT_EQ(KeysOf(owner.rate), (Keys{{1.0f, 5.0f}}));
    float value = 0.0f;
    EXPECT_TRUE(owner.rate.GetValue(1.0f, value)) << "the evaluation follows";
    EXPECT_EQ(value, 5.0f);
}

struct MetaCase
{
    const char* content;
    float xScale;
    float yScaleMin;
    float yScaleMax;
    bool yAutoScale;
};

// The graph settings are stored as found, in any order; a value that is
// missing or not finite keeps the setting. They are read even when the
// KeyFrames block is missing.
TEST(KeyFrameIoTest, ReadsTheGraphSettings)
{
    // A new track has xScale 1, both limits 0 and auto scale on, so an expected value equal to
    // these means the setting was left alone. Each setting stands by itself: nan and the
    // infinities are passed over, while the yAutoScale 0 beside them is stored. An xScale outside
    // a MetaData block has no effect.
    const MetaCase cases[] = {
        {"MetaData\n{\nxScale 2\nyScaleMin -3\nyScaleMax 4\nyAutoScale 0\n}", 2.0f, -3.0f, 4.0f,
         false},
        {"MetaData\n{\nyAutoScale 0\nyScaleMax 4\nyScaleMin -3\nxScale 2\n}", 2.0f, -3.0f, 4.0f,
         false},
        {"MetaData\n{\nyScaleMax 4\n}", 1.0f, 0.0f, 4.0f, true},
        {"MetaData\n{\nxScale nan\nyScaleMin inf\nyScaleMax -inf\nyAutoScale 0\n}", 1.0f, 0.0f,
         0.0f, false},
        {"KeyFrames\n{\n}\nMetaData\n{\nxScale 5\n}", 5.0f, 0.0f, 0.0f, true},
        {"xScale 5", 1.0f, 0.0f, 0.0f, true},
    };
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const MetaCase& c : cases)
    {
        TrackOwner owner;
        auto& rate = static_cast<PLib::PropertyKeyFrameBase&>(owner.Get("Rate"));
        // The result is not checked: most of these texts have no KeyFrames block, so the load
        // reports failure although the settings are read.
        LoadValue(loaders, rate, c.content);
        EXPECT_EQ(rate.GetXScale(), c.xScale) << c.content;
        EXPECT_EQ(rate.GetYScaleMin(), c.yScaleMin) << c.content;
        EXPECT_EQ(rate.GetYScaleMax(), c.yScaleMax) << c.content;
        EXPECT_EQ(rate.IsYAutoScale(), c.yAutoScale) << c.content;
    }
}

struct ValueCase
{
    const char* property;
    const char* content;
    bool loaded;
    // Runs on the owner after the load. std::function lets lambdas with different captures share
    // this field.
    std::function<void(const AllTypesOwner&)> check;
};

// Colours give the low byte of each number; vectors and quaternions need
// all their components, finite.
TEST(KeyFrameIoTest, ReadsColoursVectorsAndQuaternions)
{
    const auto tintIs = [](uint32_t argb)
    {
        return [argb](const AllTypesOwner& o)
        {
            EXPECT_EQ(o.tint.GetValue(), argb);
        };
    };
    const auto offsetIs = [](float x, float y)
    {
        return [x, y](const AllTypesOwner& o)
        {
            EXPECT_EQ(o.offset, (Vector2{x, y}));
        };
    };
    // The first colour number goes into the highest byte: 255 16 32 48 becomes FF102030. Of larger
    // or negative numbers the low 8 bits stay, so 256 gives 00, and 511 and -1 both give FF. The
    // flag tells whether a value was read, not whether the property took it: "Unit" with 0 0 1.5
    // returns true, but validation keeps the old vector.
    const ValueCase cases[] = {
        {"Tint", "Colour4 255 16 32 48", true, tintIs(0xFF102030u)},
        {"Tint", "Colour4 256 0 0 0", true, tintIs(0x00000000u)},
        {"Tint", "Colour4 -1 511 0 1", true, tintIs(0xFFFF0001u)},
        {"Tint", "Colour4 1 2 3", false, tintIs(0x11223344u)},
        {"Offset", "Vector2 1.5 -2", true, offsetIs(1.5f, -2.0f)},
        {"Offset", "Vector2 1.5", false, offsetIs(3.0f, 4.0f)},
        {"Offset", "Vector2 1.5 nan", false, offsetIs(3.0f, 4.0f)},
        {"Offset", "Vector3 1 2 3", false, offsetIs(3.0f, 4.0f)},
        {"Position", "Vector3 1 2 3", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.position, (Vector3{1, 2, 3}));
         }},
        {"Position", "Vector3 1 inf 3", false,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.position, (Vector3{}));
         }},
        {"Unit", "Vector3 0 0 1.5", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.unit, (Vector3{0, 0, 1})) << "refused by validation";
         }},
        {"Unit", "Vector3 0.6 0.8 0", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.unit, (Vector3{0.6f, 0.8f, 0}));
         }},
        {"Turn", "Quaternion 0 0 2 0", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.turn, (Quaternion{0, 0, 2, 0})) << "not normalised";
         }},
        {"Turn", "Quaternion 0 0 -nan 0", false,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.turn, Quaternion::Identity);
         }},
        {"Colours", "KeyFrames\n{\ncount 1\nframe 0\n{\nColour4 256 1 2 3\n}\n}", true,
         [](const AllTypesOwner& o)
         {
             // ASSERT leaves only this lambda, which is enough to keep the first key from being
             // read on an empty track.
             ASSERT_EQ(o.colours.GetKeyCount(), 1);
             EXPECT_EQ(o.colours.GetKeys().Begin()->value.GetValue(), 0x00010203u);
         }},
        {"Frames",
         "KeyFrames\n{\ncount 2\nframe 0\n{\nUV2 0 0 0.5\n}\nframe 1\n{\nUV2 0 0 0.5 0.5\n}\n}",
         true,
         [](const AllTypesOwner& o)
         {
             ASSERT_EQ(o.frames.GetKeyCount(), 1) << "the short value is skipped";
             EXPECT_EQ(o.frames.GetKeys().Begin()->value, (Vector4{0, 0, 0.5f, 0.5f}));
         }},
    };
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const ValueCase& c : cases)
    {
        AllTypesOwner owner;
        // No case loads these values, so an untouched property can be told from a written one.
        owner.tint = Colour(0x11223344u);
        owner.offset = Vector2{3.0f, 4.0f};
        owner.unit = Vector3{0, 0, 1};
        EXPECT_EQ(LoadValue(loaders, owner.Get(c.property), c.content), c.loaded)
            << c.property << ": " << c.content;
        // The check does not know which case it runs for, so the trace adds that to its failures.
        SCOPED_TRACE(std::string(c.property) + ": " + c.content);
        c.check(owner);
    }
}

} // namespace
