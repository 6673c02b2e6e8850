/*
 * Checks that loading restores what the writers wrote and how loaders treat entries that are
 * malformed, out of range or meant for another type. Round trips go through CopyThroughText, once
 * under a locale with a decimal comma; single entries go through LoadValue, which wraps them in a
 * Property block. What Load returns and whether the property changed are separate results, since a
 * well-formed value can still be turned down by the property itself.
 */
#include <climits>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "tests/foundation/properties/property_test_support.h"
#include "tests/persistence/document/property_io_support.h"
#include "tests/support/comma_locale.h"

namespace
{

using namespace PropertyIoTest;

// Every property of `from`, written by its writer and loaded by its loader
// into the same property of `to`.
void CopyThroughText(const AllTypesOwner& from, AllTypesOwner& to, const CString& document)
{
    const Flarion::ABCPropertyWriterFactory writers;
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const PLib::PropertyGroup* group : from.GetGroups())
        for (const PLib::Property* property : group->GetProperties())
        {
            if (property == from.GetNameProperty())
                continue;
            const WriteResult written = WriteValue(writers, *property, document);
            // ASSERT leaves only this helper; the calling test goes on with its own checks.
            ASSERT_TRUE(written.ok) << property->GetName().str();
            PLib::Property& target = to.Get(property->GetName());
            EXPECT_TRUE(LoadValue(loaders, target, written.text, document))
                << property->GetName().str() << ":\n"
                << written.text;
            EXPECT_TRUE(target.IsEqual(property)) << property->GetName().str() << ":\n"
                                                  << written.text;
        }
}

TEST(PropertyLoadingTest, EveryTypeRoundTripsWhateverTheLocale)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "the build's de_DE.UTF-8 test locale is missing";
    char local[16];
    // Proves that the locale really changes number formatting. Without this the round trip could
    // pass with a plain decimal point and show nothing.
    std::snprintf(local, sizeof local, "%.1f", 0.5);
    ASSERT_STREQ(local, "0,5");

    AllTypesOwner from("From");
    SetSampleValues(from);
    AllTypesOwner to("To");
    CopyThroughText(from, to, "/data/fx/doc.flarion");
    EXPECT_EQ(to.size, -2.25f);
    EXPECT_EQ(to.texture.GetRelative(), "./tex/smoke.tga");
    const auto& loadedRate = static_cast<const PLib::PropertyKeyFrameBase&>(to.Get("Rate"));
    EXPECT_EQ(loadedRate.GetXScale(), 2.0f);
    EXPECT_EQ(loadedRate.GetYScaleMin(), -4.0f);
    EXPECT_EQ(loadedRate.GetYScaleMax(), 8.5f);
    EXPECT_FALSE(loadedRate.IsYAutoScale());
}

struct LoadCase
{
    const char* property;
    const char* content;
    // True means that an entry with the right tag was read, not that the property took it: Limited
    // returns true for 11 and keeps 3.
    bool loaded;
    std::function<void(const AllTypesOwner&)> check;
};

// Loaded values and refusals. Every owner starts from the values below, so
// "unchanged" checks show that a refused entry left the property alone.
TEST(PropertyLoadingTest, ReadsAndRefusesEntries)
{
    // For the float rows. Reading stops at the first character that does not fit, so 2,5 gives 2
    // and abc gives 0. A value that is not finite is refused, as is 1e39, which is beyond the
    // float range of about 3.4e38. An entry with another tag before the float is skipped.
    const auto sizeIs = [](float v)
    {
        return [v](const AllTypesOwner& o)
        {
            EXPECT_EQ(o.size, v);
        };
    };
    // For the int rows. Numbers beyond the range stop at INT_MAX or INT_MIN, and only decimal
    // digits count, so 0x10 ends at the x and gives 0.
    const auto countIs = [](int v)
    {
        return [v](const AllTypesOwner& o)
        {
            EXPECT_EQ(o.count, v);
        };
    };
    // For the bool rows. Only the word true, in upper or lower case, gives true; 1, yes and a true
    // with a trailing space load as false without an error.
    const auto onIs = [](bool v)
    {
        return [v](const AllTypesOwner& o)
        {
            EXPECT_EQ(o.on, v);
        };
    };
    const LoadCase cases[] = {
        {"On", "bool \"TRUE\"", true, onIs(true)},
        {"On", "bool \"True\"", true, onIs(true)},
        {"On", "bool \"1\"", true, onIs(false)},
        {"On", "bool yes", true, onIs(false)},
        {"On", "bool \"true \"", true, onIs(false)},
        {"On", "int 1", false, onIs(true)},
        {"Size", "float 0.25", true, sizeIs(0.25f)},
        {"Size", "float 2,5", true, sizeIs(2.0f)},
        {"Size", "float abc", true, sizeIs(0.0f)},
        {"Size", "float nan", false, sizeIs(3.0f)},
        {"Size", "float -nan", false, sizeIs(3.0f)},
        {"Size", "float inf", false, sizeIs(3.0f)},
        {"Size", "float -infinity", false, sizeIs(3.0f)},
        {"Size", "float 1e39", false, sizeIs(3.0f)},
        {"Size", "float", false, sizeIs(3.0f)},
        {"Size", "", false, sizeIs(3.0f)},
        {"Size", "other 1\nfloat 4", true, sizeIs(4.0f)},
        {"Limited", "float 11", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.limited, 3.0f);
         }},
        {"Limited", "float 10", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.limited, 10.0f);
         }},
        {"Count", "int -17", true, countIs(-17)},
        {"Count", "int 99999999999", true, countIs(INT_MAX)},
        {"Count", "int -99999999999", true, countIs(INT_MIN)},
        {"Count", "int 0x10", true, countIs(0)},
        {"Count", "float 5", false, countIs(3)},
        {"Mode", "Enum 1", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.mode, 1u);
         }},
        {"Mode", "Enum 99", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.mode, 99u);
         }},
        {"Mask", "BitFlag -1", true,
         [](const AllTypesOwner& o)
         {
             // The signed -1 becomes 4294967295, all 32 bits set. This is the counterpart of the
             // writer, which puts large masks out as negative numbers.
             EXPECT_EQ(o.mask, 0xFFFFFFFFu);
         }},
        {"Mask", "int 5", false,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.mask, 3u);
         }},
        {"Label", "string \"a \"b\" c", true,
         [](const AllTypesOwner& o)
         {
             // The text ends at the second quote and the rest of the line is dropped, so a text
             // with quotes would not survive being saved and loaded.
             EXPECT_EQ(o.label, "a ");
         }},
        {"Label", "string unquoted rest", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.label, "unquoted rest");
         }},
        {"Label", "string \"\"", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.label, "");
         }},
        {"Label", "FileName \"x\"", false,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.label, "old");
         }},
        {"File", "FileName \"/a b/c.tga\"", true,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.file, "/a b/c.tga");
         }},
        {"File", "string \"x\"", false,
         [](const AllTypesOwner& o)
         {
             EXPECT_EQ(o.file, "old");
         }},
    };
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (const LoadCase& c : cases)
    {
        AllTypesOwner owner;
        owner.on = true;
        owner.size = 3.0f;
        owner.limited = 3.0f;
        owner.count = 3;
        owner.mode = 3;
        owner.mask = 3;
        owner.label = "old";
        owner.file = "old";
        EXPECT_EQ(LoadValue(loaders, owner.Get(c.property), c.content), c.loaded)
            << c.property << ": " << c.content;
        // The checks see only the owner, so the trace adds the property and the entry to their
        // failure messages.
        SCOPED_TRACE(std::string(c.property) + ": " + c.content);
        c.check(owner);
    }
}

// Texts and paths of any length come back whole.
TEST(PropertyLoadingTest, LongTextsAreNotCut)
{
    AllTypesOwner from;
    // The marker at the end makes 5003 characters and would be lost first if the text were cut.
    from.label = CString(std::string(5000, 'x') + "end");
    from.file = CString("/" + std::string(1000, 'd') + "/file.tga");
    from.texture.SetAbsolute(CString("/" + std::string(600, 'p') + "/tex.tga"), false);
    AllTypesOwner to;
    CopyThroughText(from, to, "/doc.flarion");
    EXPECT_EQ(to.label.GetLength(), 5003);
    EXPECT_EQ(to.file, from.file);
    EXPECT_EQ(to.texture.GetAbsolute(), from.texture.GetAbsolute());
}

// Loaded values go through the change pipeline like an edit: validated, with
// begin-change and changed; a refused value sends neither.
TEST(PropertyLoadingTest, LoadedValuesGoThroughTheChangePipeline)
{
    PropertyTest::Log log;
    AllTypesOwner owner;
    PropertyTest::LoggingObserver observer("obs", &log);
    owner.AddObserver(&observer);
    const Flarion::ABCPropertyLoaderFactory loaders;
    EXPECT_TRUE(LoadValue(loaders, owner.Get("Limited"), "float 2"));
    // 20 is above the limit, so the property turns it down before the observer is asked: Load
    // returns true and the log gets no line. The three expected lines all come from the value 2.
    EXPECT_TRUE(LoadValue(loaders, owner.Get("Limited"), "float 20"));
    EXPECT_FALSE(LoadValue(loaders, owner.Get("Limited"), "float nan"));
    EXPECT_EQ(log, (PropertyTest::Log{"obs:validate(Limited)", "obs:begin(Limited)",
                                      "obs:change(Limited)"}));
    // The observer is declared after the owner and destroyed first, so it has to be taken off
    // before the test ends.
    owner.RemoveObserver(&observer);
}

// A loader handed a property of another type leaves it alone.
TEST(PropertyLoadingTest, LoadersRefuseForeignProperties)
{
    AllTypesOwner owner;
    owner.label = "old";
    const Flarion::ABCPropertyLoaderFactory loaders;
    for (Flarion::ABCPropertyLoader* loader : loaders.GetLoaders())
    {
        if (loader->GetTypeId() == PLib::PropertyTypeIds::CString)
            continue;
        // Each loader gets its own tag, so that a refusal comes from the property's type and not
        // from an entry it cannot find.
        const std::string text = std::string("Property\n{\n") + loader->GetTag() + " 1 2 3 4\n}\n";
        ABlockCreator::MemoryInputStream in(text);
        ABlockCreator::Reader reader(&in);
        ASSERT_TRUE(reader.OpenBlock("Property"));
        Flarion::ABCLoad load;
        // LoadValue cannot be used here, as it looks up the loader that fits the property.
        EXPECT_FALSE(loader->Load(reader, owner.Get("Label"), load)) << loader->GetTypeId();
        EXPECT_EQ(owner.label, "old");
    }
}

} // namespace
