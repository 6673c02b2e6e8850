/*
 * Pins down the binary form of a property owner and how reading and writing it fail.
 * ExpectedRecord builds the bytes by hand, and the tests hold them against what a filled
 * ScalarOwner writes and reads back. A record is the owner's name, a 16-bit group count, then per
 * group its name, a 16-bit property count and the name and value of each property. The offsets
 * noted along the way let the truncation tests cut inside a chosen field. The last tests stream
 * single properties, including ones with no storage behind them.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "tests/foundation/properties/property_test_support.h"

using namespace PLib;
using PropertyTest::Log;
using PropertyTest::LoggingObserver;
using PropertyTest::ScalarOwner;

namespace
{

using Bytes = std::vector<uint8_t>;

using Record = PropertyTest::ByteBuilder;

// The writer is given no buffer, so no size is needed up front. The expectation does not end the
// test: after a failed write the caller still gets the bytes up to the current position.
Bytes Write(const PropertyOwner& owner, bool withChildren = false)
{
    ByteWriter out;
    PropertyError error;
    EXPECT_TRUE(owner.WriteData(out, error, withChildren)) << error.message.str();
    return Bytes(out.GetData(), out.GetData() + out.GetPosition());
}

// Assigns the fields directly, bypassing SetValue and its notifications. Mask 5 is X (1) plus Z
// (4), and the empty label exercises a string of length zero.
void Fill(ScalarOwner& o)
{
    o.on = true;
    o.size = 1.5f;
    o.count = -2;
    o.label = "";
    o.mode = 2;
    o.mask = 5;
    o.file = "a.tga";
    // The base becomes /d, against which /d/t/a.tga gives the relative name ./t/a.tga that the
    // record holds.
    o.tex.SetBaseFromFile("/d/scene.flarion", false);
    o.tex.SetAbsolute("/d/t/a.tga", true);
}

// The record of a filled ScalarOwner named "E", with the offsets of a few
// places the tests cut at.
struct Expected
{
    Bytes bytes;
    // Offsets from the start of bytes. For the record built below they are 48, 83, 160 and 111, in
    // a total of 173 bytes.
    size_t onValue, labelValue, texRelative, secondGroupName;
};

Expected ExpectedRecord()
{
    Record r;
    Expected e;
    // Three groups follow: (misc), Look and Files. The name E appears twice, once as the header
    // and once as the value of the Name property.
    r.Str("E").U16(3);
    r.Str("(misc)").U16(1).Str("Name").Str("E");
    r.Str("Look").U16(6);
    r.Str("On");
    e.onValue = r.bytes.size();
    // A bool takes one byte, and true is written as 0xFF, not 1.
    r.Raw({0xFF});
    // 1.5f is 0x3FC00000 and -2 is 0xFFFFFFFE, both stored lowest byte first.
    r.Str("Size").Raw({0x00, 0x00, 0xC0, 0x3F});
    r.Str("Count").Raw({0xFE, 0xFF, 0xFF, 0xFF});
    r.Str("Label");
    e.labelValue = r.bytes.size();
    r.Raw({0, 0, 0, 0});
    r.Str("Mode").Raw({2, 0, 0, 0});
    r.Str("Mask").Raw({5, 0, 0, 0});
    e.secondGroupName = r.bytes.size();
    r.Str("Files").U16(2);
    r.Str("File").Str("a.tga");
    // This value is two counted strings, absolute then relative, so a cut can fall between them.
    r.Str("Tex").Str("/d/t/a.tga");
    e.texRelative = r.bytes.size();
    r.Str("./t/a.tga");
    e.bytes = r.bytes;
    return e;
}

TEST(OwnerRecord, AFreshOwnerIsItsNameAndTheNameProperty)
{
    PropertyOwner owner("E");
    const Bytes expected = {1,   0, 0, 0, 'E', 1, 0, 6,   0,   0,   0,   '(', 'm', 'i', 's', 'c',
                            ')', 1, 0, 4, 0,   0, 0, 'N', 'a', 'm', 'e', 1,   0,   0,   0,   'E'};
    EXPECT_EQ(Write(owner), expected);
}

TEST(OwnerRecord, EveryScalarTypeIsWrittenByteForByte)
{
    ScalarOwner owner("E");
    Fill(owner);
    const Expected e = ExpectedRecord();
    EXPECT_EQ(Write(owner), e.bytes);
    // Spot checks of the layout the builder might get wrong as well.
    EXPECT_EQ(e.bytes[e.onValue], 0xFF);
    EXPECT_EQ(Bytes(e.bytes.begin() + e.labelValue, e.bytes.begin() + e.labelValue + 4),
              (Bytes{0, 0, 0, 0}));
}

TEST(OwnerRecord, GetDataSizeIsWhatEachPropertyWrites)
{
    ScalarOwner owner("E");
    Fill(owner);
    for (const PropertyGroup* group : owner.GetGroups())
        for (const Property* p : group->GetProperties())
        {
            SCOPED_TRACE(p->GetName().str());
            ByteWriter out;
            PropertyError error;
            ASSERT_TRUE(p->WriteData(out, error));
            // Callers that allocate by GetDataSize, as the undo test below does, depend on this
            // being exact.
            EXPECT_EQ(out.GetPosition(), p->GetDataSize());
        }
}

TEST(OwnerRecord, ReadsBackEveryValueAndNotifiesAsEachTypeDoes)
{
    ScalarOwner source("E");
    Fill(source);
    Bytes bytes = Write(source);
    bytes[ExpectedRecord().onValue] = 0x01; // any non-zero byte is true

    ScalarOwner target("Before");
    // Starts with values that differ from the record, so that reading an empty label, or leaving
    // the base alone, is visible afterwards.
    target.label = "something";
    target.tex.SetBaseFromFile("/other/doc.flarion", false);
    Log log;
    LoggingObserver observer("O", &log);
    target.AddObserver(&observer);

    ByteReader in(bytes.data(), bytes.size());
    PropertyError error;
    ASSERT_TRUE(target.ReadData(in, error, false)) << error.message.str();
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(target.GetName().str(), "E");
    EXPECT_TRUE(target.on);
    EXPECT_EQ(target.size, 1.5f);
    EXPECT_EQ(target.count, -2);
    EXPECT_EQ(target.label.str(), "");
    EXPECT_EQ(target.mode, 2u);
    EXPECT_EQ(target.mask, 5u);
    EXPECT_EQ(target.file.str(), "a.tga");
    EXPECT_EQ(target.tex.GetAbsolute().str(), "/d/t/a.tga");
    EXPECT_EQ(target.tex.GetRelative().str(), "./t/a.tga");
    EXPECT_EQ(target.tex.GetBase().str(), "/other"); // not in the record
    // The name field is read silently; the "Name" entry then notifies. The
    // relative file name is stored without a notification.
    EXPECT_EQ(log, (Log{"O:name(E)", "O:change(On)", "O:change(Size)", "O:change(Count)",
                        "O:change(Label)", "O:change(Mode)", "O:change(Mask)", "O:change(File)"}));
    // The observer is declared after target and so destroyed before it. It has to leave the list
    // first, or target would notify a dead object on its way out.
    target.RemoveObserver(&observer);
}

TEST(OwnerRecord, ChildrenAreWrittenAfterTheParentButNeverRead)
{
    PropertyOwner parent("P");
    PropertyOwner child("C");
    PropertyOwner grandchild("G");
    parent.AddChild(&child);
    child.AddChild(&grandchild);

    // The children's records are simply appended: no count or marker ties them to the parent, and
    // the grandchild follows the child.
    Bytes expected = Write(parent);
    for (const Bytes& more : {Write(child), Write(grandchild)})
        expected.insert(expected.end(), more.begin(), more.end());
    const Bytes all = Write(parent, true);
    EXPECT_EQ(all, expected);

    PropertyOwner reader("R");
    ByteReader in(all.data(), all.size());
    PropertyError error;
    ASSERT_TRUE(reader.ReadData(in, error, false));
    EXPECT_EQ(in.GetPosition(), Write(parent).size());
    EXPECT_EQ(reader.GetName().str(), "P");
}

TEST(OwnerRecord, NoGroupsOrANameReadElsewhere)
{
    ScalarOwner owner("Kept");
    owner.count = 3;
    // A group count of zero makes a complete record: the name is taken over and the properties
    // keep their values.
    const Bytes noGroups = Record().Str("New").U16(0).bytes;
    ByteReader in(noGroups.data(), noGroups.size());
    PropertyError error;
    EXPECT_TRUE(owner.ReadData(in, error, false));
    EXPECT_EQ(owner.GetName().str(), "New");
    EXPECT_EQ(owner.count, 3);

    // With the name already read the record starts at the group count.
    const Bytes body = Record().U16(1).Str("Look").U16(1).Str("Count").Raw({9, 0, 0, 0}).bytes;
    ByteReader in2(body.data(), body.size());
    // Passing true says that the name was consumed already. With false, the first four bytes, 01
    // 00 04 00, would be taken for a name length.
    EXPECT_TRUE(owner.ReadData(in2, error, true));
    EXPECT_EQ(owner.GetName().str(), "New");
    EXPECT_EQ(owner.count, 9);
}

TEST(OwnerRecord, UnknownGroupsAndPropertiesAreNamedInTheMessage)
{
    struct Case
    {
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {Record().Str("E").U16(1).Str("Nope").U16(0).bytes,
         "Error reading property data. Group 'Nope' is unknown in property owner 'E'."},
        {Record().Str("E").U16(1).Str("Look").U16(1).Str("Gone").bytes,
         "Error reading property data. Property 'Gone' not found in group 'Look' on property "
         "owner 'E'."},
        // A property of another group is not found in this one.
        {Record().Str("E").U16(1).Str("Look").U16(1).Str("File").bytes,
         "Error reading property data. Property 'File' not found in group 'Look' on property "
         "owner 'E'."},
        // Names from data are arguments, never the format.
        {Record().Str("%s%n%d").U16(1).Str("%n%s").U16(0).bytes,
         "Error reading property data. Group '%n%s' is unknown in property owner '%s%n%d'."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        ScalarOwner owner("Before");
        ByteReader in(c.bytes.data(), c.bytes.size());
        PropertyError error;
        EXPECT_FALSE(owner.ReadData(in, error, false));
        EXPECT_TRUE(error.failed);
        EXPECT_EQ(error.message.str(), c.message);
    }
}

TEST(OwnerRecord, ATruncatedRecordFailsCleanlyWhereverItIsCut)
{
    ScalarOwner source("E");
    Fill(source);
    const Expected e = ExpectedRecord();
    ASSERT_EQ(Write(source), e.bytes);

    // Cuts 0 and 3 fall in the length of the name. At 5 the name is complete and already applied,
    // so the message says E. At onValue the property name On is whole but its value byte is gone;
    // labelValue + 2 halves a length; texRelative + 4 leaves a length of 9 with no characters
    // behind it.
    const std::map<size_t, std::string> named = {
        {0, "Unable to read property owner name for 'Before'."},
        {3, "Unable to read property owner name for 'Before'."},
        {5, "Unable to read data for property owner 'E'."},
        {e.onValue, "Failed to read property data for property 'On'."},
        {e.labelValue + 2, "Unable to read property value for property 'Label'."},
        {e.secondGroupName + 1, "Unable to read data for property owner 'E'."},
        {e.texRelative + 4, "Unable to read property value for property 'Tex'."},
    };
    // Each length from 0 to 172 must fail, even where the cut falls exactly between two properties
    // or groups.
    for (size_t cut = 0; cut < e.bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        ScalarOwner target("Before");
        target.tex.SetAbsolute("/keep.tga", false);
        // Only the bytes before the cut exist: ASan catches any read past them.
        Bytes prefix(e.bytes.begin(), e.bytes.begin() + cut);
        ByteReader in(prefix.data(), prefix.size());
        PropertyError error;
        EXPECT_FALSE(target.ReadData(in, error, false));
        EXPECT_TRUE(error.failed);
        EXPECT_FALSE(error.message.IsEmpty());
        if (auto it = named.find(cut); it != named.end())
        {
            EXPECT_EQ(error.message.str(), it->second);
        }
        if (cut == e.texRelative + 4)
        {
            // What came before stays read; the half-read value is untouched.
            EXPECT_EQ(target.file.str(), "a.tga");
            EXPECT_EQ(target.tex.GetAbsolute().str(), "/keep.tga");
        }
    }
}

TEST(OwnerRecord, AFixedBufferTooSmallFailsWithTheWritersMessage)
{
    ScalarOwner owner("E");
    Fill(owner);
    const Expected e = ExpectedRecord();

    // Keys are buffer sizes. Size 5 holds the name alone; 8 adds the group count and one byte of
    // the next name's length. At onValue - 1 the last letter of On does not fit, while at onValue
    // only its value does not, which gives a different message.
    const std::map<size_t, std::string> named = {
        {0, "Unable to write property owner name for 'E'."},
        {5, "Unable to write data for property owner 'E'."},
        {8, "Unable to write data for property owner 'E'."},
        {e.onValue - 1, "Unable to write property name for property 'On'."},
        {e.onValue, "Failed to write property data for property 'On'."},
        {e.labelValue + 3, "Unable to write property value for property 'Label'."},
        {e.texRelative, "Unable to write property value for property 'Tex'."},
    };
    for (size_t size = 0; size < e.bytes.size(); ++size)
    {
        SCOPED_TRACE(size);
        Bytes buffer(size);
        ByteWriter out(buffer.data(), buffer.size());
        PropertyError error;
        EXPECT_FALSE(owner.WriteData(out, error, false));
        EXPECT_TRUE(error.failed);
        EXPECT_LE(out.GetPosition(), size);
        if (auto it = named.find(size); it != named.end())
        {
            EXPECT_EQ(error.message.str(), it->second);
        }
    }

    // The limit from the other side: a buffer of exactly the record's size is enough.
    Bytes exact(e.bytes.size());
    ByteWriter out(exact.data(), exact.size());
    PropertyError error;
    EXPECT_TRUE(owner.WriteData(out, error, false));
    EXPECT_EQ(exact, e.bytes);
}

TEST(PropertyStream, AValueRestoredFromItsOwnBytesLikeUndoDoes)
{
    // Undo sizes a buffer by GetDataSize, writes at 0 and later reads back.
    ScalarOwner owner("E");
    Fill(owner);
    for (const PropertyGroup* group : owner.GetGroups())
        for (Property* p : group->GetProperties())
        {
            SCOPED_TRACE(p->GetName().str());
            // Sized exactly, so one byte more from WriteData would fail the write and one byte
            // fewer would fail the position check.
            std::vector<uint8_t> saved(p->GetDataSize());
            ByteWriter out(saved.data(), saved.size());
            PropertyError error;
            ASSERT_TRUE(p->WriteData(out, error));
            ASSERT_EQ(out.GetPosition(), saved.size());

            // A separate owner with other values, so equality has to come from the bytes. Name is
            // among the properties and turns Other into E.
            ScalarOwner other("Other");
            Property* q = other.FindProperty(p->GetName());
            ASSERT_NE(q, nullptr);
            ByteReader in(saved.data(), saved.size());
            ASSERT_TRUE(q->ReadData(in, error));
            EXPECT_TRUE(q->IsEqual(p));
            EXPECT_TRUE(in.IsAtEnd());
        }
}

TEST(PropertyStream, APropertyWithoutAValueFailsToStream)
{
    struct Case
    {
        Property* property;
        const char* write;
        const char* read;
    };
    // These properties have no storage behind them. The bool and float fail with the "property
    // data" wording, the two string types with "property value".
    PropertyBool b("B", nullptr, 0);
    PropertyFloat f("F", nullptr, 0);
    PropertyCString s("S", nullptr, 0);
    PropertyRelativeFileName r("R", nullptr, 0);
    const Case cases[] = {
        {&b, "Failed to write property data for property 'B'.",
         "Failed to read property data for property 'B'."},
        {&f, "Failed to write property data for property 'F'.",
         "Failed to read property data for property 'F'."},
        {&s, "Unable to write property value for property 'S'.",
         "Unable to read property value for property 'S'."},
        {&r, "Unable to write property value for property 'R'.",
         "Unable to read property value for property 'R'."},
    };
    // Sixteen zero bytes cover the longest value here, two empty counted strings of 4 bytes each,
    // so a failed read is due to the missing storage and not to short input.
    const uint8_t bytes[16] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.write);
        ByteWriter out;
        // One record serves the write and the read, so the read's message has to replace the
        // write's.
        PropertyError error;
        EXPECT_FALSE(c.property->WriteData(out, error));
        EXPECT_EQ(error.message.str(), c.write);
        EXPECT_EQ(error.property, c.property);
        ByteReader in(bytes, sizeof bytes);
        EXPECT_FALSE(c.property->ReadData(in, error));
        EXPECT_EQ(error.message.str(), c.read);
        EXPECT_FALSE(c.property->SetData(bytes, &error));
    }
}

} // namespace
