#pragma once

#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/device.h"

namespace Flarion
{

class D3D;

// One device texture and the source it is made from: a complete image file
// held in memory, or 32-bit A8R8G8B8 pixels. The texture keeps its own copy
// of the source, so it can be made again at any time (after the device
// textures were released for a lost context, say) whatever became of the
// caller's memory.
class FLARX_API Texture
{
public:
    // Sources are copied; nothing of the caller's is kept.
    Texture(const void* fileImage, unsigned byteSize);
    // mipLevels 0 makes the full chain.
    Texture(const void* pixels, int width, int height, int mipLevels);
    // Releases the device texture.
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // (Re)creates the device texture from the source on the device of
    // `d3d`: every mip level filled, in the managed pool, so it survives a
    // reset. False, with no device texture, when the source cannot be
    // decoded or the device refuses.
    bool Init(D3D* d3d);
    // Releases the device texture, if any.
    void Done();

    // Replace the source; the device texture stays until the next Init.
    void SetFileSource(const void* fileImage, unsigned byteSize);
    void SetPixelSource(const void* pixels, int width, int height, int mipLevels);

    // Null while not created.
    Gfx::Texture* GetD3DTexture() const { return texture_; }
    bool IsFromFile() const { return fromFile_; }
    // The byte size of a file source; the width of a pixel source.
    unsigned GetSize() const { return size_; }
    int GetHeight() const { return height_; }
    int GetMipLevels() const { return mipLevels_; }

private:
    Gfx::Texture* texture_ = nullptr;
    std::vector<uint8_t> source_;
    bool fromFile_ = false;
    unsigned size_ = 0;
    int height_ = 0;
    int mipLevels_ = 0;
};

} // namespace Flarion
