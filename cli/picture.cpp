/*
 * Encodes packed 32-bit pixels as a PNG in memory: they are unpacked to RGB bytes, and
 * stb_image_write hands the encoded file to a callback that appends it to a string.
 */
#include "cli/picture.h"

#include <stb_image_write.h>

namespace Cli
{

namespace
{

void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

} // namespace

std::string EncodePng(const std::vector<uint32_t>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint32_t c : pixels)
    {
        // The casts keep the low eight bits, so 0xFF102030 gives the bytes 0x10, 0x20, 0x30 and
        // its alpha is dropped.
        rgb.push_back(static_cast<uint8_t>(c >> 16));
        rgb.push_back(static_cast<uint8_t>(c >> 8));
        rgb.push_back(static_cast<uint8_t>(c));
    }
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3))
        return {};
    return png;
}

} // namespace Cli
