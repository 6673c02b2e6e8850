// The shell's plain parts: the recent-file list, the layout records in the
// profile, the program's strings.
#include <QSettings>
#include <gtest/gtest.h>

#include "editor/frame_resources.h"
#include "editor/recent_file_list.h"
#include "editor/window_layout.h"
#include "runtime/facade/flarions_options.h"
#include "tests/editor/shell_test_support.h"

namespace
{

// Flattens the list through GetCount and operator[], so that one comparison covers length, order
// and text together.
std::vector<std::string> Paths(const RecentFileList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list[i].str());
    return out;
}

// Covers the order and the limit: the newest path sits at index 0 and the list never grows past
// the size given to the constructor.
TEST(RecentFileList, KeepsSixMostRecentFirstEachOnce)
{
    RecentFileList list(6);
    // Seven paths go into six places, so "/a", the first one added, falls off the end.
    for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/f", "/g"})
        list.Add(path);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/g", "/f", "/e", "/d", "/c", "/b"}));
    // A path already in the list moves to the front and is not entered twice: "/d" goes from index
    // 3 to 0, and "/b" keeps its place at the end.
    list.Add("/d");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/d", "/g", "/f", "/e", "/c", "/b"}));
    // The empty path is not entered and index 17 is ignored. Only Remove(1) has an effect: it
    // takes out "/g" and the rest close up.
    list.Add("");
    list.Remove(1);
    list.Remove(17);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/d", "/f", "/e", "/c", "/b"}));
}

TEST(RecentFileList, MenuTextsAreNumberedShortAndEscaped)
{
    RecentFileList list(6);
    list.Add("/home/ann/projects/effects/steam.flarion");
    list.Add("/tmp/R&D.flarion");
    // The number is the index plus one, with "&" marking it as the menu's access key. An "&"
    // within the path is doubled, or the menu would swallow it as another marker.
    EXPECT_EQ(list.GetMenuText(0), "&1 /tmp/R&&D.flarion");
    EXPECT_EQ(list.GetMenuText(1), "&2 /home/.../steam.flarion");
    struct Case
    {
        const char* path;
        const char* shown;
    };
    // The first folder and the file name stay, and as many of the last folders as fit in 30
    // characters. "/home/.../er/steam.flarion" has 26; with "/deep" as well it would have 31.
    // Where no folder lies between the first one and the name there is nothing to leave out, so
    // the 46 characters of the third case come back whole.
    for (const Case& c : {Case{"/short/name.flarion", "/short/name.flarion"},
                          Case{"/home/ann/fx/deep/er/steam.flarion", "/home/.../er/steam.flarion"},
                          Case{"/home/a_file_name_far_too_long_to_show.flarion",
                               "/home/a_file_name_far_too_long_to_show.flarion"},
                          Case{"relative/folder/and/more/files/x.flarion", "relative/.../files/x.flarion"}})
        EXPECT_EQ(RecentFileList::Abbreviate(c.path, 30), c.shown) << c.path;
}

TEST(RecentFileList, LivesInTheProfileAndSurvivesDamage)
{
    ShellTest::ClearProfile();
    RecentFileList list(6);
    list.Add("/x/one.flarion");
    list.Add("/x/two ü.flarion");
    {
        // The inner scope ends this QSettings object before the next one is opened; its destructor
        // writes out what is still pending.
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        list.WriteList(*profile);
    }
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    // The entries count from one, so File1 is index 0, the path added last. The umlaut checks that
    // the list's UTF-8 bytes become proper text in the profile.
    EXPECT_EQ(profile->value("Recent File List/File1").toString(), QString::fromUtf8("/x/two ü.flarion"));
    EXPECT_FALSE(profile->contains("Recent File List/File3"));
    RecentFileList read(6);
    read.ReadList(*profile);
    EXPECT_EQ(Paths(read), Paths(list));

    // Gaps, repeats and entries beyond the six are dropped.
    profile->setValue("Recent File List/File1", "/y/a");
    profile->setValue("Recent File List/File2", "");
    profile->setValue("Recent File List/File3", "/y/a");
    profile->setValue("Recent File List/File4", "/y/b");
    profile->setValue("Recent File List/File9", "/y/c");
    // The list still holds the two "/x" paths, so the result also shows that reading replaces the
    // contents. Reading goes on past the blank File2, or "/y/b" in File4 would be lost.
    read.ReadList(*profile);
    EXPECT_EQ(Paths(read), (std::vector<std::string>{"/y/a", "/y/b"}));
}

TEST(WindowLayout, BarSizesRoundTripAndRefuseGarbageWhole)
{
    ShellTest::ClearProfile();
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    EXPECT_EQ(WindowLayout::SizeSectionName("FlarionsBarState", 2), "FlarionsBarState-SCBar-2");
    const WindowLayout::BarSizes sizes{11, 12, 13, 14, 15, 16};
    WindowLayout::WriteBarSizes(*profile, "FlarionsBarState", 2, sizes);
    // The last of the six sizes lands under its own key, which ties the order of the fields to the
    // stored names.
    EXPECT_EQ(profile->value("FlarionsBarState-SCBar-2/sizeFloatCY").toInt(), 16);
    WindowLayout::BarSizes read;
    EXPECT_TRUE(WindowLayout::ReadBarSizes(*profile, "FlarionsBarState", 2, read));
    EXPECT_EQ(read, sizes);

    const WindowLayout::BarSizes untouched;
    // Each bad text replaces just one of six stored sizes. The other five are still good, yet the
    // whole record must be refused.
    for (const char* bad : {"wide", "-4", "1e9"})
    {
        profile->setValue("FlarionsBarState-SCBar-2/sizeVertCY", bad);
        // Reset on each pass, so that a reader which filled some fields before it met the bad one
        // would show up in the comparison.
        read = untouched;
        EXPECT_FALSE(WindowLayout::ReadBarSizes(*profile, "FlarionsBarState", 2, read)) << bad;
        EXPECT_EQ(read, untouched) << bad;
    }
    // Nothing was ever written for bar 7; a missing record is refused like a damaged one.
    EXPECT_FALSE(WindowLayout::ReadBarSizes(*profile, "FlarionsBarState", 7, read));
}

TEST(WindowLayout, AStoredLayoutFitsOnlyAFrameWithEveryBarItNames)
{
    const QStringList frame = {"toolbar128", "toolbar156", "bar1", "bar2", "bar3"};
    // The stored names come first, the frame's bars second. The frame may have bars the record
    // lacks, but one unknown name, such as "bar4", refuses it. An empty record is refused too,
    // although it names no bar that is missing.
    EXPECT_TRUE(WindowLayout::BarsFit({"bar1", "bar3"}, frame));
    EXPECT_TRUE(WindowLayout::BarsFit(frame, frame));
    EXPECT_FALSE(WindowLayout::BarsFit({"bar1", "bar4"}, frame));
    EXPECT_FALSE(WindowLayout::BarsFit({}, frame));
}

TEST(FrameResources, PromptsAndToolTipsSplitAtTheLineBreak)
{
    // Both texts come from one string: the prompt is the part before the line break, the tool tip
    // the part after it. A string without a break, as for 57616, has an empty tool tip.
    EXPECT_EQ(FrameResources::GetPrompt(32853), "Resets the camera to it's default position");
    EXPECT_EQ(FrameResources::GetToolTip(32853), "Reset camera");
    EXPECT_EQ(FrameResources::GetPrompt(57616), "Open this document");
    EXPECT_EQ(FrameResources::GetToolTip(57616), "");
    // An id without a string gives a null pointer here, while GetPrompt turns that into empty
    // text.
    EXPECT_EQ(FrameResources::GetString(155), nullptr);
    EXPECT_EQ(FrameResources::GetPrompt(155), "");
}

} // namespace
