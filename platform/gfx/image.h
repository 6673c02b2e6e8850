#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/basic_types.h"
#include "platform/gfx/device.h"

// Images for textures: decoding files (BMP, TGA with or without run-length
// packing, PNG, JPEG, 8-bit PPM and PGM) and filling textures from pixels.
namespace Gfx
{

// Larger images are refused: they would not fit a texture anyway.
constexpr uint32_t kMaxImageSide = 8192;
// Larger files are refused before they are read.
constexpr size_t kMaxImageFileSize = size_t{512} << 20;
// The work one decode may do, in pixels produced: the image's pixels, once
// per pass the decoder makes over them. Every kind makes one pass, except a
// progressive JPEG, which makes one per scan. A file may announce a large
// image in a few bytes, so this, and not the file's size, bounds the time
// and memory a decode takes.
constexpr uint64_t kImagePixelBudget = uint64_t{64} << 20;
// Progressive JPEG files with more scans are refused (encoders write ten or
// so).
constexpr uint32_t kMaxJpegScans = 32;

// Pixels as 0xAARRGGBB, rows from the top.
struct Image
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Colour32> pixels;
};

struct ImageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t mipLevels = 0;
    Format format = Format::Unknown;
};

// kInvalidData for anything that is not a complete image of a known kind,
// for images larger than kMaxImageSide and for decodes above
// kImagePixelBudget; the image is then left empty. Damaged files are refused
// before the decoder spends time on them: pixel data that ends before the
// image does (run-length packets included), a JPEG scan whose coded data is
// shorter than its blocks need or is cut off by the end of the file, more
// than kMaxJpegScans scans.
PLATFORM_API HResult DecodeImage(const void* data, size_t size, Image* image);
// The whole file, or kFail when it cannot be opened or read to its end, or
// is not a regular file of at most kMaxImageFileSize bytes (a FIFO, device
// or folder is refused without waiting on it).
PLATFORM_API HResult ReadFileBytes(const char* path, std::vector<uint8_t>* bytes);
PLATFORM_API HResult LoadImageFile(const char* path, Image* image);

// Copies width x height pixels (rows `pitch` bytes apart) into the top-left
// corner of a level of an A8R8G8B8 or X8R8G8B8 texture, clipped to it.
PLATFORM_API HResult FillTextureLevel(Texture* texture, uint32_t level, const Colour32* pixels,
                                      uint32_t width, uint32_t height, uint32_t pitch);
// Fills every level below the top from the one above it, each texel the
// average of the 2 x 2 texels it covers.
PLATFORM_API HResult BuildMipLevels(Texture* texture);

// A texture of the image's size in A8R8G8B8 (mipLevels 0: the full chain),
// every level filled.
PLATFORM_API HResult CreateTextureFromImage(Device* device, const Image& image, uint32_t mipLevels,
                                            uint32_t usage, Pool pool, Texture** texture);
// Decodes a complete image file held in memory into a new texture.
PLATFORM_API HResult CreateTextureFromFileInMemory(Device* device, const void* data, size_t size,
                                                   uint32_t mipLevels, uint32_t usage, Pool pool,
                                                   Texture** texture, ImageInfo* info = nullptr);

} // namespace Gfx
