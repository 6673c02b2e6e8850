// The property display's pure rules: number and flag texts, file filters,
// column sizing and the window layout.
#include <gtest/gtest.h>

#include "attrview/child_controls.h"
#include "attrview/editor_text.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_window.h"

using PLib::FloatEdit;

// The places are an upper limit: trailing zeros go, but one decimal stays, so 3.10 gives "3.1" and
// 12.0 gives "12.0" with two places. A value that rounds to zero keeps its sign, as -0.001 gives
// "-0.0". With no places there is no point either, and 2.6 rounds to "3".
TEST(FloatEditText, FixedAndFullPrecision)
{
    struct Case
    {
        float value;
        FloatEdit::DPlaces places;
        const char* text;
    };
    const Case cases[] = {
        {3.10f, FloatEdit::Places2, "3.1"},   {-0.001f, FloatEdit::Places2, "-0.0"},
        {12.0f, FloatEdit::Places2, "12.0"},  {2.6f, FloatEdit::Places0, "3"},
        {10.0f, FloatEdit::Places0, "10"},    {1.5f, FloatEdit::FullPrecision, "1.5"},
        {2.0f, FloatEdit::FullPrecision, "2.0"}, {0.5f, FloatEdit::Places4, "0.5"},
        {0.123456789f, FloatEdit::FullPrecision, "0.123457"},
        {-250.0f, FloatEdit::Places1, "-250.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatEdit::FormatValue(c.value, c.places), c.text) << c.value;
}

// With false the text is the bit's index and then its value in hex, so 4 gives "2 (4)". With true
// the value itself comes first in decimal, so 255 gives "255 (ff)".
TEST(FlagEnumText, BitIndexAndValueColumn)
{
    EXPECT_EQ(PLib::FlagBitIndex(1), 0u);
    EXPECT_EQ(PLib::FlagBitIndex(8), 3u);
    EXPECT_EQ(PLib::FlagBitIndex(0x10000), 16u);
    EXPECT_EQ(PLib::FlagBitIndex(0x80000000u), 31u);
    for (unsigned bit = 0; bit < 32; ++bit)
        EXPECT_EQ(PLib::FlagBitIndex(1u << bit), bit);

    EXPECT_EQ(PLib::FlagEnumValueText(false, 1), "0 (1)");
    EXPECT_EQ(PLib::FlagEnumValueText(false, 4), "2 (4)");
    EXPECT_EQ(PLib::FlagEnumValueText(false, 0x80000000u), "31 (80000000)");
    EXPECT_EQ(PLib::FlagEnumValueText(true, 2), "2 (2)");
    EXPECT_EQ(PLib::FlagEnumValueText(true, 255), "255 (ff)");
}

// Descriptions and patterns alternate between the bars. Semicolons between patterns become spaces
// and *.* becomes *. The description is passed on untouched, even the one with an unclosed
// bracket.
TEST(FileFilter, TranslatedToQtForm)
{
    EXPECT_EQ(PLib::TranslateFileFilter("Bitmap files (*.bmp)|*.bmp|TGA files (*.tga)|*.tga|"
                                        "Texture files(*.bmp;*.tga|*.bmp;*.tga|All files(*.*)|*.*||"),
              "Bitmap files (*.bmp) (*.bmp);;TGA files (*.tga) (*.tga);;"
              "Texture files(*.bmp;*.tga (*.bmp *.tga);;All files(*.*) (*)");
    EXPECT_EQ(PLib::TranslateFileFilter("All Files (*.*)|*.*||"), "All Files (*.*) (*)");
    // Without the closing "||", and a description without patterns.
    EXPECT_EQ(PLib::TranslateFileFilter("Images|*.png; *.jpg|Other"),
              "Images (*.png *.jpg);;Other (*)");
    EXPECT_EQ(PLib::TranslateFileFilter(""), "");
    EXPECT_EQ(PLib::TranslateFileFilter("||"), "");
}

// The expander's 15 pixels come off first and the rest is shared in the old proportion. For a
// width of 300 with old widths 10 and 990, the name's share is 3, which is raised to 30 and leaves
// 270 for the value. When grouped and 40 wide, 25 remain, less than the minimum, so the name takes
// them all.
TEST(ColumnSizing, KeepsTheNameShareAndTheExpander)
{
    using W = PLib::PropertyListCtrl;
    struct Case
    {
        bool grouped;
        int width, name, value;
        int expander, newName, newValue;
    };
    const Case cases[] = {
        {false, 200, 0, 0, 0, 100, 100},   // no widths yet: halves
        {false, 301, 100, 0, 0, 150, 150}, // one width zero: halves (truncated)
        {false, 400, 100, 300, 0, 100, 300},
        {false, 300, 10, 990, 0, 30, 270}, // the name keeps 30 pixels
        {true, 215, 100, 100, 15, 100, 100},
        {true, 115, 50, 150, 15, 30, 70},  // 0.25 * 100 = 25, raised to 30
        {false, 30, 100, 100, 0, 30, 0},   // too narrow: everything to the name
        {true, 40, 100, 100, 15, 25, 0},
        {true, 10, 100, 100, 10, 0, 0},
    };
    for (const Case& c : cases)
    {
        const W::ColumnWidths w = W::ComputeColumnWidths(c.grouped, c.width, c.name, c.value);
        EXPECT_EQ(w.expander, c.expander) << c.width;
        EXPECT_EQ(w.name, c.newName) << c.width;
        EXPECT_EQ(w.value, c.newValue) << c.width;
    }
}

TEST(PropertyWindowLayout, DescriptionPaneAndTabs)
{
    using PLib::PropertyWindow;
    // A height of 246 gives the description 100 pixels and one pixel less gives 97, so this pair
    // marks a step in the rule.
    EXPECT_EQ(PropertyWindow::DescriptionHeight(246), 100);
    EXPECT_EQ(PropertyWindow::DescriptionHeight(245), 97);
    EXPECT_EQ(PropertyWindow::DescriptionHeight(200), 75);

    const PropertyWindow::Layout shown = PropertyWindow::ComputeLayout(300, 246, true);
    EXPECT_EQ(shown.combo, QRect(5, 5, 290, 200));
    EXPECT_EQ(shown.tab, QRect(5, 35, 290, 246 - 40 - 100));
    // The pane ends flush with the window: 146 + 100 = 246.
    EXPECT_EQ(shown.description, QRect(5, 146, 290, 100));
    EXPECT_TRUE(shown.descriptionShown);

    const PropertyWindow::Layout hidden = PropertyWindow::ComputeLayout(300, 246, false);
    // Without the pane the tab gets its 100 pixels back: 246 - 40 = 206.
    EXPECT_EQ(hidden.tab, QRect(5, 35, 290, 206));
    EXPECT_FALSE(hidden.descriptionShown);
}
