/*
 * Drives RailixMaterial through its properties and checks what follows from each change: the
 * textures, the KUID, the second pass, the visible properties and the messages shown to the user.
 * Setting a property is what makes the material act, so the order of the Set calls is part of each
 * test. Custom materials are read from content folders holding a config file, a description whose
 * "Primary" entry names the image, and the image itself. Message boxes go to a recorder, so a test
 * can tell a quiet success from a reported failure. Two tables cover the accepted spellings and
 * the failures, with a new material and folder for each row.
 */
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/properties.h"
#include "persistence/blocktext/line_limit.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "railixfx/kuid.h"
#include "railixfx/railix_material.h"
#include "tests/railixfx/content_folder.h"

namespace
{

using RailixTest::ContentFolder;

// Names come out group by group in the owner's order, so the tests that compare this list pin the
// order of the properties as well as which are hidden.
std::vector<std::string> VisibleProperties(const PLib::PropertyOwner& owner)
{
    std::vector<std::string> names;
    for (const PLib::PropertyGroup* group : owner.GetGroups())
        for (const PLib::Property* p : group->GetProperties())
            if (!p->IsHidden())
                names.push_back(p->GetName().str());
    return names;
}

// Built-in textures are looked for beside the program, so the expected path follows the folder of
// the test program and not the working directory.
std::string DefaultTexture(const char* file)
{
    return (std::filesystem::path(Platform::ProgramDirectory().str()) / "Textures" / file).string();
}

// The KUID starts at 9:9:9, a value no test expects, so a GetKUID that left its argument alone
// would be noticed.
KUID KUIDOf(const RailixMaterial& material)
{
    KUID kuid{9, 9, 9};
    material.GetKUID(kuid);
    return kuid;
}

class RailixMaterialTest : public ::testing::Test
{
protected:
    // The value goes in as an untyped pointer, so it must point to exactly the type the property
    // holds: bool for the type, uint32_t for the index, RelativeFileName for the file, KUID for
    // the KUID. A missing property fails the test and returns false instead of being dereferenced.
    bool Set(const char* name, const void* value)
    {
        PLib::Property* p = material.FindProperty(name, "Material");
        EXPECT_NE(p, nullptr) << name;
        return p && p->SetValue(value, nullptr);
    }
    void SetCustom(bool custom) { Set("Material type", &custom); }
    void SetIndex(uint32_t index) { Set("Material", &index); }
    void SetFile(const std::string& path)
    {
        // The property takes a RelativeFileName and not a string, so the path is wrapped before
        // its address is handed over.
        PLib::RelativeFileName file;
        file.SetAbsolute(path.c_str(), false);
        Set("Custom material", &file);
    }
    void SetKUID(const KUID& kuid) { Set("Custom material KUID", &kuid); }

    std::string Texture() const { return material.GetTextureName().GetAbsolute().str(); }
    std::string Texture1() const { return material.GetTexture1Name().GetAbsolute().str(); }

    // The order of these members matters. The sink needs the recorder, and the material is made
    // last, so whatever it shows while being constructed is recorded too; on the way out it is
    // destroyed first, with the sink still in place.
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink{messages};
    RailixMaterial material{"Railix Material"};
};

TEST_F(RailixMaterialTest, ANewMaterialIsSteam)
{
    EXPECT_EQ(material.GetName().str(), "Railix Material");
    EXPECT_EQ(VisibleProperties(material),
              (std::vector<std::string>{"Name", "Material type", "Material"}));
    EXPECT_FALSE(material.IsCustom());
    EXPECT_EQ(material.GetMaterialIndex(), 0u);
    EXPECT_EQ(Texture(), DefaultTexture("steam.tga"));
    // The path alone would match even with no file behind it, so the file on disk is checked as
    // well.
    EXPECT_TRUE(std::filesystem::is_regular_file(Texture())) << "the build made the texture";
    EXPECT_EQ(Texture1(), "");
    EXPECT_FALSE(material.GetUseState1());
    // The KUID is already Steam's although no property has been set: the constructor alone leaves
    // the material ready for use.
    EXPECT_EQ(KUIDOf(material), (KUID{-1, 6329, 0}));
    EXPECT_TRUE(messages.Messages().empty());

    // The material's own group comes last, so a document loads it last.
    const PLib::PropertyGroup* last = *material.GetGroups().Last();
    EXPECT_EQ(last->GetName().str(), "Material");
}

TEST_F(RailixMaterialTest, RenderSettings)
{
    EXPECT_EQ(material.GetTypeId(), 7u);
    EXPECT_FALSE(material.GetZWrite());
    EXPECT_TRUE(material.GetAlphaTest());
    EXPECT_TRUE(material.GetAlphaBlend());
    // The enums are compared as plain numbers, so renumbering one fails here even when its names
    // stay the same.
    EXPECT_EQ(static_cast<int>(material.GetSrcBlend()), 5);
    EXPECT_EQ(static_cast<int>(material.GetDstBlend()), 6);
    EXPECT_EQ(static_cast<int>(material.GetCullMode()), 3);
    EXPECT_EQ(static_cast<int>(material.GetZFuncion()), 4);
    EXPECT_EQ(static_cast<int>(material.GetFogMode()), 0);
    EXPECT_EQ(material.GetZBias(), 0);
    EXPECT_FALSE(material.GetLighting());
    EXPECT_TRUE(material.GetPerVertexColour());

    // A plain aggregate, so that a whole stage can be written as nine numbers in this order:
    // colour operation and arguments, alpha operation and arguments, then the mag, min and mip
    // filters.
    struct Stage
    {
        int colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, mag, min, mip;
    };
    // The lambda is called on the spot, which lets the stage be const.
    const auto stage0 = [this]
    {
        return Stage{
            static_cast<int>(material.GetColourOp()),   static_cast<int>(material.GetColourArg1()),
            static_cast<int>(material.GetColourArg2()), static_cast<int>(material.GetAlphaOp()),
            static_cast<int>(material.GetAlphaArg1()),  static_cast<int>(material.GetAlphaArg2()),
            static_cast<int>(material.GetMagFilter()),  static_cast<int>(material.GetMinFilter()),
            static_cast<int>(material.GetMipFilter())};
    }();
    // In the second stage's getters the last 1 is the stage and the digit before it the argument:
    // GetColourArg21 is argument 2 of stage 1.
    const auto stage1 = [this]
    {
        return Stage{static_cast<int>(material.GetColourOp1()),
                     static_cast<int>(material.GetColourArg11()),
                     static_cast<int>(material.GetColourArg21()),
                     static_cast<int>(material.GetAlphaOp1()),
                     static_cast<int>(material.GetAlphaArg11()),
                     static_cast<int>(material.GetAlphaArg21()),
                     static_cast<int>(material.GetMagFilter1()),
                     static_cast<int>(material.GetMinFilter1()),
                     static_cast<int>(material.GetMipFilter1())};
    }();
    // Modulate (4) texture (2) by diffuse (0); the second pass keeps the
    // colour (select arg 1, 2, of current, 1) and modulates the alpha.
    const auto same = [](const Stage& a, const Stage& b)
    {
        return a.colourOp == b.colourOp && a.colourArg1 == b.colourArg1 &&
               a.colourArg2 == b.colourArg2 && a.alphaOp == b.alphaOp &&
               a.alphaArg1 == b.alphaArg1 && a.alphaArg2 == b.alphaArg2 && a.mag == b.mag &&
               a.min == b.min && a.mip == b.mip;
    };
    // The comparison gives one bool for the stage, so a failure here says which stage differs but
    // not which field.
    EXPECT_TRUE(same(stage0, Stage{4, 2, 0, 4, 2, 0, 2, 2, 2}));
    EXPECT_TRUE(same(stage1, Stage{2, 1, 2, 4, 1, 2, 2, 2, 2}));
}

TEST_F(RailixMaterialTest, OwnPropertiesAndTexts)
{
    // The cast gives null both for a missing property and for one of another class, so one check
    // covers both.
    const auto* type =
        dynamic_cast<const PLib::PropertyBool*>(material.FindProperty("Material type"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetTrueText().str(), "custom");
    EXPECT_EQ(type->GetFalseText().str(), "default");
    EXPECT_EQ(type->GetToolTip().str(), "Material type.");
    EXPECT_EQ(type->GetDescription().str(),
              "The type of material, default or custom. Default materials are build in to Railix. "
              "Custom materials require unique KUIDs.");

    const auto* index = dynamic_cast<const PLib::PropertyEnum*>(material.FindProperty("Material"));
    ASSERT_NE(index, nullptr);
    ASSERT_EQ(index->GetEntryCount(), 3);
    const char* names[] = {"Steam", "Smoke", "Spark"};
    // Each entry's value equals its position, which lets the other tests choose a material by its
    // plain index: 1 is Smoke.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(index->GetEntryName(i), names[i]);
        EXPECT_EQ(index->GetEntryValue(i), static_cast<uint32_t>(i));
    }
    EXPECT_EQ(index->GetToolTip().str(), "Material name.");
    EXPECT_EQ(index->GetDescription().str(), "Name of the material.");

    const auto* file = dynamic_cast<const PLib::PropertyRelativeFileName*>(
        material.FindProperty("Custom material"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetTypeName().str(), "RelativeFileName");
    EXPECT_EQ(file->GetTypeId(), 9);
    EXPECT_EQ(file->GetFlags(), 1u);
    // The filter is a run of label and pattern pairs parted by bars and closed by two bars. An
    // entry with several patterns parts them with semicolons.
    EXPECT_EQ(file->GetFilter().str(),
              "Texture config files (Config.txt)|Config.txt|TGA files (*.tga)|*.tga|Material "
              "files(Config.txt;*.tga)|Config.txt;*.tga|All files(*.*)|*.*||");
    EXPECT_EQ(file->GetToolTip().str(), "Cutom material file.");
    EXPECT_EQ(file->GetDescription().str(),
              "File name of the custom material to used. This may refer to a TGA file or to a "
              "config.txt file. KUID is automatically extracted when using a config.txt file. "
              "Selecting a TGA requires manual entry of a KUID.");

    // The KUID property is reached through the base class, so its type is checked by name instead
    // of by a cast.
    const PLib::Property* kuid = material.FindProperty("Custom material KUID");
    ASSERT_NE(kuid, nullptr);
    EXPECT_EQ(kuid->GetTypeName().str(), "KUID");
    EXPECT_EQ(kuid->GetFlags(), 1u);
    EXPECT_EQ(kuid->GetToolTip().str(), "Custom texture KUID.");
    EXPECT_EQ(
        kuid->GetDescription().str(),
        "The custom texture's KUID. Used in game to identify the texture. Railix will fail to "
        "correctly identify the texture if this value is not correct.");
}

TEST_F(RailixMaterialTest, BuiltInMaterials)
{
    struct Row
    {
        uint32_t index;
        const char* file;
        int contentId;
    };
    // The rows run from 2 down to 0 because a new material already stands at 0. Each choice is
    // then a real change, and the last one shows the way back to Steam.
    for (const Row& row :
         {Row{2, "spark.tga", 6339}, Row{1, "smoke.tga", 6330}, Row{0, "steam.tga", 6329}})
    {
        SetIndex(row.index);
        EXPECT_EQ(material.GetMaterialIndex(), row.index);
        EXPECT_EQ(Texture(), DefaultTexture(row.file));
        EXPECT_TRUE(std::filesystem::is_regular_file(Texture())) << row.file;
        EXPECT_EQ(KUIDOf(material), (KUID{-1, row.contentId, 0}));
    }
    // Choosing the entry already chosen applies its texture again.
    material.SetTextureName("elsewhere.tga");
    SetIndex(0);
    EXPECT_EQ(Texture(), DefaultTexture("steam.tga"));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(RailixMaterialTest, AnIndexOutsideTheTableFallsBackToSteam)
{
    // Starting from Spark makes the first fallback visible; from Steam, an index that was simply
    // ignored would look the same.
    SetIndex(2);
    // 3 is the first value past the three entries, 0x7FFFFFFF the largest that is positive as a
    // signed int, and 0xFFFFFFFF would be -1 as a signed int and slip under an upper limit
    // compared that way.
    for (uint32_t bad : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        // Cleared for each value, so that the count of one below belongs to this value alone.
        messages.Clear();
        SetIndex(bad);
        EXPECT_EQ(material.GetMaterialIndex(), 0u) << bad;
        EXPECT_EQ(Texture(), DefaultTexture("steam.tga")) << bad;
        EXPECT_EQ(KUIDOf(material), (KUID{-1, 6329, 0})) << bad;
        ASSERT_EQ(messages.Messages().size(), 1u) << bad;
        EXPECT_EQ(messages.Messages()[0].caption.str(), "Invalid material");
        EXPECT_EQ(messages.Messages()[0].style, Platform::MsgOk | Platform::MsgIconWarning);
        // Only the name of the fallback material is looked for, so the rest of the wording may
        // change.
        EXPECT_NE(messages.Messages()[0].text.str().find("'Steam'"), std::string::npos);
    }
}

TEST_F(RailixMaterialTest, CustomWithoutAFile)
{
    SetCustom(true);
    EXPECT_TRUE(material.IsCustom());
    EXPECT_EQ(VisibleProperties(material),
              (std::vector<std::string>{"Name", "Material type", "Custom material",
                                        "Custom material KUID"}));
    // With no file chosen the material is empty. The built-in texture and KUID must not linger
    // after the switch, or the custom material would pass for Steam.
    EXPECT_EQ(Texture(), "");
    EXPECT_EQ(Texture1(), "");
    EXPECT_FALSE(material.GetUseState1());
    EXPECT_EQ(KUIDOf(material), KUID{});

    // The index was kept while the type was custom, so switching back needs no new choice to bring
    // Steam's texture and KUID back.
    SetCustom(false);
    EXPECT_EQ(VisibleProperties(material),
              (std::vector<std::string>{"Name", "Material type", "Material"}));
    EXPECT_EQ(Texture(), DefaultTexture("steam.tga"));
    EXPECT_EQ(KUIDOf(material), (KUID{-1, 6329, 0}));
}

TEST_F(RailixMaterialTest, AnImageKeepsTheTypedKUID)
{
    ContentFolder folder("Images");
    const std::string image = folder.Write("flame.tga", "image");
    SetCustom(true);
    // The KUID is typed before the file is chosen, so the check below shows that choosing an image
    // does not overwrite it. A config file does replace it, as the glow example shows.
    SetKUID(KUID{5, 6, 7});
    SetFile(image);
    EXPECT_EQ(Texture(), image);
    EXPECT_FALSE(material.GetUseState1());
    EXPECT_EQ(KUIDOf(material), (KUID{5, 6, 7}));
    EXPECT_TRUE(messages.Messages().empty());

    // A file name without a folder is an image too, whatever it is called.
    SetFile("config.txt");
    EXPECT_EQ(Texture(), "config.txt");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(RailixMaterialTest, TheGlowExample)
{
    ContentFolder glow;
    ContentFolder::MakeGlow(glow);
    SetCustom(true);
    SetFile(glow.Path("config.txt"));

    EXPECT_TRUE(messages.Messages().empty());
    // The tag holds two numbers, and the third part of the KUID is then 0.
    EXPECT_EQ(KUIDOf(material), (KUID{123, 4567, 0}));
    EXPECT_EQ(Texture(), glow.Path("glow.tga"));
    EXPECT_EQ(Texture1(), glow.Path("glowmask.tga"));
    EXPECT_TRUE(material.GetUseState1());
    EXPECT_TRUE(material.GetSubBlend());
    // The rate is a quarter turn, π/2, in radians per second. Four updates of 0.25 s therefore add
    // up to 90 degrees.
    EXPECT_NEAR(material.GetSubRate(), 1.5707964f, 1e-6f);

    // A second of updates turns the mask a quarter turn about its centre.
    for (int i = 0; i < 4; ++i)
        material.Update(0.25f);
    const Matrix4& m = material.GetTextureMatrix1();
    const auto map = [&m](float u, float v)
    {
        // The point is a row vector: u times row 0 plus v times row 1 plus the translation in row
        // 2.
        return std::pair<float, float>{u * m(0, 0) + v * m(1, 0) + m(2, 0),
                                       u * m(0, 1) + v * m(1, 1) + m(2, 1)};
    };
    struct Point
    {
        float u, v, turnedU, turnedV;
    };
    // Taken from the centre, an offset (x, y) becomes (-y, x). The corner (0, 0) is at offset
    // (-0.5, -0.5), which turns to (0.5, -0.5) and so lands on (1, 0). The centre itself must stay
    // put.
    for (const Point& p : {Point{0.5f, 0.5f, 0.5f, 0.5f}, Point{1.0f, 0.5f, 0.5f, 1.0f},
                           Point{0.5f, 0.0f, 1.0f, 0.5f}, Point{0.0f, 0.0f, 1.0f, 0.0f}})
    {
        const auto [u, v] = map(p.u, p.v);
        // The angle is summed in steps and goes through float rounding, hence the tolerance.
        EXPECT_NEAR(u, p.turnedU, 1e-5f) << p.u << "," << p.v;
        EXPECT_NEAR(v, p.turnedV, 1e-5f) << p.u << "," << p.v;
    }
    EXPECT_EQ(m(3, 0), m(2, 0)) << "the translation sits in both rows";
    EXPECT_EQ(m(3, 1), m(2, 1));
    EXPECT_EQ(m(2, 2), 1.0f);
    EXPECT_EQ(m(3, 3), 1.0f);

    // Back to a built-in material and to custom again: the file is read again.
    SetCustom(false);
    EXPECT_EQ(KUIDOf(material), (KUID{-1, 6329, 0}));
    EXPECT_EQ(Texture(), DefaultTexture("steam.tga"));
    EXPECT_EQ(material.GetCustomFile().GetAbsolute().str(), glow.Path("config.txt"));
    EXPECT_EQ(material.GetCustomKUID(), (KUID{123, 4567, 0})) << "kept for a later switch";
    // A different KUID is typed while the built-in material is active. Had the switch to custom
    // only brought back the stored values, 1:1:1 would show; 123:4567 can only come from reading
    // the file again.
    SetKUID(KUID{1, 1, 1});
    SetCustom(true);
    EXPECT_EQ(KUIDOf(material), (KUID{123, 4567, 0}));
    EXPECT_EQ(Texture(), glow.Path("glow.tga"));
}

// One folder to write and the KUID expected from it. The label only names the row in a failure's
// trace.
struct ConfigCase
{
    const char* what;
    const char* configName;
    const char* config;
    const char* descriptionName;
    const char* description;
    const char* imageName;
    KUID kuid;
};

// Rows cover letter case, revisions, white space, line ends, similar keys, duplicates and extra
// description lines. In "whole keys" the lines "kind-of", "kuid-table" and "kuid2" must not count
// as "kind" or "kuid", and the tag nested in braces is passed over, so 3:3 is left. A tag without
// a revision gives 0 as the third number.
const ConfigCase kConfigCases[] = {
    {"names in Windows letters",
     "Config.txt",
     "kind texture\nkuid <KUID:123:4567>\n",
     "GLOW.Texture.txt",
     "PRIMARY=glow.tga\n",
     "glow.TGA",
     {123, 4567, 0}},
    {"a revision",
     "CONFIG.TXT",
     "kind \"Texture\"\nkuid <KUID:123:4567:3>\n",
     "Glow.texture.txt",
     "Primary=glow.tga\n",
     "glow.tga",
     {123, 4567, 3}},
    {"tabs, CRLF and a prefix in small letters",
     "config.txt",
     "kind\ttexture\r\nkuid\t\t<kuid:-25:8>\r\n",
     "Glow.texture.txt",
     "Primary=glow.tga\r\n",
     "glow.tga",
     {-25, 8, 0}},
    {"whole keys",
     "config.txt",
     "kind-of thing\nkind texture\nkuid-table\n{\n  kuid <KUID:1:1>\n}\nkuid2 <KUID:2:2>\n"
     "kuid <KUID:3:3>\n",
     "Glow.texture.txt",
     "Primary=glow.tga\n",
     "glow.tga",
     {3, 3, 0}},
    {"the first of two entries",
     "config.txt",
     "kind texture\nkuid <KUID:4:4>\nkuid <KUID:5:5>\n",
     "Glow.texture.txt",
     "Primary=glow.tga\n",
     "glow.tga",
     {4, 4, 0}},
    {"a description with other lines and spaces",
     "config.txt",
     "kind texture\nkuid <KUID:6:7>\n",
     "Glow.texture.txt",
     "Tiling=yes\n  Primary = ./glow.tga  \nAlpha=a.tga\n",
     "glow.tga",
     {6, 7, 0}},
};

TEST_F(RailixMaterialTest, ConfigFileVariants)
{
    for (const ConfigCase& c : kConfigCases)
    {
        SCOPED_TRACE(c.what);
        ContentFolder glow;
        const std::string config = glow.Write(c.configName, c.config);
        glow.Write(c.descriptionName, c.description);
        const std::string image = glow.Write(c.imageName, "image");
        // Each row has its own material, so no texture or KUID of an earlier row can make a later
        // one pass. Its messages still reach the fixture's recorder.
        RailixMaterial fresh("Railix Material");
        PLib::RelativeFileName file;
        file.SetAbsolute(config.c_str(), false);
        bool custom = true;
        // The type is set first, so the material is already custom when the file arrives and
        // setting the file reads it at once.
        fresh.FindProperty("Material type")->SetValue(&custom, nullptr);
        fresh.FindProperty("Custom material")->SetValue(&file, nullptr);
        EXPECT_TRUE(messages.Messages().empty())
            << (messages.Messages().empty() ? "" : messages.Messages()[0].text.str());
        EXPECT_EQ(KUIDOf(fresh), c.kuid);
        // The expected path is the file as written to disk. In the first row the description says
        // glow.tga, the disk has glow.TGA, and the disk's spelling is wanted.
        EXPECT_EQ(fresh.GetTextureName().GetAbsolute().str(), image);
        EXPECT_FALSE(fresh.GetUseState1());
        messages.Clear();
    }
}

TEST_F(RailixMaterialTest, AConfigPathFromAWindowsDocument)
{
    ContentFolder glow;
    ContentFolder::MakeGlow(glow);
    // The path mixes a slash with a backslash and spells the folder and file in other letters than
    // the disk does. It must still lead to the same content, and the textures come back under the
    // folder's real path.
    const std::string windowsPath = glow.Folder().parent_path().string() + "/GLOW\\Config.txt";
    SetCustom(true);
    SetFile(windowsPath);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(KUIDOf(material), (KUID{123, 4567, 0}));
    EXPECT_EQ(Texture(), glow.Path("glow.tga"));
    EXPECT_EQ(Texture1(), glow.Path("glowmask.tga"));
}

TEST_F(RailixMaterialTest, LongLinesReadWhole)
{
    ContentFolder glow;
    // A line longer than any line buffer: its tail must not read as an
    // entry of its own ("kuid <KUID:9:9>" here) nor hide the next line.
    const std::string note = "note " + std::string(ABlockCreator::kMaxLineLength - 5, 'x');
    // "note " is five characters, so the note fills exactly kMaxLineLength and the false tag
    // starts right after it. A reader that cut the line there would take 9:9 as the first KUID;
    // reading it whole leaves 1:2.
    glow.Write("config.txt", "kind texture\n" + note + "kuid <KUID:9:9>\nkuid <KUID:1:2>\n");
    // Description lines of any length, the "Primary" one too.
    const std::string name = std::string(200, 'g') + ".tga";
    // Three long stretches in one description: a 5000-letter value before the entry, 100 spaces
    // between the key and its equals sign, and a file name of 204 characters.
    glow.Write("Glow.texture.txt", "Comment=" + std::string(5000, 'a') + "\nPrimary" +
                                       std::string(100, ' ') + "= " + name + "\n");
    const std::string image = glow.Write(name, "image");
    SetCustom(true);
    SetFile(glow.Path("config.txt"));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(KUIDOf(material), (KUID{1, 2, 0}));
    EXPECT_EQ(Texture(), image);
}

TEST_F(RailixMaterialTest, SubBlendWithoutASecondDescriptionDrawsOnePass)
{
    ContentFolder glow;
    glow.Write("config.txt", "kind texture\nkuid <KUID:123:4567>\nsubblend 1\n");
    glow.Write("Glow.texture.txt", "Primary=glow.tga\n");
    glow.Write("glow.tga", "image");
    SetCustom(true);
    SetFile(glow.Path("config.txt"));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Texture(), glow.Path("glow.tga"));
    EXPECT_EQ(Texture1(), "");
    // The config file asks for a second pass, but without a "_sub" description there is nothing to
    // draw in it. The request is dropped without a message, whereas a missing primary image is
    // reported as a failure.
    EXPECT_FALSE(material.GetUseState1());
    EXPECT_FALSE(material.GetSubBlend());
    EXPECT_EQ(material.GetSubRate(), 0.0f);
}

// The content-folder lookups a derived material may call on its own.
class ContentLookup : public RailixMaterial
{
public:
    using RailixMaterial::FindPrimary;
    using RailixMaterial::FindTextures;
    using RailixMaterial::RailixMaterial;
};

TEST_F(RailixMaterialTest, TheContentFolderLookupsOfADerivedMaterial)
{
    ContentFolder glow;
    ContentFolder::MakeGlow(glow);
    ContentLookup lookup("Lookup");
    const CString config(glow.Path("config.txt").c_str());
    CString texture;
    // Filled beforehand so that the empty string expected below proves the lookup cleared it.
    CString second = "unchanged";

    // A material that asks for no second pass looks only for the primary
    // image.
    EXPECT_TRUE(lookup.FindTextures(config, texture, second));
    EXPECT_EQ(texture.str(), glow.Path("glow.tga"));
    EXPECT_EQ(second.str(), "");
    EXPECT_FALSE(lookup.GetSubBlend());

    // Once a config file asked for one, the "_sub" description is read too.
    PLib::Property* type = lookup.FindProperty("Material type", "Material");
    ASSERT_NE(type, nullptr);
    const bool custom = true;
    type->SetValue(&custom, nullptr);
    PLib::RelativeFileName file;
    file.SetAbsolute(config, false);
    // Setting the file makes the material read the config, which turns its subBlend on. That
    // stored flag, not the arguments, decides whether the next FindTextures looks for a second
    // image: same config path, different result.
    lookup.FindProperty("Custom material", "Material")->SetValue(&file, nullptr);
    ASSERT_TRUE(lookup.GetSubBlend());
    EXPECT_TRUE(lookup.FindTextures(config, texture, second));
    EXPECT_EQ(second.str(), glow.Path("glowmask.tga"));
    EXPECT_TRUE(lookup.GetSubBlend());

    CString image;
    // Called on the class with no object, so it depends on its arguments alone: the content folder
    // to search and the description to read. The "_sub" description goes through the same function
    // as the main one.
    EXPECT_TRUE(ContentLookup::FindPrimary(CString(glow.Folder().string().c_str()),
                                           CString(glow.Path("Glow_sub.texture.txt").c_str()),
                                           image));
    EXPECT_EQ(image.str(), glow.Path("glowmask.tga"));

    // Without the primary image nothing is found, and subBlend stays.
    std::filesystem::remove(glow.Path("glow.tga"));
    // The description still names glow.tga; only the file has gone, so an entry without its image
    // counts as not found.
    EXPECT_FALSE(ContentLookup::FindPrimary(CString(glow.Folder().string().c_str()),
                                            CString(glow.Path("Glow.texture.txt").c_str()),
                                            image));
    EXPECT_FALSE(lookup.FindTextures(config, texture, second));
    EXPECT_TRUE(lookup.GetSubBlend());
    // The lookups report failure by their return value only. The message to the user comes when
    // the file is set through the property, as the failure table shows for the same missing image.
    EXPECT_TRUE(messages.Messages().empty());
}

// One broken folder and the message it must raise. A null text means the file is not written at
// all, which differs from an empty one, and image tells whether glow.tga exists. In message, %s
// stands for the full path of the config file.
struct FailureCase
{
    const char* what;
    const char* config; // null: no config file
    const char* description;
    bool image;
    const char* message;
    const char* caption;
};

// The rows follow the chain from config file to image, each breaking one link while the rest stays
// good, so the message can be traced to that link. A missing description and a missing image share
// one text. In the last row the "Primary" entry is there, but an empty line before it makes the
// lookup fail.
const FailureCase kFailures[] = {
    {"no config file", nullptr, "Primary=glow.tga\n", true, "Unable to open config file '%s'.",
     "Invalid file"},
    {"not a texture", "kind mesh\nkuid <KUID:1:2>\n", "Primary=glow.tga\n", true,
     "File '%s' does not describe a texture.", "Invalid config file"},
    {"no kind", "kuid <KUID:1:2>\n", "Primary=glow.tga\n", true,
     "File '%s' does not describe a texture.", "Invalid config file"},
    {"no kuid", "kind texture\nkuid-table\n{\n}\n", "Primary=glow.tga\n", true,
     "KUID tag not found in file '%s'.", "Invalid config file"},
    {"a digit before the colon", "kind texture\nkuid <KUID2:1:2>\n", "Primary=glow.tga\n", true,
     "Invalid KUID in file '%s'.", "Invalid KUID"},
    {"one number", "kind texture\nkuid <KUID:12>\n", "Primary=glow.tga\n", true,
     "Invalid KUID in file '%s'.", "Invalid KUID"},
    {"no description", "kind texture\nkuid <KUID:1:2>\n", nullptr, true,
     "Unable to find texture associated with config file '%s'.", "Invalid config file"},
    {"no image", "kind texture\nkuid <KUID:1:2>\n", "Primary=glow.tga\n", false,
     "Unable to find texture associated with config file '%s'.", "Invalid config file"},
    {"an empty first line", "kind texture\nkuid <KUID:1:2>\n", "\nPrimary=glow.tga\n", true,
     "Unable to find texture associated with config file '%s'.", "Invalid config file"},
};

// Records what the material looked like when the message appeared.
class StateAtMessage : public Platform::MessageSink
{
public:
    // Keeps a reference, so the material must outlive this sink.
    explicit StateAtMessage(const RailixMaterial& material) : material_(material) {}
    // Runs while the material is still inside its own failure handling, so it reads the state the
    // user would see behind the message box. Answering at once stands for pressing OK.
    int Show(const CString& text, const CString& caption, unsigned style) override
    {
        recorded.push_back({text, caption, style});
        texture = material_.GetTextureName().GetAbsolute().str();
        file = material_.GetCustomFile().GetAbsolute().str();
        material_.GetKUID(kuid);
        return Platform::AnswerOk;
    }

    // The starting values differ from the emptied state, so a sink that was never called cannot
    // pass for one that saw an empty material.
    std::vector<Platform::MessageRecorder::Entry> recorded;
    std::string texture = "unset";
    std::string file = "unset";
    KUID kuid{9, 9, 9};

private:
    const RailixMaterial& material_;
};

TEST_F(RailixMaterialTest, FailedConfigFilesEmptyTheMaterialThenTellTheUser)
{
    for (const FailureCase& c : kFailures)
    {
        SCOPED_TRACE(c.what);
        ContentFolder glow;
        if (c.config)
            glow.Write("config.txt", c.config);
        if (c.description)
            glow.Write("Glow.texture.txt", c.description);
        if (c.image)
            glow.Write("glow.tga", "image");
        // The path is built even in the row that writes no config file, since that row needs a
        // name that leads nowhere.
        const std::string config = glow.Path("config.txt");

        RailixMaterial fresh("Railix Material");
        StateAtMessage state(fresh);
        // Takes the place of the fixture's sink until the end of the round. It is declared after
        // the material and the state, so it is gone before either of them is destroyed.
        Platform::ScopedMessageSink scoped(state);
        bool custom = true;
        fresh.FindProperty("Material type")->SetValue(&custom, nullptr);
        // A typed KUID is in place before the file fails, so the empty KUID expected below shows
        // that the failure wiped it and did not merely find it empty.
        const KUID typed{7, 7, 7};
        fresh.FindProperty("Custom material KUID")->SetValue(&typed, nullptr);
        PLib::RelativeFileName file;
        file.SetAbsolute(config.c_str(), false);
        fresh.FindProperty("Custom material")->SetValue(&file, nullptr);

        // Exactly one message for the whole sequence: setting the type and the KUID shows none,
        // and a failure is told once even when a later step could not have worked either. The
        // checks below index the first entry, so the test stops here if there is none.
        ASSERT_EQ(state.recorded.size(), 1u);
        EXPECT_EQ(state.recorded[0].text.str(),
                  CString::Formatted(c.message, config.c_str()).str());
        EXPECT_EQ(state.recorded[0].caption.str(), c.caption);
        EXPECT_EQ(state.recorded[0].style, Platform::MsgOk | Platform::MsgIconError);
        // Already emptied while the message shows.
        EXPECT_EQ(state.texture, "");
        EXPECT_EQ(state.file, "");
        EXPECT_EQ(state.kuid, KUID{});

        // Checked again after the message has closed, since nothing may be filled back in once the
        // handler returns.
        EXPECT_EQ(KUIDOf(fresh), KUID{});
        EXPECT_EQ(fresh.GetCustomFile().GetAbsolute().str(), "");
        EXPECT_EQ(fresh.GetTextureName().GetAbsolute().str(), "");
        EXPECT_EQ(fresh.GetTexture1Name().GetAbsolute().str(), "");
        EXPECT_FALSE(fresh.GetUseState1());
        EXPECT_FALSE(fresh.GetSubBlend());
        // Only the contents are emptied. The material stays custom and does not fall back to a
        // built-in one, so the user can choose another file straight away.
        EXPECT_TRUE(fresh.IsCustom());
    }
}

} // namespace
