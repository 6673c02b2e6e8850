// Decoding image files into pixels: the checks of image_checks.h first,
// then the decoder.
#include <climits>
#include <memory>
#include <stb_image.h>

#include "platform/gfx/image.h"
#include "platform/gfx/image_checks.h"
#include "platform/safe_open.h"

namespace Gfx
{

namespace
{

struct StbFree
{
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

} // namespace

HResult DecodeImage(const void* data, size_t size, Image* image)
{
    if (!image)
        return kInvalidCall;
    *image = Image{};
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
        return kInvalidData;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int w = 0;
    int h = 0;
    int channels = 0;
    uint32_t passes = 1;
    // The header alone tells the size: refuse huge images, and files that
    // would make the decoder work for nothing, before it allocates for them.
    if (!IsDecodable(bytes, size, &passes) ||
        !stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 ||
        h <= 0 || static_cast<uint32_t>(w) > kMaxImageSide ||
        static_cast<uint32_t>(h) > kMaxImageSide ||
        uint64_t{static_cast<uint32_t>(w)} * static_cast<uint32_t>(h) * passes > kImagePixelBudget)
        return kInvalidData;
    std::vector<uint8_t> repaired;
    if (DropEmptyPngDataChunks(bytes, size, repaired))
    {
        bytes = repaired.data();
        size = repaired.size();
    }
    const int announcedWidth = w;
    const int announcedHeight = h;
    std::unique_ptr<stbi_uc, StbFree> rgba(
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4));
    // The pixels must be those of the size that was checked.
    if (!rgba || w != announcedWidth || h != announcedHeight)
        return kInvalidData;
    image->width = static_cast<uint32_t>(w);
    image->height = static_cast<uint32_t>(h);
    image->pixels.resize(size_t{image->width} * image->height);
    const stbi_uc* p = rgba.get();
    for (Colour32& c : image->pixels)
    {
        c = (Colour32{p[3]} << 24) | (Colour32{p[0]} << 16) | (Colour32{p[1]} << 8) | p[2];
        p += 4;
    }
    return kOk;
}

HResult ReadFileBytes(const char* path, std::vector<uint8_t>* bytes)
{
    if (!path || !bytes)
        return kInvalidCall;
    return Platform::ReadRegularFile(path, kMaxImageFileSize, *bytes) ? kOk : kFail;
}

HResult LoadImageFile(const char* path, Image* image)
{
    if (!image)
        return kInvalidCall;
    *image = Image{};
    std::vector<uint8_t> bytes;
    const HResult hr = ReadFileBytes(path, &bytes);
    if (Failed(hr))
        return hr;
    return DecodeImage(bytes.data(), bytes.size(), image);
}

} // namespace Gfx
