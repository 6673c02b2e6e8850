/*
 * Makes textures for the device of one D3D and keeps them in a list that it owns. Both
 * CreateTexture forms pass a new Texture through Adopt, so a texture enters the list only after a
 * successful Init. UnbindAll and RebindAll walk that list, the first releasing the device side and
 * the second building it again from the records that stayed.
 */
#include "render/texture_manager.h"

#include <atomic>

#include "platform/gfx/image.h"
#include "render/texture.h"
#include "render/texture_file.h"

namespace Flarion
{

namespace
{

// Starts at 1, so no manager gets serial 0, the value a material holds before it has made a
// texture. The atomic increment keeps the numbers distinct even when managers are built on
// different threads.
std::atomic<uint64_t> nextSerial{1};

} // namespace

TextureManager::TextureManager(D3D* d3d) : d3d_(d3d), serial_(nextSerial++)
{
}

TextureManager::~TextureManager()
{
    for (Texture* texture : textures_)
        delete texture;
    textures_.Clear();
}

Texture* TextureManager::Adopt(Texture* texture)
{
    if (!texture->Init(d3d_))
    {
        delete texture;
        return nullptr;
    }
    textures_.PushBack(texture);
    return texture;
}

Texture* TextureManager::CreateTexture(const void* fileImage, unsigned byteSize)
{
    return Adopt(new Texture(fileImage, byteSize));
}

Texture* TextureManager::CreateTexture(const void* pixels, int width, int height, int mipLevels)
{
    return Adopt(new Texture(pixels, width, height, mipLevels));
}

void TextureManager::DestroyTexture(Texture* texture)
{
    if (!texture)
        return;
    textures_.RemoveValue(texture);
    delete texture;
}

bool TextureManager::UpdateTexture(Texture* texture, const void* fileImage, unsigned byteSize)
{
    if (!texture)
        return false;
    // The texture stays listed whether or not Init then succeeds, so a later RebindAll tries the
    // new source again.
    texture->SetFileSource(fileImage, byteSize);
    return texture->Init(d3d_);
}

bool TextureManager::UpdateTexture(Texture* texture, const void* pixels, int width, int height,
                                   int mipLevels)
{
    if (!texture)
        return false;
    texture->SetPixelSource(pixels, width, height, mipLevels);
    return texture->Init(d3d_);
}

void TextureManager::UnbindAll()
{
    for (Texture* texture : textures_)
        texture->Done();
}

bool TextureManager::RebindAll()
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
    {
        if ((*it)->Init(d3d_))
            continue;
        for (auto done = textures_.begin(); done != it; ++done)
            (*done)->Done();
        return false;
    }
    return true;
}

bool TextureManager::LoadBitmapA(const char* fileName, Colour*& pixels, int& width, int& height)
{
    // Set before the first exit, so a failure leaves a null array; width and height then keep
    // their old values.
    pixels = nullptr;
    std::vector<uint8_t> bytes;
    Gfx::Image image;
    if (!fileName || !ReadTextureFile(fileName, bytes) ||
        Gfx::Failed(Gfx::DecodeImage(bytes.data(), bytes.size(), &image)))
        return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = new Colour[image.pixels.size()];
    for (size_t i = 0; i < image.pixels.size(); ++i)
        pixels[i].SetValue(image.pixels[i]);
    return true;
}

} // namespace Flarion
