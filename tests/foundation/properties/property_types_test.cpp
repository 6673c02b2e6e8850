/*
 * Checks property types through two routes: looked up by name in a ScalarOwner, or built directly
 * over a local variable so that limits and texts can be chosen per test. Most tests walk a table
 * of cases and name the failing row with a scoped trace. The later tests exercise the relative
 * file name value by itself. It keeps a base folder, an absolute path and a relative path, and its
 * setters take a flag that says whether the dependent path is worked out again, so the base has to
 * be set before a path that relies on it.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "tests/foundation/properties/property_test_support.h"
#include "tests/support/temp_folder.h"

using namespace PLib;
using PropertyTest::ScalarOwner;

namespace
{

TEST(ScalarTypes, TypeIdsAndTypeNames)
{
    ScalarOwner owner("E");
    struct Case
    {
        const char* property;
        PropertyTypeId id;
        const char* typeName;
    };
    const Case cases[] = {
        {"On", 1, "bool"},   {"File", 2, "FileName"}, {"Size", 3, "float"},
        {"Count", 4, "int"}, {"Label", 5, "CString"}, {"Name", 5, "CString"},
        {"Mode", 7, "Enum"}, {"Mask", 8, "BitFlag"},  {"Tex", 9, "RelativeFileName"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        const Property* p = owner.FindProperty(c.property);
        // A fatal check, because the next lines go through the pointer; a misspelt property name
        // ends the test here instead of crashing it.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTypeId(), c.id);
        EXPECT_EQ(p->GetTypeName().str(), c.typeName);
    }
}

TEST(ScalarTypes, ResetSetsEachTypesDefault)
{
    ScalarOwner owner("E");
    // The fields get values other than their defaults first, so a Reset that did nothing would be
    // caught below.
    owner.on = true;
    owner.size = 3.0f;
    owner.count = 4;
    owner.label = "x";
    owner.mode = 1;
    owner.mask = 7;
    owner.file = "f";
    // The base comes before the absolute path because the true flag derives the relative path from
    // it: /b/doc gives the base /b, and /b/t.tga then becomes ./t.tga. All three paths are filled
    // before the reset.
    owner.tex.SetBaseFromFile("/b/doc", false);
    owner.tex.SetAbsolute("/b/t.tga", true);
    // Goes through the groups rather than a list of names, so the reset uses the same properties
    // the owner exposes. The name property is left out.
    for (const PropertyGroup* group : owner.GetGroups())
        for (Property* p : group->GetProperties())
            if (p != owner.GetNameProperty())
                p->Reset();
    EXPECT_FALSE(owner.on);
    EXPECT_EQ(owner.size, 0.0f);
    EXPECT_EQ(owner.count, 0);
    EXPECT_TRUE(owner.label.IsEmpty());
    EXPECT_EQ(owner.mode, 0u);
    EXPECT_EQ(owner.mask, 0u);
    EXPECT_TRUE(owner.file.IsEmpty());
    EXPECT_EQ(owner.tex, RelativeFileName());
}

TEST(ScalarTypes, EqualityNeedsTheSameTypeIdAndValue)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    a.label = b.label = "Smoke";
    a.file = "Smoke";
    a.tex.SetAbsolute("/x/a.tga", false);
    b.tex.SetAbsolute("/x/a.tga", false);
    a.tex.SetRelative("./a.tga", false); // only the absolute paths count
    b.tex.SetRelative("../x/a.tga", false);
    b.count = 1;

    struct Case
    {
        const char* mine;
        const char* theirs;
        bool equal;
    };
    // Mode and Mask were left untouched in both owners; the pair is unequal because their type ids
    // are 7 and 8, whatever they hold.
    const Case cases[] = {
        {"On", "On", true},       {"Count", "Count", false}, {"Label", "Label", true},
        {"Label", "File", false}, // same text, another type id
        {"Tex", "Tex", true},     {"Name", "Name", false},   {"Mode", "Mask", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mine) + " / " + c.theirs);
        EXPECT_EQ(a.FindProperty(c.mine)->IsEqual(b.FindProperty(c.theirs)), c.equal);
    }
    // A null operand counts as unequal and is not dereferenced.
    EXPECT_FALSE(a.FindProperty("On")->IsEqual(nullptr));
    b.label = "smoke"; // case-sensitive
    EXPECT_FALSE(a.FindProperty("Label")->IsEqual(b.FindProperty("Label")));
}

TEST(ScalarTypes, FloatRangeIncludesBothEnds)
{
    float value = 1.0f;
    PropertyFloat rate("Rate", &value, 0, 0.001f, 10000.0f);
    // The smallest float above the limit. Floats near 10000 are 2^-10 apart, so this is
    // 10000.0009765625, which the message prints as 10000.000977.
    const float above = std::nextafter(10000.0f, 20000.0f);
    struct Case
    {
        float proposed;
        const char* message; // null: accepted
    };
    // NaN compares false with both limits, so a check that merely asks "below or above?" would let
    // it through. The last row pins that it is refused.
    const Case cases[] = {
        {0.001f, nullptr},
        {10000.0f, nullptr},
        {above, "Value '10000.000977' out of range (0.001000, 10000.000000]."},
        {0.0f, "Value '0.000000' out of range (0.001000, 10000.000000]."},
        {std::numeric_limits<float>::quiet_NaN(),
         "Value 'nan' out of range (0.001000, 10000.000000]."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.proposed);
        PropertyError error;
        EXPECT_EQ(rate.ValidateChange(&value, &c.proposed, &error), c.message == nullptr);
        EXPECT_EQ(error.message.str(), c.message ? c.message : "");
        // Refusing without a record records nothing and does not crash.
        EXPECT_EQ(rate.ValidateChange(&value, &c.proposed, nullptr), c.message == nullptr);
    }
}

TEST(ScalarTypes, IntRangeIncludesBothEndsAndAnEmptyRangeAcceptsAll)
{
    int32_t value = 0;
    struct Case
    {
        int32_t minimum, maximum, proposed;
        const char* message;
    };
    // Equal limits mean no limit: with 0 and 0 both extremes of int32_t pass, although neither
    // lies between them.
    const Case cases[] = {
        {-5, 5, -5, nullptr},
        {-5, 5, 5, nullptr},
        {-5, 5, 6, "Value '6' out of range (-5, 5]."},
        {-5, 5, -6, "Value '-6' out of range (-5, 5]."},
        {0, 0, std::numeric_limits<int32_t>::min(), nullptr},
        {0, 0, std::numeric_limits<int32_t>::max(), nullptr},
        {7, 3, 100, nullptr}, // maximum below minimum: no range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.proposed);
        // Built anew for each row because the limits are constructor arguments.
        PropertyInt count("Count", &value, 0, c.minimum, c.maximum);
        PropertyError error;
        EXPECT_EQ(count.ValidateChange(&value, &c.proposed, &error), c.message == nullptr);
        EXPECT_EQ(error.message.str(), c.message ? c.message : "");
    }
}

TEST(ScalarTypes, EnumerationsAndBitFlagsDescribeTheirTables)
{
    ScalarOwner owner("E");
    // The casts are unchecked. They hold because Mode and Mask have the type ids of the
    // enumeration and the bit flag, as the first test requires.
    const auto* mode = static_cast<const PropertyEnum*>(owner.FindProperty("Mode"));
    const auto* mask = static_cast<const PropertyBitFlag*>(owner.FindProperty("Mask"));
    EXPECT_EQ(mode->GetEntryCount(), 3);
    EXPECT_STREQ(mode->GetEntryName(1), "Loop");
    // Three entries have indices 0 to 2, so 3 is the first one past the end; it and -1 give null.
    EXPECT_EQ(mode->GetEntryName(3), nullptr);
    EXPECT_EQ(mode->GetEntryName(-1), nullptr);
    EXPECT_EQ(mask->GetEntryValue(2), 4u);
    // The reverse lookup, from value to index. Value 2 sits at index 1, while 3, the bits 1 and 2
    // together, is no entry of its own and gives -1.
    EXPECT_EQ(mask->FindEntry(2), 1);
    EXPECT_EQ(mask->FindEntry(3), -1);
    // Values outside the table are accepted.
    const uint32_t odd = 99;
    EXPECT_TRUE(owner.FindProperty("Mode")->SetValue(&odd, nullptr));
    EXPECT_EQ(owner.mode, 99u);
}

TEST(ScalarTypes, BoolTextsAndFileFilters)
{
    ScalarOwner owner("E");
    bool flag = false;
    // One property is given its own texts and the other is taken as ScalarOwner sets it up, so
    // both sources of the texts are covered.
    PropertyBool named("Loop", &flag, 0, "Yes", "No");
    const auto* plain = static_cast<const PropertyBool*>(owner.FindProperty("On"));
    EXPECT_EQ(plain->GetTrueText().str(), "true");
    EXPECT_EQ(plain->GetFalseText().str(), "false");
    EXPECT_EQ(named.GetTrueText().str(), "Yes");
    EXPECT_EQ(named.GetFalseText().str(), "No");
    EXPECT_EQ(static_cast<const PropertyFileName*>(owner.FindProperty("File"))->GetFilter().str(),
              "TGA files (*.tga)|*.tga||");
}

TEST(RelativeFileNameValue, RecomputesTheOtherForm)
{
    struct Case
    {
        const char* documentFile;
        const char* absolute;
        const char* relative;
    };
    // The base is the document's folder. For /proj/scenes/a.flarion the texture lies outside it,
    // so the path climbs one level: ../tex/smoke.tga. The third row mixes backslashes and slashes
    // and must still find the common folder.
    const Case cases[] = {
        {"/proj/scene.flarion", "/proj/tex/smoke.tga", "./tex/smoke.tga"},
        {"/proj/scenes/a.flarion", "/proj/tex/smoke.tga", "../tex/smoke.tga"},
        {"C:\\proj\\scene.flarion", "C:/proj/tex/a.tga", "./tex/a.tga"},
        // No relative form: the absolute path stands in for it.
        {"", "/proj/tex/smoke.tga", "/proj/tex/smoke.tga"},
        {"rel/scene.flarion", "/abs/a.tga", "/abs/a.tga"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.absolute);
        RelativeFileName name;
        name.SetBaseFromFile(c.documentFile, false);
        name.SetAbsolute(c.absolute, true);
        EXPECT_EQ(name.GetRelative().str(), c.relative);
    }

    RelativeFileName moved;
    moved.SetBaseFromFile("/new/place/scene.flarion", false);
    moved.SetAbsolute("/old/tex/a.tga", false);
    // Here the relative path drives: ./tex/a.tga is resolved against /new/place and replaces the
    // stale absolute path under /old.
    moved.SetRelative("./tex/a.tga", true);
    EXPECT_EQ(moved.GetAbsolute().str(), "/new/place/tex/a.tga");
    EXPECT_EQ(moved.GetBase().str(), "/new/place");

    // A new base recomputes the relative path only when asked.
    moved.SetBaseFromFile("/new/doc.flarion", false);
    EXPECT_EQ(moved.GetRelative().str(), "./tex/a.tga");
    // The recomputation starts from the absolute path, /new/place/tex/a.tga, and not from the old
    // relative one; seen from /new that is ./place/tex/a.tga.
    moved.SetBaseFromFile("/new/doc.flarion", true);
    EXPECT_EQ(moved.GetRelative().str(), "./place/tex/a.tga");
}

TEST(RelativeFileNameValue, LongPathsAreNotCut)
{
    std::string folder = "/";
    // Each pass adds 22 characters, so the loop ends at 617, well beyond the 260 of the Windows
    // MAX_PATH.
    while (folder.size() < 600)
        folder += "very-long-folder-name/";
    RelativeFileName name;
    name.SetBaseFromFile(CString(folder + "scene.flarion"), false);
    EXPECT_EQ(name.GetBase().str(), folder.substr(0, folder.size() - 1));
    name.SetAbsolute(CString(folder + "tex/a.tga"), true);
    EXPECT_EQ(name.GetRelative().str(), "./tex/a.tga");
}

TEST(RelativeFileNameValue, ExistsMeansARegularFile)
{
    const TestSupport::TempFolder dir;
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before it is looked for.
    std::ofstream(dir / "a.tga") << "x";

    RelativeFileName name;
    name.SetAbsolute(CString((dir / "a.tga").string()), false);
    EXPECT_TRUE(name.FileExists());
    name.SetAbsolute(CString(dir.Path().string()), false);
    EXPECT_FALSE(name.FileExists()); // a folder is not a file
    name.SetAbsolute(CString((dir / "missing.tga").string()), false);
    EXPECT_FALSE(name.FileExists());
}

TEST(RelativeFileNameValue, SetDataCopiesAllThreePaths)
{
    RelativeFileName value;
    PropertyRelativeFileName property("Tex", &value, 0);
    RelativeFileName other;
    // Base first again, so that SetAbsolute can derive ./t.tga and the source has three filled
    // paths to hand over.
    other.SetBaseFromFile("/b/doc.flarion", false);
    other.SetAbsolute("/b/t.tga", true);
    EXPECT_TRUE(property.SetValue(&other, nullptr));
    EXPECT_EQ(value, other);
    value.Clear();
    EXPECT_EQ(value, RelativeFileName());
}

} // namespace
