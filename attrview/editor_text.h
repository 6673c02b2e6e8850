#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/export.h"

// Texts of the built-in editors that need no widgets.
namespace PLib
{

// The position of the single set bit of `v` (1 -> 0, 8 -> 3,
// 0x80000000 -> 31); for other values the sum of the bit masks' weights.
unsigned FlagBitIndex(uint32_t v);

// The "Value" column of the choice dialog: "%d (%x)" of the value in
// single-choice mode, "%u (%x)" of its bit index and the value for flags.
CString FlagEnumValueText(bool singleChoice, uint32_t v);

// A file dialog filter "Description|pattern;pattern|...||" in Qt's form
// "Description (pattern pattern);;...", with "*.*" as "*". A description
// without a pattern matches every file.
ATTRVIEW_API CString TranslateFileFilter(const CString& filter);

} // namespace PLib
