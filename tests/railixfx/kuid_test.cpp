/*
 * Follows a KUID through its forms: the bracketed config text, the colon-separated list form, the
 * binary owner record and the document entry. The parsing tests run over tables of texts with
 * their expected results. The later tests share KUIDOwner, which exposes a KUID as a property and
 * can log change notifications. KUIDDocumentTest adds a loader and a writer for that property
 * type, so values can be written to text and read back.
 */
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/property_owner.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "platform/numbers.h"
#include "railixfx/abc_kuid_property_loader.h"
#include "railixfx/abc_kuid_property_writer.h"
#include "railixfx/kuid.h"
#include "railixfx/property_kuid.h"
#include "tests/foundation/properties/property_test_support.h"
#include "tests/persistence/document/property_io_support.h"

namespace
{

// One config text and its outcome. Where valid is false, expected is not used, because the target
// must then keep its old value.
struct KUIDTextCase
{
    const char* text;
    bool valid;
    KUID expected;
};

// Expected values are read off the text by hand.
const KUIDTextCase kConfigForms[] = {
    {"<KUID:123:4567>", true, {123, 4567, 0}},
    {"<KUID:-1:6329:0>", true, {-1, 6329, 0}},
    {"<KUID:123:4567:3>", true, {123, 4567, 3}},
    {"<kuid:123:4567>", true, {123, 4567, 0}},
    {"<Kuid:1:2:3:4:5>", true, {1, 2, 3}},
    {"  <KUID:7:8>\t", true, {7, 8, 0}},
    {"<KUID: 12 :\t34 >", true, {12, 34, 0}},
    {"<KUID::5>", true, {0, 5, 0}},
    {"<KUID:1:2:>", true, {1, 2, 0}},
    {"<KUID:a:b:c>", true, {0, 0, 0}},
    {"<KUID:99999999999:-99999999999:1>", true, {INT_MAX, INT_MIN, 1}},
    {"<KUID:123>", false, {}},
    {"<KUID:123:>", false, {}},
    {"<KUID:>", false, {}},
    {"<KUID:", false, {}},
    {"<KUID2:123:4567>", false, {}},
    {"KUID:123:4567>", false, {}},
    {"<KUID:123:4567", false, {}},
    {"<KUID:123:4567> trailing", false, {}},
    {"", false, {}},
};

TEST(KUIDTest, ConfigTextForms)
{
    for (const KUIDTextCase& c : kConfigForms)
    {
        // Starting from 9:9:9 tells an untouched target from one that was zeroed. "<KUID:123>" has
        // too few parts and must leave 9:9:9, while "<KUID:1:2:>" is accepted and must replace all
        // three numbers with 1:2:0.
        KUID kuid{9, 9, 9};
        EXPECT_EQ(ParseConfigKUID(c.text, kuid), c.valid) << c.text;
        const KUID expected = c.valid ? c.expected : KUID{9, 9, 9};
        EXPECT_EQ(kuid, expected) << c.text;
    }
}

struct KUIDPartsCase
{
    const char* text;
    std::vector<int> parts; // in order, until the text has no more
};

// Expected values are read off the text by hand.
const KUIDPartsCase kPartTexts[] = {
    {"123:4567", {123, 4567}},
    {"1:2:3:4", {1, 2, 3, 4}},
    {":5", {0, 5}},
    {"a:7:", {0, 7}},
    {"9", {9}},
    {"", {}},
};

// Runs both kinds of call on the same texts: a const position, which only moves forward, and a
// writable one, which also puts an end of string at each colon. Both must yield the same number of
// parts.
TEST(KUIDTest, NextPartWalksTheTextAfterThePrefix)
{
    for (const KUIDPartsCase& c : kPartTexts)
    {
        std::string buffer = c.text;
        std::vector<int> read;
        // The position points into buffer, so buffer must stay alive and unchanged during the
        // walk.
        const char* position = buffer.c_str();
        int part = -99;
        while (NextKUIDPart(part, position))
            read.push_back(part);
        EXPECT_EQ(read, c.parts) << c.text;

        // A writable text is cut at each colon, so every part reads as a
        // string of its own.
        std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
        char* writable = text.data();
        std::vector<std::string> pieces;
        // The call moves writable past the part it has read, so start remembers where that part
        // began. For "123:4567" the first call cuts at the colon and start reads "123"; the second
        // reads "4567".
        for (char* start = writable; NextKUIDPart(part, writable); start = writable)
            pieces.emplace_back(start);
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // both vectors.
        ASSERT_EQ(pieces.size(), c.parts.size()) << c.text;
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            EXPECT_EQ(pieces[i].find(':'), std::string::npos) << c.text;
            EXPECT_EQ(Platform::ParseInt(pieces[i]), c.parts[i]) << c.text;
        }
    }
    // A null position counts as the end of the text: the call returns false and leaves part as it
    // was.
    const char* none = nullptr;
    int part = 5;
    EXPECT_FALSE(NextKUIDPart(part, none));
    EXPECT_EQ(part, 5);
}

TEST(KUIDTest, PropertyListForm)
{
    EXPECT_EQ(FormatKUID(KUID{}).str(), "0:0:0");
    EXPECT_EQ(FormatKUID(KUID{-1, 6329, 0}).str(), "-1:6329:0");
    EXPECT_EQ(FormatKUID(KUID{INT_MIN, INT_MAX, 3}).str(), "-2147483648:2147483647:3");
}

// An owner whose property works directly on the kuid member, so tests can set the value behind the
// property's back or read it after a load. The log is optional and is not owned; it must outlive
// the owner.
class KUIDOwner : public PLib::PropertyOwner
{
public:
    explicit KUIDOwner(PropertyTest::Log* log = nullptr) : PropertyOwner("Owner"), log_(log)
    {
        property = new PropertyKUID("Custom material KUID", &kuid, 0);
        AddProperty(property, "Material");
    }
    void OnChange(const PLib::Property& p) override
    {
        if (log_)
            log_->push_back("change " + p.GetName().str());
    }

    KUID kuid;
    PropertyKUID* property = nullptr;

private:
    PropertyTest::Log* log_;
};

TEST(PropertyKUIDTest, TypeValueAndEquality)
{
    KUIDOwner a;
    KUIDOwner b;
    EXPECT_EQ(a.property->GetTypeId(), 1010);
    EXPECT_EQ(a.property->GetTypeName().str(), "KUID");
    EXPECT_EQ(a.property->GetDataSize(), 12u);
    EXPECT_EQ(a.kuid, KUID{});

    a.kuid = {1, 2, 3};
    b.kuid = {1, 2, 3};
    EXPECT_TRUE(a.property->IsEqual(b.property));
    // Changes one number at a time, so a comparison that forgets one of the three is caught.
    for (KUID other : {KUID{0, 2, 3}, KUID{1, 0, 3}, KUID{1, 2, 0}})
    {
        b.kuid = other;
        EXPECT_FALSE(a.property->IsEqual(b.property));
    }
    EXPECT_FALSE(a.property->IsEqual(nullptr));

    const KUID typed{-5, 6, 7};
    EXPECT_TRUE(a.property->SetValue(&typed, nullptr)) << "every value is accepted";
    EXPECT_EQ(a.kuid, typed);
    a.property->Reset();
    EXPECT_EQ(a.kuid, KUID{});
}

// Pins the binary layout byte by byte: the owner's name, the number of groups, then for each group
// its name, its property count, and the name and value of each property. The KUID takes twelve raw
// bytes, three 32-bit numbers with the low byte first: 6329 is 0x18B9 and so becomes B9 18 00 00.
TEST(PropertyKUIDTest, OwnerRecordBytes)
{
    KUIDOwner owner;
    owner.kuid = {-1, 6329, 0x01020304};
    PLib::ByteWriter out;
    PLib::PropertyError error;
    ASSERT_TRUE(owner.WriteData(out, error, false));

    PropertyTest::ByteBuilder expected;
    expected.Str("Owner").U16(2);
    expected.Str("(misc)").U16(1).Str("Name").Str("Owner");
    expected.Str("Material").U16(1).Str("Custom material KUID");
    expected.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xB9, 0x18, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01});
    ASSERT_EQ(out.GetPosition(), expected.bytes.size());
    EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), out.GetData()));

    PropertyTest::Log log;
    KUIDOwner copy(&log);
    PLib::ByteReader in(out.GetData(), out.GetPosition());
    ASSERT_TRUE(copy.ReadData(in, error, false));
    EXPECT_EQ(copy.kuid, owner.kuid);
    // Reading reports each property in record order, so the name in "(misc)" comes before the KUID
    // in "Material".
    EXPECT_EQ(log, (PropertyTest::Log{"change Name", "change Custom material KUID"}));

    // A record cut inside the value reads nothing into it.
    KUIDOwner cut;
    // Dropping the last byte leaves eleven of the KUID's twelve. The read must fail as a whole and
    // not fill in the first two numbers.
    PLib::ByteReader shortIn(out.GetData(), out.GetPosition() - 1);
    EXPECT_FALSE(cut.ReadData(shortIn, error, false));
    EXPECT_EQ(cut.kuid, KUID{});
}

// Factories made without the built-in entries, to which just the KUID loader and writer are added.
// The fixture does not delete these two objects; they are handed over to the factories.
class KUIDDocumentTest : public ::testing::Test
{
protected:
    KUIDDocumentTest() : loaders(false), writers(false)
    {
        loaders.AddLoader(new ABCKUIDPropertyLoader());
        writers.AddWriter(new ABCKUIDPropertyWriter());
    }

    Flarion::ABCPropertyLoaderFactory loaders;
    Flarion::ABCPropertyWriterFactory writers;
};

// The loader and the writer must agree on tag and type id. The tag is what the writer puts before
// the numbers and the loader looks for, and the id ties both to PropertyKUID.
TEST_F(KUIDDocumentTest, KeysAndTypeIds)
{
    ABCKUIDPropertyLoader loader;
    ABCKUIDPropertyWriter writer;
    CString tag;
    writer.GetTagName(tag);
    EXPECT_STREQ(loader.GetTag(), "KUID");
    EXPECT_EQ(tag.str(), "KUID");
    EXPECT_EQ(loader.GetTypeId(), 1010);
    EXPECT_EQ(writer.GetTypeId(), 1010);
}

TEST_F(KUIDDocumentTest, WritesTheThreeNumbers)
{
    KUIDOwner owner;
    owner.kuid = {123, 4567, 0};
    EXPECT_EQ(PropertyIoTest::WriteValue(writers, *owner.property).text, "KUID 123 4567 0\n");
    owner.kuid = {-1, INT_MIN, INT_MAX};
    EXPECT_EQ(PropertyIoTest::WriteValue(writers, *owner.property).text,
              "KUID -1 -2147483648 2147483647\n");
}

// Loading must notify the owner once for the whole value, not once for each number.
TEST_F(KUIDDocumentTest, LoadsThroughTheChangePipeline)
{
    PropertyTest::Log log;
    KUIDOwner owner(&log);
    EXPECT_TRUE(PropertyIoTest::LoadValue(loaders, *owner.property, "KUID 123 4567 2"));
    EXPECT_EQ(owner.kuid, (KUID{123, 4567, 2}));
    EXPECT_EQ(log, PropertyTest::Log{"change Custom material KUID"});
}

// "KUID 1 2" lacks its third number. The value must stay 4:5:6, so the loader may not store
// numbers into the property while it is still reading.
TEST_F(KUIDDocumentTest, IncompleteEntriesLeaveTheValue)
{
    for (const char* content : {"", "KUID 1 2", "int 5"})
    {
        KUIDOwner owner;
        owner.kuid = {4, 5, 6};
        EXPECT_FALSE(PropertyIoTest::LoadValue(loaders, *owner.property, content)) << content;
        EXPECT_EQ(owner.kuid, (KUID{4, 5, 6})) << content;
    }
}

TEST_F(KUIDDocumentTest, RoundTripsExtremes)
{
    KUIDOwner source;
    source.kuid = {INT_MIN, -1, INT_MAX};
    const std::string text = PropertyIoTest::WriteValue(writers, *source.property).text;
    // The second owner starts at 0:0:0, so equality at the end can come only from the text.
    KUIDOwner loaded;
    EXPECT_TRUE(PropertyIoTest::LoadValue(loaders, *loaded.property, text));
    EXPECT_EQ(loaded.kuid, source.kuid);
}

} // namespace
