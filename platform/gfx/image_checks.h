#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/export.h"

// What a file must pass before the image decoder sees it. The decoder
// (stb_image) trusts its input further than a texture loader can: it reads
// past the end of short files as zeros, decodes scans that hold no data,
// and has readers that are unsafe with damaged input. These checks read
// each file the way the decoder would and refuse what it would mishandle,
// so that a damaged image fails quickly instead.
namespace Gfx
{

// True when the decoder may be given the file: a kind it reads safely (BMP,
// TGA, PNG, JPEG, 8-bit PPM and PGM), with a header it reads safely and
// pixel data that reaches the end of the image. The passes the decode makes
// over the image go to `passes`, for the pixel budget.
PLATFORM_API bool IsDecodable(const uint8_t* data, size_t size, uint32_t* passes);

// Checks a JPEG file whose start marker ends at `start`, walking its marker
// segments and the coded data of each scan as the decoder reads them: every
// Huffman table of at most 256 codes, at most kMaxJpegScans scans, each
// using only tables defined before it, each scan's data ending at a marker
// and long enough for its blocks, and an end marker. The passes the decode
// makes over the image go to `passes`.
PLATFORM_API bool IsDecodableJpeg(const uint8_t* data, size_t size, size_t start, uint32_t* passes);

// A PNG whose first image data chunk is empty makes the decoder copy from
// a null pointer. Empty chunks carry nothing, so they are left out: true,
// with `out` holding the file without them, when there were any.
PLATFORM_API bool DropEmptyPngDataChunks(const uint8_t* data, size_t size,
                                         std::vector<uint8_t>& out);

} // namespace Gfx
