#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/cstring.h"

// The game's content identifier: every texture, model or effect of the game
// is known by one. A new value is 0:0:0.
struct KUID
{
    int32_t userId = 0;
    int32_t contentId = 0;
    int32_t revision = 0;

    friend bool operator==(const KUID&, const KUID&) = default;
};

// Properties copy the value as its raw bytes: the three numbers in order.
static_assert(sizeof(KUID) == 12 && std::is_trivially_copyable_v<KUID> &&
              std::is_standard_layout_v<KUID>);

// "user:content:revision", as the property list shows it.
CString FormatKUID(const KUID& kuid);

// Reads the form the game's config files use: "<KUID:" (in any case), the
// user id, a colon, the content id, optionally a colon and the revision, and
// a closing ">"; blanks around the whole text are ignored. Each number reads
// as atoi does, saturating at the int range (an empty or non-numeric part
// reads 0); anything after a colon behind the revision is ignored. A single
// number, or nothing after the second colon, is malformed. On success `out`
// holds the numbers (revision 0 when it is absent); otherwise it is
// untouched.
bool ParseConfigKUID(std::string_view text, KUID& out);

// One number of the text between "<KUID:" and ">", from `position` up to the
// next colon or the end of the text, read as ParseConfigKUID reads it. At a
// colon `position` moves past it (the overload for a writable text cuts the
// text there first); at the end it becomes null. Fails when `position` is
// null or nothing is left.
bool NextKUIDPart(int& out, const char*& position);
bool NextKUIDPart(int& out, char*& position);
