/*
 * Covers how FlarionsOptions are stored in an ini profile and which properties they expose. The
 * fixture sets options by property name, saves or hand-writes a profile in a temporary folder,
 * loads it and reads the result through the getters. Missing or unusable colours and spacings
 * leave the current value alone, whereas a missing grid visibility or an unusable camera type is
 * replaced by a fixed choice. The remaining tests check where the profile file is created, and the
 * groups, texts, defaults and range of the properties.
 */
#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "render/view.h"
#include "runtime/facade/flarions_options.h"
#include "tests/support/temp_folder.h"

namespace
{

// Gives the float's memory in the machine's own byte order, which is how the profile stores the
// grid spacing. QByteArray copies the bytes, so the result does not depend on the parameter.
QByteArray FloatBytes(float value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

class OptionsProfile : public ::testing::Test
{
protected:
    // A profile file of the test's own, in the format the program uses.
    QSettings Profile() const
    {
        // Each call opens a new object on the same path, so one test can write through one and
        // read through another.
        return QSettings(QString::fromStdString((folder / "profile.ini").string()),
                         QSettings::IniFormat);
    }

    // Options that differ from the defaults everywhere.
    void Change(FlarionsOptions& options)
    {
        Set(options, "Background colour", Colour(0xFF102030));
        // The names count from 1 and the getters from 0: \"Graph Colour 8\" receives 0xFF000007
        // and is read with GetGraphColour(7). The differing low digits would expose swapped slots.
        for (int i = 0; i < 8; ++i)
            Set(options, ("Graph Colour " + std::to_string(i + 1)).c_str(),
                Colour(0xFF000000u + static_cast<uint32_t>(i)));
        Set(options, "Grid Colour", Colour(0x80FFFFFF));
        Set(options, "Grid Visible", false);
        Set(options, "Grid Spacing", 2.5f);
        Set(options, "Camera control type", uint32_t{0});
    }

    // The value goes by address through the base Property, so T should be the property's own type,
    // such as uint32_t for the camera type. A failed ASSERT leaves only this helper; the calling
    // test runs on with the failure recorded.
    template <typename T>
    static void Set(FlarionsOptions& options, const char* name, const T& value)
    {
        PLib::Property* property = options.FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        ASSERT_TRUE(property->SetValue(&value, nullptr)) << name;
    }

    TestSupport::TempFolder folder;
    Flarion::View view;
};

TEST_F(OptionsProfile, AnEmptyProfileKeepsTheValuesButShowsTheGridAndTheSecondCamera)
{
    FlarionsOptions options(&view);
    Change(options);
    QSettings profile = Profile();
    // The profile has no entries at all. Change turned the grid off and chose camera type 0, yet
    // loading brings back a visible grid and the second type, while colours and spacing stay as
    // Change set them.
    options.LoadOptions(profile);

    EXPECT_EQ(options.GetBackgroundColour().GetValue(), 0xFF102030u);
    EXPECT_EQ(options.GetGraphColour(7).GetValue(), 0xFF000007u);
    EXPECT_EQ(options.GetGridColour().GetValue(), 0x80FFFFFFu);
    EXPECT_EQ(options.GetGridSpacing(), 2.5f);
    EXPECT_TRUE(options.IsGridVisible());
    EXPECT_EQ(options.GetCameraControlType(), FlarionsOptions::CameraControlType2);
    EXPECT_EQ(view.GetClearColour().GetValue(), 0xFF102030u) << "the view takes the colour";
}

TEST_F(OptionsProfile, SavedOptionsComeBack)
{
    // Made without a view, so the colour found in the view at the end can only have come from
    // loading.
    FlarionsOptions saved;
    Change(saved);
    {
        QSettings profile = Profile();
        saved.SaveOptions(profile);
        // Writes the file now, so that the status checked next covers the write.
        profile.sync();
        ASSERT_EQ(profile.status(), QSettings::NoError);
        EXPECT_EQ(profile.value("Grid/Spacing").toByteArray(), FloatBytes(2.5f))
            << "the float's own four bytes";
        // A missing entry would read as 0 too, but it would load as a visible grid, so the reload
        // below tells the two apart.
        EXPECT_EQ(profile.value("Grid/Visible").toInt(), 0);
        EXPECT_EQ(profile.value("Camera/ControlType").toInt(), 0);
        // With full alpha a colour exceeds the largest signed 32-bit number: 0xFF102030 is
        // 4279246896. It is therefore read as a 64-bit value.
        EXPECT_EQ(profile.value("Colours/Background colour").toLongLong(), 0xFF102030);
        EXPECT_EQ(profile.value("Colours/Graph colour 8").toLongLong(), 0xFF000007);
        EXPECT_EQ(profile.value("Grid/Colour").toLongLong(), 0x80FFFFFF);
    }

    FlarionsOptions loaded(&view);
    QSettings profile = Profile();
    loaded.LoadOptions(profile);
    EXPECT_EQ(loaded.GetBackgroundColour().GetValue(), 0xFF102030u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(loaded.GetGraphColour(i).GetValue(), 0xFF000000u + static_cast<uint32_t>(i));
    EXPECT_EQ(loaded.GetGridColour().GetValue(), 0x80FFFFFFu);
    EXPECT_FALSE(loaded.IsGridVisible());
    EXPECT_EQ(loaded.GetGridSpacing(), 2.5f);
    EXPECT_EQ(loaded.GetCameraControlType(), FlarionsOptions::CameraControlType1);
    EXPECT_EQ(view.GetClearColour().GetValue(), 0xFF102030u);
}

TEST_F(OptionsProfile, StoredValuesThatMakeNoSenseAreIgnored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A stored spacing must be exactly four bytes holding a finite number from 0.1 to 100. The
    // first three entries have three, three and five bytes; the others have the right length but
    // hold NaN, infinity, or a value below or above the range.
    const std::vector<QByteArray> badSpacings = {
        QByteArray("abc"),  FloatBytes(3.0f).left(3), FloatBytes(3.0f) + QByteArray(1, '\0'),
        FloatBytes(nan),    FloatBytes(inf),          FloatBytes(0.05f),
        FloatBytes(100.5f), FloatBytes(-1.0f),
    };
    for (const QByteArray& spacing : badSpacings)
    {
        {
            QSettings profile = Profile();
            // The folder is shared by all rounds of the loop, so entries from the previous round
            // are removed first.
            profile.clear();
            profile.setValue("Grid/Spacing", spacing);
            // Only 0 and 1 name a camera type. Unlike a bad spacing, a bad type does not keep the
            // current value: 0 is set below and the second type is loaded.
            profile.setValue("Camera/ControlType", 2);
            // One colour is not a number and the other does not fit in 32 bits, whose largest
            // value is 4294967295; both options keep their defaults.
            profile.setValue("Colours/Background colour", "dark");
            profile.setValue("Colours/Graph colour 1", 99999999999LL);
        }
        FlarionsOptions options;
        // Differs from the default of 1, so the check shows that the current value is kept and not
        // reset.
        Set(options, "Grid Spacing", 2.5f);
        Set(options, "Camera control type", uint32_t{0});
        QSettings profile = Profile();
        options.LoadOptions(profile);
        EXPECT_EQ(options.GetGridSpacing(), 2.5f) << spacing.toHex().toStdString();
        EXPECT_EQ(options.GetCameraControlType(), FlarionsOptions::CameraControlType2);
        EXPECT_EQ(options.GetBackgroundColour().GetValue(), 0xFF000000u);
        EXPECT_EQ(options.GetGraphColour(0).GetValue(), 0xFFFF0000u);
    }

    // The range's own ends are spacings, and colours read either way.
    for (float spacing : {0.1f, 100.0f})
    {
        {
            QSettings profile = Profile();
            profile.clear();
            profile.setValue("Grid/Spacing", FloatBytes(spacing));
            // The same 32 bits may be stored as a signed or an unsigned number: -16777216 stands
            // for 0xFF000000, and 4294967295 for 0xFFFFFFFF.
            profile.setValue("Colours/Background colour", -16777216);
            profile.setValue("Colours/Graph colour 2", 4294967295LL);
            profile.setValue("Camera/ControlType", -1);
        }
        FlarionsOptions options;
        QSettings profile = Profile();
        options.LoadOptions(profile);
        EXPECT_EQ(options.GetGridSpacing(), spacing);
        EXPECT_EQ(options.GetBackgroundColour().GetValue(), 0xFF000000u);
        EXPECT_EQ(options.GetGraphColour(1).GetValue(), 0xFFFFFFFFu);
        EXPECT_EQ(options.GetCameraControlType(), FlarionsOptions::CameraControlType2);
    }
}

TEST(FlarionsOptions, TheProfileIsAnIniFileInTheUsersConfigurationFolder)
{
    TestSupport::TempFolder config;
    // Qt looks for the user's settings under this folder on Unix, so it has to be set before the
    // profile is opened. The organisation then names the subfolder and the profile name the file.
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    QCoreApplication::setOrganizationName("Flarions");
    QCoreApplication::setApplicationName(FlarionsOptions::kProfileName);
    {
        // Destroying the QSettings at the end of this block writes pending changes to disk, which
        // is why the file is looked for only afterwards.
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        EXPECT_EQ(profile->format(), QSettings::IniFormat);
        EXPECT_EQ(profile->fileName().toStdString(),
                  (config / "Flarions/Flarions Particle Effects Editor.ini").string());
        FlarionsOptions options;
        options.SaveOptions(*profile);
    }
    EXPECT_TRUE(
        std::filesystem::is_regular_file(config / "Flarions/Flarions Particle Effects Editor.ini"));
}

TEST(FlarionsOptions, PropertiesInTheirGroupsWithTheirTexts)
{
    FlarionsOptions options;
    // Flattens the groups to \"group/property/type\" lines in their own order, so a moved, renamed
    // or retyped property shows up as a difference.
    std::vector<std::string> layout;
    for (const PLib::PropertyGroup* group : options.GetGroups())
        for (const PLib::Property* property : group->GetProperties())
            layout.push_back(group->GetName().str() + "/" + property->GetName().str() + "/" +
                             property->GetTypeName().str());
    const std::vector<std::string> expected = {
        "(misc)/Name/CString",
        "Colours/Background colour/Colour4",
        "Colours/Graph Colour 1/Colour4",
        "Colours/Graph Colour 2/Colour4",
        "Colours/Graph Colour 3/Colour4",
        "Colours/Graph Colour 4/Colour4",
        "Colours/Graph Colour 5/Colour4",
        "Colours/Graph Colour 6/Colour4",
        "Colours/Graph Colour 7/Colour4",
        "Colours/Graph Colour 8/Colour4",
        "Grid/Grid Visible/bool",
        "Grid/Grid Spacing/float",
        "Grid/Grid Colour/Colour4",
        "Camera/Camera control type/Enum",
    };
    EXPECT_EQ(layout, expected);

    // Texts are matched character for character, so a reworded tooltip or description has to be
    // changed here as well.
    const PLib::Property* fourth = options.FindProperty("Graph Colour 4");
    EXPECT_EQ(fourth->GetToolTip(), "Graph colour 4.");
    EXPECT_EQ(fourth->GetDescription(), "Forth colour to use on graph control.");
    EXPECT_EQ(options.FindProperty("Grid Colour")->GetDescription(),
              "Controls the colour of the grid..");
    EXPECT_EQ(options.FindProperty("Grid Spacing")->GetDescription(),
              "Sets the spacing of the grid in metres. Ranges from 0.1 to 100.");

    // The defaults, and the spacing's range.
    EXPECT_EQ(options.GetBackgroundColour().GetValue(), 0xFF000000u);
    const uint32_t graph[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000,
                               0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF808080};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(options.GetGraphColour(i).GetValue(), graph[i]) << i;
    EXPECT_EQ(options.GetGridColour().GetValue(), 0xFFFFFF00u);
    EXPECT_TRUE(options.IsGridVisible());
    EXPECT_EQ(options.GetGridSpacing(), 1.0f);
    EXPECT_EQ(options.GetCameraControlType(), FlarionsOptions::CameraControlType2);
    // A value outside the range is refused, not clamped: SetValue returns false and the spacing
    // stays 1 instead of becoming 100.
    const float tooWide = 100.5f;
    EXPECT_FALSE(options.FindProperty("Grid Spacing")->SetValue(&tooWide, nullptr));
    EXPECT_EQ(options.GetGridSpacing(), 1.0f);
}

} // namespace
