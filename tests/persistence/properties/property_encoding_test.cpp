/*
 * Pins down the text the property writers emit and the values they refuse. A table case builds a
 * fresh AllTypesOwner, changes it through a callback, fetches one property by name and hands it to
 * WriteValue, which returns a success flag and the text. The Texture cases depend on the document
 * path passed along, since their relative entry is worked out from that document's folder. The
 * last test goes round WriteValue and calls the factory and a single writer directly on a string
 * stream.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "tests/persistence/properties/property_io_support.h"

namespace
{

using namespace PropertyIoTest;

struct EncodingCase
{
    // Must be a name that AllTypesOwner registers: Get aborts the whole test program on an unknown
    // one instead of failing a single case.
    const char* property;
    std::function<void(AllTypesOwner&)> set;
    const char* text;
};

// The exact text each built-in writer produces.
TEST(PropertyEncodingTest, WritesTheEntryOfEveryType)
{
    // Mode 4 is not among the owner's modeValues, so the writer must emit the raw number without
    // looking it up. The Mask case 0x80000001 shows that flags are written as signed: 2147483649 -
    // 4294967296 = -2147483647. For "/other/smoke.tga" the relative path climbs out of "fx" and
    // "data", hence two "../" steps.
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
    };
    const Flarion::ABCPropertyWriterFactory writers;
    for (const EncodingCase& c : cases)
    {
        AllTypesOwner owner;
        c.set(owner);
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
        // The prefix makes the path absolute and puts it in the document's folder, so the
        // offending text would turn up in the relative entry as well as the absolute one.
        owner.texture.SetAbsolute(("/data/" + text).c_str(), false);
        for (const char* name : {"Label", "File", "Texture"})
        {
            const WriteResult written = WriteValue(writers, owner.Get(name), "/data/doc.flarion");
            EXPECT_FALSE(written.ok) << name << ": " << text;
            EXPECT_EQ(written.text.find(text), std::string::npos) << name;
        }
    }
}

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
    // Label holds a CString, so the float writer has to check the property's type before it reads
    // the value as a float.
    EXPECT_FALSE(floatWriter->Write(writer, &owner.Get("Label"), save));
    EXPECT_FALSE(writers.Write(writer, nullptr, save));
    // The text is read after Close, so anything written on closing would count as well: three
    // refusals must leave the stream empty.
    writer.Close();
    EXPECT_EQ(out.GetText(), "");
}

} // namespace
