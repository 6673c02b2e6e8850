#pragma once

#include <cstddef>
#include <string>

#include "platform/cstring.h"

// The game's content files (config.txt, texture descriptions) are small
// text files in folders the user picks. They are read whole, and only when
// they are regular files of a sane size: a device, a pipe or a huge file in
// a content folder must not hang or exhaust the editor.
inline constexpr size_t kMaxContentFileSize = 4u << 20;

// The whole file, read through the platform's safe opening; false when it
// is no regular file, cannot be read or is larger than kMaxContentFileSize.
bool ReadContentFile(const CString& path, std::string& text);

// The file `relative` names below `folder`, found as the texture loader
// finds files: '\' read as a separator, and each component matched without
// regard to case when no entry of that exact name exists (content folders
// written on Windows say "Config.txt", "Glow.Texture.txt" or "GLOW.TGA"
// where another file names them in other letters). True, with `found` the
// path, only for an existing regular file.
bool FindContentFile(const CString& folder, const CString& relative, CString& found);
