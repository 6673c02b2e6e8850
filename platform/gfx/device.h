#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/export.h"
#include "platform/gfx/adapter.h"
#include "platform/gfx/basic_types.h"
#include "platform/gfx/formats.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/result.h"
#include "platform/gfx/stage_states.h"

namespace Gfx
{

class DeviceBase;

enum class TransformState : uint32_t
{
    View = 2,
    Projection = 3,
    Texture0 = 16,
    Texture1 = 17,
    Texture2 = 18,
    Texture3 = 19,
    Texture4 = 20,
    Texture5 = 21,
    Texture6 = 22,
    Texture7 = 23,
    World = 256,
};

namespace ClearFlags
{
constexpr uint32_t Target = 0x1;
constexpr uint32_t ZBuffer = 0x2;
constexpr uint32_t Stencil = 0x4;
} // namespace ClearFlags

// Something a device created: a buffer or a texture. It belongs to one
// device and is destroyed with Release (or delete). A device that still has
// it bound forgets it first. When the device goes first, the resource stays
// valid as an object, but every operation on it fails.
class PLATFORM_API Resource
{
public:
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    void Release() { delete this; }

    ResourceType GetType() const { return type_; }
    Pool GetPool() const { return pool_; }
    uint32_t GetUsage() const { return usage_; }
    // The device that created it, or null once that device is gone.
    DeviceBase* GetDevice() const { return device_; }

protected:
    Resource(DeviceBase* device, ResourceType type, Pool pool, uint32_t usage);
    // The device is being destroyed: free what lives in it.
    virtual void OnDeviceGone() {}

private:
    friend class DeviceBase;
    DeviceBase* device_;
    Resource* prev_ = nullptr;
    Resource* next_ = nullptr;
    ResourceType type_;
    Pool pool_;
    uint32_t usage_;
};

// A vertex or index buffer: bytes the caller fills through Lock.
class PLATFORM_API Buffer : public Resource
{
public:
    // Locks `size` bytes from `offset` (size 0: up to the end). One lock at
    // a time; flags are Lock::*.
    virtual HResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    virtual HResult Unlock();
    bool IsLocked() const { return locked_; }
    uint32_t GetLength() const { return length_; }

protected:
    Buffer(DeviceBase* device, ResourceType type, Pool pool, uint32_t usage, uint32_t length);
    // Called with a validated range.
    virtual HResult DoLock(uint32_t offset, uint32_t size, uint32_t flags, void** data) = 0;
    virtual void DoUnlock() = 0;

private:
    uint32_t length_;
    bool locked_ = false;
};

struct VertexBufferDesc
{
    Format format = Format::VertexData;
    ResourceType type = ResourceType::VertexBuffer;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t size = 0;
    uint32_t fvf = 0;
};

class PLATFORM_API VertexBuffer : public Buffer
{
public:
    HResult GetDesc(VertexBufferDesc* desc) const;
    uint32_t GetFvf() const { return fvf_; }

protected:
    VertexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool);

private:
    uint32_t fvf_;
};

struct IndexBufferDesc
{
    Format format = Format::Index16;
    ResourceType type = ResourceType::IndexBuffer;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t size = 0;
};

class PLATFORM_API IndexBuffer : public Buffer
{
public:
    HResult GetDesc(IndexBufferDesc* desc) const;
    Format GetFormat() const { return format_; }
    // 2 or 4 bytes.
    uint32_t GetIndexSize() const { return format_ == Format::Index32 ? 4 : 2; }

protected:
    IndexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, Format format, Pool pool);

private:
    Format format_;
};

struct SurfaceDesc
{
    Format format = Format::Unknown;
    ResourceType type = ResourceType::Surface;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t size = 0;
    uint32_t multiSampleType = kMultisampleNone;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct LockedRect
{
    int32_t pitch = 0;
    void* bits = nullptr;
};

// A 2D texture with its mip levels. Every texture keeps its texels in
// memory as well, which is what Lock hands out and what survives a reset.
class PLATFORM_API Texture : public Resource
{
public:
    ~Texture() override;

    uint32_t GetLevelCount() const { return levelCount_; }
    Format GetFormat() const { return format_; }
    HResult GetLevelDesc(uint32_t level, SurfaceDesc* desc) const;
    // A null rect locks the whole level. Each level locks once at a time.
    virtual HResult LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags);
    virtual HResult UnlockRect(uint32_t level);

    // The texels of a level, rows of GetLevelPitch bytes; null for a level
    // that does not exist.
    const uint8_t* GetLevelData(uint32_t level) const;
    uint32_t GetLevelPitch(uint32_t level) const;
    uint32_t GetLevelWidth(uint32_t level) const;
    uint32_t GetLevelHeight(uint32_t level) const;

    // Levels of a full chain down to 1 x 1.
    static uint32_t FullChainLength(uint32_t width, uint32_t height);

protected:
    Texture(DeviceBase* device, uint32_t usage, Format format, Pool pool);
    // Allocates the levels (zero texels); false when memory runs out.
    bool Allocate(uint32_t width, uint32_t height, uint32_t levels);
    // A writing lock of `dirty` in `level` ended.
    virtual void OnLevelWritten(uint32_t level, const Rect& dirty)
    {
        (void)level;
        (void)dirty;
    }

private:
    struct Level
    {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t pitch = 0;
        size_t offset = 0;
        bool locked = false;
        bool readOnly = false;
        Rect dirty;
    };
    static constexpr uint32_t kMaxLevels = 16;

    Format format_;
    uint32_t levelCount_ = 0;
    Level levels_[kMaxLevels];
    ByteBlock texels_;
};

// The rendering device: fixed-function state, buffers and textures, and the
// frame. Calls follow the classic immediate-mode pattern: set states, bind a
// vertex format, a stream and indices, draw inside BeginScene / EndScene,
// then Present. State changes are cheap; backends apply them when drawing.
class PLATFORM_API Device
{
public:
    virtual ~Device() = default;

    virtual HResult BeginScene() = 0;
    virtual HResult EndScene() = 0;
    virtual HResult Present() = 0;
    // New back-buffer size or window. Every state returns to its default;
    // resources in Pool::Default must have been released (else kInvalidCall).
    virtual HResult Reset(PresentParameters* params) = 0;
    // Clears the viewport, or the given rectangles within it.
    virtual HResult Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour,
                          float z, uint32_t stencil) = 0;

    virtual HResult SetRenderState(RenderState state, uint32_t value) = 0;
    virtual HResult GetRenderState(RenderState state, uint32_t* value) = 0;
    virtual HResult SetTextureStageState(uint32_t stage, StageState type, uint32_t value) = 0;
    virtual HResult GetTextureStageState(uint32_t stage, StageState type, uint32_t* value) = 0;
    // A null texture unbinds: the stage then reads white.
    virtual HResult SetTexture(uint32_t stage, Texture* texture) = 0;
    virtual HResult GetTexture(uint32_t stage, Texture** texture) = 0;
    virtual HResult SetTransform(TransformState state, const Matrix& matrix) = 0;
    virtual HResult GetTransform(TransformState state, Matrix* matrix) = 0;
    virtual HResult SetViewport(const Viewport& viewport) = 0;
    virtual HResult GetViewport(Viewport* viewport) = 0;

    // The layout of the vertices drawn next (Fvf::* bits).
    virtual HResult SetVertexFormat(uint32_t fvf) = 0;
    virtual HResult GetVertexFormat(uint32_t* fvf) = 0;
    // Only stream 0 exists.
    virtual HResult SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) = 0;
    // Indices of the next draws, relative to baseVertexIndex in the stream.
    virtual HResult SetIndices(IndexBuffer* buffer, uint32_t baseVertexIndex) = 0;
    // Indexed draw: primitiveCount primitives from startIndex; every index
    // plus the base vertex lies in minIndex .. minIndex + vertexCount - 1.
    virtual HResult DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex,
                                         uint32_t vertexCount, uint32_t startIndex,
                                         uint32_t primitiveCount) = 0;

    virtual HResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                       VertexBuffer** buffer) = 0;
    virtual HResult CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                      IndexBuffer** buffer) = 0;
    // levels 0 makes the full chain. Formats: A8R8G8B8 and X8R8G8B8.
    virtual HResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  Format format, Pool pool, Texture** texture) = 0;

    virtual HResult GetDeviceCaps(Caps* caps) = 0;

    // Enumerated values (Blend::One, TextureOp::Modulate ...) pass as they are.
    template <typename E>
    requires std::is_enum_v<E> HResult SetRenderState(RenderState state, E value)
    {
        return SetRenderState(state, static_cast<uint32_t>(value));
    }
    template <typename E>
    requires std::is_enum_v<E> HResult SetTextureStageState(uint32_t stage, StageState type,
                                                            E value)
    {
        return SetTextureStageState(stage, type, static_cast<uint32_t>(value));
    }
};

} // namespace Gfx
