#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

// Texture files named by documents. Documents written on Windows name them
// with '\' separators and in any letter case, so a name is resolved against
// the files on disk before it is given up on.

// The path with '\' read as a separator; when that names nothing, each
// component matched without regard to ASCII letter case (an exact match
// wins, then the first in name order). The separator-normalised path when
// no such file exists either.
FLARX_API CString ResolveFilePathNoCase(const CString& path);

// The whole texture file after resolving its name, read through the safe
// opening helper: false, with `bytes` empty, for anything that is not a
// readable regular file of at most the image size cap (a FIFO is refused
// without waiting for a writer).
FLARX_API bool ReadTextureFile(const CString& path, std::vector<uint8_t>& bytes);

} // namespace Flarion
