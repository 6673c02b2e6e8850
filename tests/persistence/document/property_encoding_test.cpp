/*
 * Pins down the exact text that properties turn into and the ways in which writing them must fail.
 * Each table row changes one property of a fresh AllTypesOwner, and WriteValue sends it through
 * the writer factory, which picks the writer by the property's type. The other tests bring in
 * texts the format cannot hold, streams that run full, and null or mismatched properties. A
 * failure has to come back as false through every layer, since the return value is what tells the
 * caller that the text is incomplete.
 */
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "persistence/blocktext/output_stream.h"
#include "tests/persistence/document/property_io_support.h"

namespace
{

using namespace PropertyIoTest;

struct EncodingCase
{
    const char* property;
    std::function<void(AllTypesOwner&)> set;
    std::string text;
};

// The graph settings of the tracks as their properties start out.
const std::string kAutoScaled = "MetaData\n{\n  xScale 1.000000\n  yScaleMin 0.000000\n"
                                "  yScaleMax 0.000000\n  yAutoScale 1\n}\n";
// No row sets these numbers: they are the starting range of the tracks Spin, Drift2 and Drift3, so
// a changed default shows up as a failing row.
const std::string kUnitRange = "MetaData\n{\n  xScale 1.000000\n  yScaleMin -1.000000\n"
                               "  yScaleMax 1.000000\n  yAutoScale 0\n}\n";
const std::string kColourRange = "MetaData\n{\n  xScale 1.000000\n  yScaleMin 0.000000\n"
                                 "  yScaleMax 1.000000\n  yAutoScale 0\n}\n";

// A KeyFrames block with one key.
std::string OneKey(const std::string& time, const std::string& entry)
{
    // The entry sits four spaces deep, two for each open block. It must be a single line, since a
    // second one would get no indentation here.
    return "KeyFrames\n{\n  count 1\n  frame " + time + "\n  {\n    " + entry + "\n  }\n}\n";
}

// The exact text each built-in writer produces.
TEST(PropertyEncodingTest, WritesTheEntryOfEveryType)
{
    // Tint is written byte by byte from the top: 0xFF102030 gives 255 16 32 48. The mask is
    // unsigned but its entry is a signed number, so 0x80000001, which is 2147483649, appears as
    // 2147483649 - 4294967296 = -2147483647. The Texture rows cover a file below the document's
    // folder, one outside it and a cleared path, which still writes both lines.
    const EncodingCase cases[] = {
        {"On", [](AllTypesOwner& o) { o.on = true; }, "bool \"true\"\n"},
        {"On", [](AllTypesOwner& o) { o.on = false; }, "bool \"false\"\n"},
        {"Size", [](AllTypesOwner& o) { o.size = 0.5f; }, "float 0.500000\n"},
        {"Size", [](AllTypesOwner& o) { o.size = -1234.25f; }, "float -1234.250000\n"},
        {"Count", [](AllTypesOwner& o) { o.count = 7; }, "int 7\n"},
        {"Count", [](AllTypesOwner& o) { o.count = INT32_MIN; }, "int -2147483648\n"},
        {"Label", [](AllTypesOwner& o) { o.label = "a b"; }, "string \"a b\"\n"},
        {"Label", [](AllTypesOwner& o) { o.label = ""; }, "string \"\"\n"},
        {"Mode", [](AllTypesOwner& o) { o.mode = 4; }, "Enum 4\n"},
        {"Mask", [](AllTypesOwner& o) { o.mask = 5; }, "BitFlag 5\n"},
        {"Mask", [](AllTypesOwner& o) { o.mask = 0x80000001u; }, "BitFlag -2147483647\n"},
        {"File", [](AllTypesOwner& o) { o.file = "/data/fx/smoke.tga"; },
         "FileName \"/data/fx/smoke.tga\"\n"},
        {"Texture",
         [](AllTypesOwner& o) { o.texture.SetAbsolute("/data/fx/tex/smoke.tga", false); },
         "RelativeFileName\n"
         "{\n"
         "  relative \"./tex/smoke.tga\"\n"
         "  absolute \"/data/fx/tex/smoke.tga\"\n"
         "}\n"},
        {"Texture", [](AllTypesOwner& o) { o.texture.SetAbsolute("/other/smoke.tga", false); },
         "RelativeFileName\n"
         "{\n"
         "  relative \"../../other/smoke.tga\"\n"
         "  absolute \"/other/smoke.tga\"\n"
         "}\n"},
        {"Texture", [](AllTypesOwner& o) { o.texture.Clear(); },
         "RelativeFileName\n"
         "{\n"
         "  relative \"\"\n"
         "  absolute \"\"\n"
         "}\n"},
        {"Offset",
         [](AllTypesOwner& o) {
             o.offset = {1.0f, -2.5f};
         },
         "Vector2 1.000000 -2.500000\n"},
        {"Position",
         [](AllTypesOwner& o) {
             o.position = {1.0f, 2.0f, 3.0f};
         },
         "Vector3 1.000000 2.000000 3.000000\n"},
        {"Tint", [](AllTypesOwner& o) { o.tint = Colour(0xFF102030u); }, "Colour4 255 16 32 48\n"},
        {"Turn",
         [](AllTypesOwner& o) {
             o.turn = {0.0f, 0.5f, -1.0f, 0.25f};
         },
         "Quaternion 0.000000 0.500000 -1.000000 0.250000\n"},
        {"Rate",
         [](AllTypesOwner& o)
         {
             // The later key goes in first. The expected text lists frame 0 before frame 1, so the
             // row also proves that keys come out by time and not by insertion.
             o.rate.AddKey(1.0f, 3.0f);
             o.rate.AddKey(0.0f, 1.0f);
         },
         "MetaData\n"
         "{\n"
         "  xScale 1.000000\n"
         "  yScaleMin 0.000000\n"
         "  yScaleMax 0.000000\n"
         "  yAutoScale 1\n"
         "}\n"
         "KeyFrames\n"
         "{\n"
         "  count 2\n"
         "  frame 0.000000\n"
         "  {\n"
         "    float 1.000000\n"
         "  }\n"
         "  frame 1.000000\n"
         "  {\n"
         "    float 3.000000\n"
         "  }\n"
         "}\n"},
        {"Rate",
         [](AllTypesOwner& o)
         {
             auto& rate = static_cast<PLib::PropertyKeyFrameBase&>(o.Get("Rate"));
             rate.SetXScale(2.5f);
             rate.SetYScaleMin(-1.0f);
             rate.SetYScaleMax(4.0f);
             rate.SetYAutoScale(false);
         },
         "MetaData\n{\n  xScale 2.500000\n  yScaleMin -1.000000\n  yScaleMax 4.000000\n"
         "  yAutoScale 0\n}\nKeyFrames\n{\n  count 0\n}\n"},
        {"Colours", [](AllTypesOwner& o) { o.colours.AddKey(0.5f, Colour(0x80FF0001u)); },
         kColourRange + OneKey("0.500000", "Colour4 128 255 0 1")},
        {"Spin",
         [](AllTypesOwner& o) {
             o.spin.AddKey(0.0f, Quaternion{0.0f, 0.0f, 1.0f, 0.0f});
         },
         kUnitRange + OneKey("0.000000", "Quaternion 0.000000 0.000000 1.000000 0.000000")},
        {"Drift2",
         [](AllTypesOwner& o) {
             o.drift2.AddKey(0.25f, Vector2{1.0f, 2.0f});
         },
         kUnitRange + OneKey("0.250000", "Vector2 1.000000 2.000000")},
        {"Drift3",
         [](AllTypesOwner& o) {
             o.drift3.AddKey(1.0f, Vector3{1.0f, 2.0f, 3.0f});
         },
         kUnitRange + OneKey("1.000000", "Vector3 1.000000 2.000000 3.000000")},
        {"Ramp",
         [](AllTypesOwner& o) {
             o.ramp.AddKey(0.0f, Vector4{1.0f, 2.0f, 3.0f, 4.0f});
         },
         kAutoScaled + OneKey("0.000000", "Vector4 1.000000 2.000000 3.000000 4.000000")},
        {"Frames",
         [](AllTypesOwner& o) {
             // Same value type as Ramp, yet the entry is tagged UV2 and not Vector4: the tag
             // depends on the property's type, not on the C++ type of the value.
             o.frames.AddKey(0.0f, Vector4{0.0f, 0.0f, 0.5f, 0.5f});
         },
         kAutoScaled + OneKey("0.000000", "UV2 0.000000 0.000000 0.500000 0.500000")},
    };
    const Flarion::ABCPropertyWriterFactory writers;
    for (const EncodingCase& c : cases)
    {
        // A new owner for each row keeps the two Rate rows apart; otherwise the second would still
        // hold the keys of the first.
        AllTypesOwner owner;
        c.set(owner);
        // Relative paths start from the folder of this document, /data/fx. A file in /other is
        // reached by going up twice, hence ../../other/smoke.tga.
        const WriteResult written =
            WriteValue(writers, owner.Get(c.property), "/data/fx/doc.flarion");
        EXPECT_TRUE(written.ok) << c.property << ": " << c.text;
        EXPECT_EQ(written.text, c.text) << c.property;
    }
}

// A text the block format cannot hold makes the writer fail, so that saving
// fails and can name the property, instead of writing a value that reads
// back as something else.
TEST(PropertyEncodingTest, TextsWithQuotesOrLineBreaksFailToWrite)
{
    const std::string texts[] = {"say \"hi\"", "two\nlines", "cr\rhere"};
    const Flarion::ABCPropertyWriterFactory writers;
    for (const std::string& text : texts)
    {
        AllTypesOwner owner;
        owner.label = text;
        owner.file = text;
        owner.texture.SetAbsolute(("/data/" + text).c_str(), false);
        for (const char* name : {"Label", "File", "Texture"})
        {
            // WriteValue also expects a depth of 0, so the Texture writer has to close its block
            // even when a line inside it fails.
            const WriteResult written = WriteValue(writers, owner.Get(name), "/data/doc.flarion");
            EXPECT_FALSE(written.ok) << name << ": " << text;
            // Some output may remain, such as the lines of an opened block; what must not appear
            // is the bad text itself.
            EXPECT_EQ(written.text.find(text), std::string::npos) << name;
        }
    }
}

// Takes at most `limit` bytes; a write that would go beyond fails whole.
class CuttingStream : public ABlockCreator::OutputStream
{
public:
    explicit CuttingStream(size_t limit) : limit_(limit) {}
    // Stays true after a refusal, so a writer can learn of the failure only from what Write
    // returns.
    bool IsOpen() const override { return true; }
    bool Write(std::string_view text) override
    {
        // A refusal leaves the count alone, so a shorter write can still succeed later. With a
        // limit of 5 and 3 bytes taken, 4 more are refused and then 2 are accepted. A writer that
        // reports only its last step would miss the failure.
        if (written_ + text.size() > limit_)
            return false;
        written_ += text.size();
        return true;
    }
    void Close() override {}
    size_t GetWritten() const { return written_; }

private:
    size_t limit_;
    size_t written_ = 0;
};

// A stream that fails anywhere makes the write fail, also where later steps
// succeed or where nothing but the blocks is written (an empty track).
TEST(PropertyEncodingTest, AStreamFailingAnywhereFailsTheWrite)
{
    AllTypesOwner owner;
    owner.label = "text";
    owner.texture.SetAbsolute("/a/b.tga", false);
    owner.rate.AddKey(0.0f, 1.0f);
    owner.rate.AddKey(1.0f, 2.0f);
    const Flarion::ABCPropertyWriterFactory writers;
    Flarion::ABCSave save;
    save.SetDocumentPath("/a/doc.flarion");
    for (const char* name : {"On", "Label", "Texture", "Tint", "Rate", "Spin"})
    {
        const PLib::Property& property = owner.Get(name);
        CuttingStream whole(SIZE_MAX);
        ABlockCreator::Writer full("  ", &whole);
        ASSERT_TRUE(writers.Write(full, &property, save)) << name;
        // Stops one byte short of the full length, where the write would succeed. A 12-byte output
        // is tried with limits 0 to 11.
        for (size_t limit = 0; limit < whole.GetWritten(); ++limit)
        {
            CuttingStream cut(limit);
            ABlockCreator::Writer writer("  ", &cut);
            EXPECT_FALSE(writers.Write(writer, &property, save)) << name << " cut at " << limit;
        }
    }
}

// The refusal must come before any output: all three calls share one stream, which has to be empty
// at the end.
TEST(PropertyEncodingTest, WritersRefuseNullAndForeignProperties)
{
    AllTypesOwner owner;
    const Flarion::ABCPropertyWriterFactory writers;
    ABlockCreator::StringOutputStream out;
    ABlockCreator::Writer writer("  ", &out);
    Flarion::ABCSave save;
    Flarion::ABCPropertyWriter* floatWriter = writers.Find(PLib::PropertyTypeIds::Float);
    ASSERT_NE(floatWriter, nullptr);
    EXPECT_FALSE(floatWriter->Write(writer, nullptr, save));
    // Called on the writer directly, because the factory would pick the string writer for Label
    // and the mismatch would not arise.
    EXPECT_FALSE(floatWriter->Write(writer, &owner.Get("Label"), save));
    EXPECT_FALSE(writers.Write(writer, nullptr, save));
    writer.Close();
    EXPECT_EQ(out.GetText(), "");
}

} // namespace
