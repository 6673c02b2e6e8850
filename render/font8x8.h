#pragma once

#include <cstdint>

#include "platform/export.h"

// The built-in 1-bit font of the draw queue's text: 8 x 8 pixel glyphs for
// the printable ASCII codes.
namespace Flarion::Font8x8
{

constexpr int kCellSize = 8;
constexpr int kCellsPerRow = 16;
// The table is square: 16 x 16 cells of 8 x 8 texels.
constexpr int kTableSize = kCellSize * kCellsPerRow;

// 128 x 128 bytes, one per texel, rows from the top; non-zero is ink. The
// character code c owns the cell in column c mod 16 and row c div 16, the
// code read as unsigned. Control codes, DEL and every code from 128 up are
// blank cells.
FLARX_API const uint8_t* GetTable();

// The cell of a character: its column and row in the 16 x 16 grid.
struct Cell
{
    int column = 0;
    int row = 0;
};
constexpr Cell CellOf(char c)
{
    const unsigned code = static_cast<unsigned char>(c);
    return Cell{static_cast<int>(code % kCellsPerRow), static_cast<int>(code / kCellsPerRow)};
}

} // namespace Flarion::Font8x8
