/*
 * Holds what buffers and textures share on every device: registration with the device, lock
 * bookkeeping, and the layout of a texture's mip levels in one block of memory. A resource
 * attaches itself to its device when built and detaches when destroyed; while its device pointer
 * is null, locks are refused. Buffer checks a lock request and passes a valid one to DoLock,
 * whereas Texture serves locks from its own memory, so Allocate must succeed first. Finished
 * texture writes are reported through OnLevelWritten.
 */
#include <algorithm>

#include "platform/gfx/device.h"
#include "platform/gfx/device_base.h"

namespace Gfx
{

Resource::Resource(DeviceBase* device, ResourceType type, Pool pool, uint32_t usage)
    : device_(device), type_(type), pool_(pool), usage_(usage)
{
    if (device_)
        device_->Attach(this);
}

Resource::~Resource()
{
    if (device_)
        device_->Detach(this);
}

Buffer::Buffer(DeviceBase* device, ResourceType type, Pool pool, uint32_t usage, uint32_t length)
    : Resource(device, type, pool, usage), length_(length)
{
}

HResult Buffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (data)
        *data = nullptr;
    // An offset equal to the length is refused too, so a zero-length buffer can never be locked.
    if (!data || !GetDevice() || locked_ || offset >= length_)
        return kInvalidCall;
    if (size == 0)
        size = length_ - offset;
    // Compared by subtraction because offset + size could wrap in 32 bits. With length 100 and
    // offset 60, size 0 has become 40 above, while size 50 is refused here.
    if (size > length_ - offset)
        return kInvalidCall;
    const HResult hr = DoLock(offset, size, flags, data);
    if (Failed(hr))
    {
        *data = nullptr;
        return hr;
    }
    locked_ = true;
    return kOk;
}

HResult Buffer::Unlock()
{
    if (!locked_)
        return kInvalidCall;
    // The lock ends even when the device is gone; only the DoUnlock hook needs one.
    locked_ = false;
    if (GetDevice())
        DoUnlock();
    return kOk;
}

VertexBuffer::VertexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, uint32_t fvf,
                           Pool pool)
    : Buffer(device, ResourceType::VertexBuffer, pool, usage, length), fvf_(fvf)
{
}

HResult VertexBuffer::GetDesc(VertexBufferDesc* desc) const
{
    if (!desc)
        return kInvalidCall;
    *desc = VertexBufferDesc{
        Format::VertexData, ResourceType::VertexBuffer, GetUsage(), GetPool(), GetLength(), fvf_};
    return kOk;
}

IndexBuffer::IndexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, Format format,
                         Pool pool)
    : Buffer(device, ResourceType::IndexBuffer, pool, usage, length), format_(format)
{
}

HResult IndexBuffer::GetDesc(IndexBufferDesc* desc) const
{
    if (!desc)
        return kInvalidCall;
    *desc = IndexBufferDesc{format_, ResourceType::IndexBuffer, GetUsage(), GetPool(), GetLength()};
    return kOk;
}

Texture::Texture(DeviceBase* device, uint32_t usage, Format format, Pool pool)
    : Resource(device, ResourceType::Texture, pool, usage), format_(format)
{
}

Texture::~Texture() = default;

// Counts the halvings of the larger side down to 1: 256 x 64 gives 9 levels, and 5 x 3 gives 3
// (sides 5, 2, 1).
uint32_t Texture::FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

bool Texture::Allocate(uint32_t width, uint32_t height, uint32_t levels)
{
    const uint32_t bpp = FormatBytesPerPixel(format_);
    levels = std::min({levels, FullChainLength(width, height), kMaxLevels});
    size_t total = 0;
    for (uint32_t i = 0; i < levels; ++i)
    {
        Level& level = levels_[i];
        // The shorter side reaches 0 first when shifted, so both are held at 1 or more.
        level.width = std::max(1u, width >> i);
        level.height = std::max(1u, height >> i);
        level.pitch = level.width * bpp;
        // Levels lie end to end. A full 4 x 2 chain at 4 bytes a pixel has offsets 0, 32 and 40,
        // and 44 bytes in all.
        level.offset = total;
        total += static_cast<size_t>(level.pitch) * level.height;
    }
    texels_ = AllocateZeroed(total);
    if (!texels_)
        return false;
    // Set only once the memory exists, because the accessors and LockRect use texels_ for any
    // level below this count.
    levelCount_ = levels;
    return true;
}

const uint8_t* Texture::GetLevelData(uint32_t level) const
{
    return level < levelCount_ ? texels_.get() + levels_[level].offset : nullptr;
}

uint32_t Texture::GetLevelPitch(uint32_t level) const
{
    return level < levelCount_ ? levels_[level].pitch : 0;
}

uint32_t Texture::GetLevelWidth(uint32_t level) const
{
    return level < levelCount_ ? levels_[level].width : 0;
}

uint32_t Texture::GetLevelHeight(uint32_t level) const
{
    return level < levelCount_ ? levels_[level].height : 0;
}

HResult Texture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const
{
    if (!desc || level >= levelCount_)
        return kInvalidCall;
    const Level& l = levels_[level];
    *desc = SurfaceDesc{format_,
                        ResourceType::Surface,
                        GetUsage(),
                        GetPool(),
                        l.pitch * l.height,
                        kMultisampleNone,
                        l.width,
                        l.height};
    return kOk;
}

HResult Texture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags)
{
    if (locked)
        *locked = LockedRect{};
    if (!locked || !GetDevice() || level >= levelCount_ || levels_[level].locked)
        return kInvalidCall;
    Level& l = levels_[level];
    Rect area{0, 0, static_cast<int32_t>(l.width), static_cast<int32_t>(l.height)};
    if (rect)
    {
        // A rectangle that is empty, inverted or partly outside the level is refused, not clipped.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || rect->right > area.right || rect->bottom > area.bottom)
            return kInvalidCall;
        area = *rect;
    }
    const uint32_t bpp = FormatBytesPerPixel(format_);
    locked->pitch = static_cast<int32_t>(l.pitch);
    locked->bits = texels_.get() + l.offset + static_cast<size_t>(area.top) * l.pitch +
                   static_cast<size_t>(area.left) * bpp;
    l.locked = true;
    l.readOnly = (flags & Lock::ReadOnly) != 0;
    // Kept until UnlockRect, which passes it to OnLevelWritten; without a rectangle it is the
    // whole level.
    l.dirty = area;
    return kOk;
}

HResult Texture::UnlockRect(uint32_t level)
{
    if (level >= levelCount_ || !levels_[level].locked)
        return kInvalidCall;
    Level& l = levels_[level];
    l.locked = false;
    // A read-only lock changed nothing, so no write is reported for it.
    if (!l.readOnly && GetDevice())
        OnLevelWritten(level, l.dirty);
    return kOk;
}

} // namespace Gfx
