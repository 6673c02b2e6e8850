// Image files into textures: whatever the bytes, decoding either fails with
// a clear result or yields a texture of the decoded size, every level filled.
#include <cstdint>
#include <cstdlib>

#include "platform/gfx/image.h"
#include "platform/gfx/testing/recording_device.h"

namespace
{

Gfx::RecordingDevice& Device()
{
    static Gfx::RecordingDevice device(
        []
        {
            Gfx::PresentParameters p;
            p.backBufferWidth = p.backBufferHeight = 16;
            p.windowed = true;
            return p;
        }());
    return device;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Gfx::RecordingDevice& device = Device();
    Gfx::Texture* texture = nullptr;
    Gfx::ImageInfo info;
    const Gfx::HResult hr = Gfx::CreateTextureFromFileInMemory(&device, data, size, 0, 0,
                                                               Gfx::Pool::Managed, &texture, &info);
    if (Gfx::Succeeded(hr))
    {
        if (!texture || texture->GetLevelWidth(0) != info.width ||
            texture->GetLevelHeight(0) != info.height || info.width > Gfx::kMaxImageSide ||
            texture->GetLevelCount() != info.mipLevels)
            std::abort();
        texture->Release();
    }
    else if (texture || hr == Gfx::kOk)
    {
        std::abort();
    }
    if (device.GetLiveResourceCount() != 0)
        std::abort();
    device.ClearLog();
    return 0;
}
