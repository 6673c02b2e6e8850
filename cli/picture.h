#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Cli
{

// A picture of width x height pixels, rows from the top, each 0xAARRGGBB
// (as the offscreen window reads them back), as the bytes of an opaque RGB
// PNG file. Empty when the sizes do not match the pixels.
std::string EncodePng(const std::vector<uint32_t>& pixels, int width, int height);

} // namespace Cli
