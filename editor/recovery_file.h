#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cstring.h"

// The text of a recovery file: a short block that says which document it
// stands for, followed by the document itself, exactly as a .flarion file
// holds it:
//
//   FlarionsRecovery
//   {
//     version 1
//     document "/home/ann/effects/steam.flarion"
//     title "steam.flarion"
//     saved "1767225600"
//   }
//   FlarionDoc
//   {
//     ...
//   }
//
// The document loader skips the leading block, so the whole text loads as a
// document. The path and the title may hold any byte: those the block text
// cannot carry in a string (a double quote, a line break, control
// characters) and the percent sign itself are written as %XX.
struct RecoveryHeader
{
    // The document's own file; empty for a document that was never saved.
    CString documentPath;
    // What the window title calls the document.
    CString title;
    // When the recovery file was written, in seconds since 1970 (UTC).
    int64_t savedAt = 0;
};

namespace RecoveryFile
{

inline constexpr const char* kBlockName = "FlarionsRecovery";
inline constexpr int kVersion = 1;

// The header block's text, ending with a line feed.
std::string WriteHeader(const RecoveryHeader& header);
// Reads the header block at the start of `text`; false when there is none
// or it lacks the version or the saved time. The title may be missing (the
// document's file name, or "Flarion", stands in).
bool ReadHeader(std::string_view text, RecoveryHeader& header);

// %XX for '%', '"', and bytes below 0x20 and 0x7F; every other byte as is.
std::string Escape(std::string_view text);
// The reverse; a '%' not followed by two hex digits stays as it is.
std::string Unescape(std::string_view text);

} // namespace RecoveryFile
