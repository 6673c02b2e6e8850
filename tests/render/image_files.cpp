/*
 * Encodes 0xAARRGGBB pixels as a complete image file in memory, by reordering them to the RGBA
 * bytes the stb writer takes and collecting its output through a callback.
 */
#include "tests/render/image_files.h"

#include <stb_image_write.h>

namespace RenderTest
{

namespace
{

// The writer may deliver a file in several pieces, so each is added at the end of the vector
// passed as context.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

// `argb` must hold at least width x height pixels, since the writer reads that many without
// knowing the vector's size.
std::vector<uint8_t> EncodeImage(ImageKind kind, int width, int height,
                                 const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (uint32_t c : argb)
    {
        // 0x80102030 becomes the bytes 10 20 30 80.
        rgba.push_back(static_cast<uint8_t>(c >> 16));
        rgba.push_back(static_cast<uint8_t>(c >> 8));
        rgba.push_back(static_cast<uint8_t>(c));
        rgba.push_back(static_cast<uint8_t>(c >> 24));
    }
    std::vector<uint8_t> out;
    switch (kind)
    {
    case ImageKind::Bmp:
        stbi_write_bmp_to_func(Append, &out, width, height, 4, rgba.data());
        break;
    case ImageKind::Tga:
        stbi_write_tga_to_func(Append, &out, width, height, 4, rgba.data());
        break;
    case ImageKind::Png:
        stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
        break;
    case ImageKind::Jpeg:
        stbi_write_jpg_to_func(Append, &out, width, height, 4, rgba.data(), 100);
        break;
    }
    return out;
}

} // namespace RenderTest
