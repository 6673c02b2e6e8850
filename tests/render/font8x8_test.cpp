#include <gtest/gtest.h>
#include <set>
#include <string>

#include "render/font8x8.h"

namespace Font8x8 = Flarion::Font8x8;

namespace
{

// The 64 texels of a cell, row by row, as '#' and '.'.
std::string CellInk(int code)
{
    const uint8_t* table = Font8x8::GetTable();
    const Font8x8::Cell cell = Font8x8::CellOf(static_cast<char>(code));
    std::string ink;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ink += table[(cell.row * 8 + y) * 128 + cell.column * 8 + x] ? '#' : '.';
    return ink;
}

TEST(Font8x8, CellsFollowTheUnsignedCode)
{
    EXPECT_EQ(Font8x8::CellOf('A').column, 1);
    EXPECT_EQ(Font8x8::CellOf('A').row, 4);
    EXPECT_EQ(Font8x8::CellOf('~').column, 14);
    EXPECT_EQ(Font8x8::CellOf('~').row, 7);
    // Codes from 128 up lie in the lower half of the table, not before it.
    EXPECT_EQ(Font8x8::CellOf(static_cast<char>(0xC8)).column, 8);
    EXPECT_EQ(Font8x8::CellOf(static_cast<char>(0xC8)).row, 12);
    EXPECT_EQ(Font8x8::CellOf(static_cast<char>(0xFF)).row, 15);
}

TEST(Font8x8, PrintableCodesHaveDistinctGlyphsAndTheRestIsBlank)
{
    const std::string blank(64, '.');
    std::set<std::string> glyphs;
    for (int code = 0; code < 256; ++code)
    {
        const std::string ink = CellInk(code);
        if (code > 32 && code < 127)
        {
            EXPECT_NE(ink, blank) << code;
            EXPECT_TRUE(glyphs.insert(ink).second) << "glyph of " << code << " repeats";
            // The last column stays clear, so neighbouring letters never touch.
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(ink[y * 8 + 7], '.') << code;
        }
        else
        {
            EXPECT_EQ(ink, blank) << code;
        }
    }
    // One known shape: the bar of a capital H on row 3.
    EXPECT_EQ(CellInk('H').substr(24, 8), ".#####..");
    EXPECT_EQ(CellInk('H').substr(0, 8), ".#...#..");
}

} // namespace
