#pragma once

#include <cstdint>

#include "foundation/containers/chunk_list.h"
#include "foundation/math/colour.h"
#include "platform/export.h"

namespace Flarion
{

class D3D;
class Texture;

// The textures made for materials on the device of one D3D object, which
// owns the manager from Init to Kill. The manager owns every texture it
// made; destroying it deletes those still listed, so materials release
// theirs before the device is killed.
class FLARX_API TextureManager
{
public:
    using TextureList = ChunkList<Texture*, 10>;

    explicit TextureManager(D3D* d3d);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // A texture decoded from a complete image file held in memory (copied);
    // null, keeping nothing, when it cannot be made. Every call makes a new
    // texture, even for an image already loaded.
    Texture* CreateTexture(const void* fileImage, unsigned byteSize);
    // A texture from width x height A8R8G8B8 pixels (copied); mipLevels 0
    // makes the full chain.
    Texture* CreateTexture(const void* pixels, int width, int height, int mipLevels);
    // Takes it off the list (first occurrence) and deletes it; null is
    // ignored.
    void DestroyTexture(Texture* texture);
    // Replace the source and make the device texture again; false when that
    // fails (the texture then has none).
    bool UpdateTexture(Texture* texture, const void* fileImage, unsigned byteSize);
    bool UpdateTexture(Texture* texture, const void* pixels, int width, int height, int mipLevels);

    // Releases every device texture; the records stay.
    void UnbindAll();
    // Makes every device texture again, in order. At the first failure the
    // ones made before it are released again, and false.
    bool RebindAll();

    // Reads an image file into a new array of width x height colours, rows
    // from the top, which the caller frees with delete[]. False, with no
    // array, when the file cannot be read or decoded.
    static bool LoadBitmapA(const char* fileName, Colour*& pixels, int& width, int& height);

    D3D* GetD3D() const { return d3d_; }
    const TextureList& GetTextures() const { return textures_; }
    // Unique to this manager in the process: a material holding a texture
    // of a manager that has gone (its D3D was killed or made again) sees
    // that the texture went with it.
    uint64_t GetSerial() const { return serial_; }

private:
    // Keeps the texture when its first Init succeeds, otherwise deletes it.
    Texture* Adopt(Texture* texture);

    D3D* d3d_;
    TextureList textures_;
    uint64_t serial_;
};

} // namespace Flarion
