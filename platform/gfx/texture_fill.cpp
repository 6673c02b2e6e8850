// Filling textures from pixels, and the textures made from image files.
#include <algorithm>
#include <cstring>

#include "platform/gfx/image.h"

namespace Gfx
{

namespace
{

// Averages each 8-bit channel separately, alpha included. Adding 2 before dividing rounds to
// nearest, with halves going up: 0, 0, 1, 1 gives (2 + 2) / 4 = 1, while 0, 0, 0, 1 gives 3 / 4 =
// 0. Four times 255 gives 1022 / 4 = 255, so no channel spills into the next.
Colour32 Average4(Colour32 a, Colour32 b, Colour32 c, Colour32 d)
{
    Colour32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) +
                             ((d >> shift) & 0xFF);
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

bool IsColourFormat(Format f)
{
    return f == Format::A8R8G8B8 || f == Format::X8R8G8B8;
}

} // namespace

// Copies pixels into the top left corner of a level, without scaling. The pitch is in bytes and
// must cover a full source row, even if part of that row is clipped away.
HResult FillTextureLevel(Texture* texture, uint32_t level, const Colour32* pixels, uint32_t width,
                         uint32_t height, uint32_t pitch)
{
    if (!texture || !pixels || !IsColourFormat(texture->GetFormat()) ||
        level >= texture->GetLevelCount() || pitch < width * 4)
        return kInvalidCall;
    // Clips to the level: a 300 x 100 source on a 256 x 256 level copies 256 x 100 texels and
    // leaves the rest of the level as it was.
    const uint32_t w = std::min(width, texture->GetLevelWidth(level));
    const uint32_t h = std::min(height, texture->GetLevelHeight(level));
    if (w == 0 || h == 0)
        return kOk;
    Rect rect{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    LockedRect locked;
    const HResult hr = texture->LockRect(level, &locked, &rect, 0);
    if (Failed(hr))
        return hr;
    const auto* src = reinterpret_cast<const uint8_t*>(pixels);
    auto* dst = static_cast<uint8_t*>(locked.bits);
    // Rows are copied one by one because source and texture may have different pitches.
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(dst + size_t{y} * static_cast<uint32_t>(locked.pitch), src + size_t{y} * pitch,
                    size_t{w} * 4);
    return texture->UnlockRect(level);
}

// Fills each level from the one above it, so level 0 must hold its pixels first and the levels
// must be built in ascending order. With a single level there is nothing to do. If a lock fails,
// the levels before it are already rewritten.
HResult BuildMipLevels(Texture* texture)
{
    if (!texture || !IsColourFormat(texture->GetFormat()))
        return kInvalidCall;
    for (uint32_t level = 1; level < texture->GetLevelCount(); ++level)
    {
        const uint32_t sw = texture->GetLevelWidth(level - 1);
        const uint32_t sh = texture->GetLevelHeight(level - 1);
        const uint32_t spitch = texture->GetLevelPitch(level - 1);
        const uint8_t* src = texture->GetLevelData(level - 1);
        LockedRect locked;
        const HResult hr = texture->LockRect(level, &locked, nullptr, 0);
        if (Failed(hr))
            return hr;
        const uint32_t w = texture->GetLevelWidth(level);
        const uint32_t h = texture->GetLevelHeight(level);
        // Coordinates are clamped to the last column and row, which matters once one side has
        // shrunk to 1. Reducing 4 x 1 to 2 x 1 asks for row 1 and gets row 0 again, so the average
        // is that of the two real texels.
        auto texel = [&](uint32_t x, uint32_t y)
        {
            Colour32 c;
            std::memcpy(&c, src + size_t{std::min(y, sh - 1)} * spitch + std::min(x, sw - 1) * 4,
                        4);
            return c;
        };
        for (uint32_t y = 0; y < h; ++y)
        {
            auto* row = static_cast<uint8_t*>(locked.bits) +
                        size_t{y} * static_cast<uint32_t>(locked.pitch);
            for (uint32_t x = 0; x < w; ++x)
            {
                const Colour32 c = Average4(texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y),
                                            texel(2 * x, 2 * y + 1), texel(2 * x + 1, 2 * y + 1));
                std::memcpy(row + x * 4, &c, 4);
            }
        }
        texture->UnlockRect(level);
    }
    return kOk;
}

HResult CreateTextureFromImage(Device* device, const Image& image, uint32_t mipLevels,
                               uint32_t usage, Pool pool, Texture** texture)
{
    if (!texture)
        return kInvalidCall;
    *texture = nullptr;
    // The pixel count must match exactly, since the fill below reads width times height texels.
    // The product is formed in size_t so that large sizes do not wrap at 32 bits.
    if (!device || image.width == 0 || image.height == 0 ||
        image.pixels.size() != size_t{image.width} * image.height)
        return kInvalidCall;
    Texture* t = nullptr;
    HResult hr = device->CreateTexture(image.width, image.height, mipLevels, usage,
                                       Format::A8R8G8B8, pool, &t);
    if (Failed(hr))
        return hr;
    // The image rows are tightly packed, hence a pitch of four bytes per texel.
    hr = FillTextureLevel(t, 0, image.pixels.data(), image.width, image.height, image.width * 4);
    if (Succeeded(hr))
        hr = BuildMipLevels(t);
    if (Failed(hr))
    {
        // The texture has not been handed out yet, so it is released here and the caller's pointer
        // stays null.
        t->Release();
        return hr;
    }
    *texture = t;
    return kOk;
}

HResult CreateTextureFromFileInMemory(Device* device, const void* data, size_t size,
                                      uint32_t mipLevels, uint32_t usage, Pool pool,
                                      Texture** texture, ImageInfo* info)
{
    if (!texture)
        return kInvalidCall;
    *texture = nullptr;
    if (!device)
        return kInvalidCall;
    Image image;
    HResult hr = DecodeImage(data, size, &image);
    if (Failed(hr))
        return hr;
    hr = CreateTextureFromImage(device, image, mipLevels, usage, pool, texture);
    // The level count is read from the finished texture, because it can differ from the mipLevels
    // requested. On failure info is left untouched.
    if (Succeeded(hr) && info)
        *info = ImageInfo{image.width, image.height, (*texture)->GetLevelCount(), Format::A8R8G8B8};
    return hr;
}

} // namespace Gfx
