/*
 * Keeps a private copy of an image file or of raw pixels and builds a device texture from it on
 * request. The constructors and setters only store the source; Init does the device work, and can
 * be repeated because the source stays in memory. Done drops the device texture but not the
 * source.
 */
#include "render/texture.h"

#include <cstring>

#include "platform/gfx/image.h"
#include "render/d3d.h"

namespace Flarion
{

Texture::Texture(const void* fileImage, unsigned byteSize)
{
    SetFileSource(fileImage, byteSize);
}

Texture::Texture(const void* pixels, int width, int height, int mipLevels)
{
    SetPixelSource(pixels, width, height, mipLevels);
}

Texture::~Texture()
{
    Done();
}

void Texture::SetFileSource(const void* fileImage, unsigned byteSize)
{
    fromFile_ = true;
    // A null image counts as zero bytes, so the source ends up empty and Init returns false.
    size_ = fileImage ? byteSize : 0;
    height_ = 0;
    mipLevels_ = 0;
    const auto* bytes = static_cast<const uint8_t*>(fileImage);
    source_.assign(bytes, bytes + size_);
}

void Texture::SetPixelSource(const void* pixels, int width, int height, int mipLevels)
{
    fromFile_ = false;
    size_ = width > 0 ? static_cast<unsigned>(width) : 0;
    height_ = height > 0 ? height : 0;
    mipLevels_ = mipLevels > 0 ? mipLevels : 0;
    source_.clear();
    // Sizes no texture can have leave the source empty, and Init fails.
    if (!pixels || size_ > Gfx::kMaxImageSide ||
        static_cast<unsigned>(height_) > Gfx::kMaxImageSide)
        return;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    // Widened to size_t before multiplying, so the product is not cut to 32 bits. 64 x 32 pixels
    // copy 8192 bytes.
    source_.assign(bytes, bytes + size_t{size_} * static_cast<size_t>(height_) * 4);
}

bool Texture::Init(D3D* d3d)
{
    // Releasing first means a failed Init leaves no texture, not the previous one.
    Done();
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    if (!device || source_.empty())
        return false;
    if (fromFile_)
        return Gfx::Succeeded(Gfx::CreateTextureFromFileInMemory(
            device, source_.data(), source_.size(), 0, 0, Gfx::Pool::Managed, &texture_));

    const auto width = size_;
    const auto height = static_cast<uint32_t>(height_);
    Gfx::Texture* created = nullptr;
    if (Gfx::Failed(device->CreateTexture(width, height, static_cast<uint32_t>(mipLevels_), 0,
                                          Gfx::Format::A8R8G8B8, Gfx::Pool::Managed, &created)))
        return false;
    Gfx::LockedRect locked;
    bool ok = Gfx::Succeeded(created->LockRect(0, &locked, nullptr, 0));
    if (ok)
    {
        // The source rows are packed, while the device's pitch may be wider than width x 4, so
        // each row is copied separately.
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) +
                            size_t{y} * static_cast<uint32_t>(locked.pitch),
                        source_.data() + size_t{y} * width * 4, size_t{width} * 4);
        ok = Gfx::Succeeded(created->UnlockRect(0)) && Gfx::Succeeded(Gfx::BuildMipLevels(created));
    }
    if (!ok)
    {
        // Not yet stored in texture_, so Done would not release it.
        created->Release();
        return false;
    }
    texture_ = created;
    return true;
}

void Texture::Done()
{
    if (texture_)
        texture_->Release();
    texture_ = nullptr;
}

} // namespace Flarion
