/*
 * Validates device calls, records the accepted state and leaves the rendering itself to a backend.
 * A setter checks its arguments, compares them with state_ and calls its change hook only when
 * something differs; draws, clears, presents and creations go on to a Do method once they pass.
 * The scene flag decides when drawing and presenting are allowed, and params_ supplies the limits
 * for viewports and clears. Live resources form a linked list threaded through the resources
 * themselves, which lets Detach unbind and unlink one without a search.
 */
#include "platform/gfx/device_base.h"

#include <cstring>

#include "platform/gfx/fvf.h"

namespace Gfx
{

DeviceBase::DeviceBase(const PresentParameters& params, const Caps& caps)
    : params_(params), caps_(caps)
{
    // Only the stored copy is clamped here, not the caller's struct. It comes before SetDefaults,
    // which therefore never sees a zero size.
    ClampBackBuffer(params_);
    state_.SetDefaults(params_.enableAutoDepthStencil, params_.backBufferWidth,
                       params_.backBufferHeight);
}

// The list is empty if DetachResources has already run, and this call then does nothing.
DeviceBase::~DeviceBase()
{
    DetachResources();
}

void DeviceBase::ClampBackBuffer(PresentParameters& params)
{
    // A window without area (minimised, not laid out yet) still gets a
    // back buffer: one pixel.
    if (params.backBufferWidth == 0)
        params.backBufferWidth = 1;
    if (params.backBufferHeight == 0)
        params.backBufferHeight = 1;
    if (params.backBufferCount == 0)
        params.backBufferCount = 1;
}

// Pushes the resource at the head of the list. The list does not own it: the device only unlinks
// resources and never deletes them.
void DeviceBase::Attach(Resource* resource)
{
    resource->prev_ = nullptr;
    resource->next_ = resources_;
    if (resources_)
        resources_->prev_ = resource;
    resources_ = resource;
    ++liveResources_;
}

// Removes every binding before unlinking, so state_ keeps no pointer to a resource that is about
// to go. The resource must be in this device's list.
void DeviceBase::Detach(Resource* resource)
{
    // The same texture may be bound to several stages, so the loop does not stop at the first
    // match.
    for (uint32_t s = 0; s < kMaxTextureStages; ++s)
    {
        if (state_.textures[s] == resource)
        {
            state_.textures[s] = nullptr;
            OnTextureChanged(s);
        }
    }
    if (state_.streamSource == resource)
    {
        state_.streamSource = nullptr;
        OnVertexInputChanged();
    }
    if (state_.indices == resource)
    {
        state_.indices = nullptr;
        OnIndicesChanged();
    }
    // Without a predecessor the resource is the head, so the list itself has to move on to the
    // next one.
    if (resource->prev_)
        resource->prev_->next_ = resource->next_;
    else
        resources_ = resource->next_;
    if (resource->next_)
        resource->next_->prev_ = resource->prev_;
    resource->prev_ = resource->next_ = nullptr;
    // From here on GetDevice returns null, so the setters refuse to bind this resource again.
    resource->device_ = nullptr;
    --liveResources_;
}

void DeviceBase::DetachResources()
{
    while (resources_)
    {
        Resource* r = resources_;
        // Runs before Detach because that clears the device pointer, which the resource may still
        // need to free what lives in the device. Detach then advances the head, which is what ends
        // the loop.
        r->OnDeviceGone();
        Detach(r);
    }
}

uint32_t DeviceBase::CountResourcesInPool(Pool pool) const
{
    uint32_t n = 0;
    for (const Resource* r = resources_; r; r = r->next_)
        n += r->GetPool() == pool ? 1 : 0;
    return n;
}

HResult DeviceBase::BeginScene()
{
    if (inScene_)
        return kInvalidCall;
    // The scene opens only if the backend agrees; after a failure the caller may simply try again
    // and must not call EndScene.
    const HResult hr = DoBeginScene();
    if (Succeeded(hr))
        inScene_ = true;
    return hr;
}

HResult DeviceBase::EndScene()
{
    if (!inScene_)
        return kInvalidCall;
    inScene_ = false;
    return kOk;
}

HResult DeviceBase::Present()
{
    if (inScene_)
        return kInvalidCall;
    return DoPresent();
}

HResult DeviceBase::Reset(PresentParameters* params)
{
    // Checked before anything changes, so a refused reset leaves the parameters, the state and an
    // open scene as they were.
    if (!params || CountResourcesInPool(Pool::Default) != 0)
        return kInvalidCall;
    // Clamps the caller's struct itself, so the caller reads back the sizes in use: 0 x 600
    // returns as 1 x 600.
    ClampBackBuffer(*params);
    params_ = *params;
    inScene_ = false;
    state_.SetDefaults(params_.enableAutoDepthStencil, params_.backBufferWidth,
                       params_.backBufferHeight);
    // Buffers in other pools may still exist; the state forgot them.
    return DoReset();
}

HResult DeviceBase::Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour,
                          float z, uint32_t stencil)
{
    const uint32_t known = ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil;
    // Bits outside the three known flags are refused: 0x9 leaves 0x8 after masking. A null rects
    // pointer is fine as long as rectCount is 0.
    if (flags == 0 || (flags & ~known) != 0 || (rectCount != 0 && !rects))
        return kInvalidCall;
    const bool hasDepth =
        params_.enableAutoDepthStencil && IsDepthFormat(params_.autoDepthStencilFormat);
    if ((flags & ClearFlags::ZBuffer) && !hasDepth)
        return kInvalidCall;
    // A depth format without stencil bits can clear depth but not stencil, so asking for both
    // fails as a whole and clears nothing.
    if ((flags & ClearFlags::Stencil) &&
        (!hasDepth || GetDepthBits(params_.autoDepthStencilFormat).stencil == 0))
        return kInvalidCall;
    return DoClear(rectCount, rects, flags, colour, z, stencil);
}

HResult DeviceBase::SetRenderState(RenderState state, uint32_t value)
{
    const uint32_t index = static_cast<uint32_t>(state);
    if (index >= kRenderStateCount)
        return kInvalidCall;
    // Setting the value already stored succeeds without calling the hook, so repeated states cost
    // the backend nothing.
    if (state_.renderStates[index] != value)
    {
        state_.renderStates[index] = value;
        OnRenderStateChanged(state);
    }
    return kOk;
}

HResult DeviceBase::GetRenderState(RenderState state, uint32_t* value)
{
    const uint32_t index = static_cast<uint32_t>(state);
    if (!value || index >= kRenderStateCount)
        return kInvalidCall;
    *value = state_.renderStates[index];
    return kOk;
}

HResult DeviceBase::SetTextureStageState(uint32_t stage, StageState type, uint32_t value)
{
    const uint32_t index = static_cast<uint32_t>(type);
    if (stage >= kMaxTextureStages || index >= kStageStateCount)
        return kInvalidCall;
    if (state_.stageStates[stage][index] != value)
    {
        state_.stageStates[stage][index] = value;
        OnStageStateChanged(stage, type);
    }
    return kOk;
}

HResult DeviceBase::GetTextureStageState(uint32_t stage, StageState type, uint32_t* value)
{
    const uint32_t index = static_cast<uint32_t>(type);
    if (!value || stage >= kMaxTextureStages || index >= kStageStateCount)
        return kInvalidCall;
    *value = state_.stageStates[stage][index];
    return kOk;
}

HResult DeviceBase::SetTexture(uint32_t stage, Texture* texture)
{
    if (stage >= kMaxTextureStages)
        return kInvalidCall;
    // Textures of another device, or in the system memory and scratch pools, cannot be bound. Null
    // skips these checks and unbinds the stage.
    if (texture && (texture->GetDevice() != this || texture->GetPool() == Pool::SystemMem ||
                    texture->GetPool() == Pool::Scratch))
        return kInvalidCall;
    if (state_.textures[stage] != texture)
    {
        state_.textures[stage] = texture;
        OnTextureChanged(stage);
    }
    return kOk;
}

// Hands out the bound pointer, or null for an empty stage. No reference is counted, so the caller
// gains no ownership.
HResult DeviceBase::GetTexture(uint32_t stage, Texture** texture)
{
    if (!texture || stage >= kMaxTextureStages)
        return kInvalidCall;
    *texture = state_.textures[stage];
    return kOk;
}

HResult DeviceBase::SetTransform(TransformState state, const Matrix& matrix)
{
    const int slot = TransformSlot(state);
    if (slot < 0)
        return kInvalidCall;
    // Matrix equality compares bytes, so 0.0 and -0.0 count as different and merely cause one more
    // update.
    if (!(state_.transforms[slot] == matrix))
    {
        state_.transforms[slot] = matrix;
        OnTransformChanged(state);
    }
    return kOk;
}

HResult DeviceBase::GetTransform(TransformState state, Matrix* matrix)
{
    const int slot = TransformSlot(state);
    if (!matrix || slot < 0)
        return kInvalidCall;
    *matrix = state_.transforms[slot];
    return kOk;
}

HResult DeviceBase::SetViewport(const Viewport& viewport)
{
    // The sums are 64-bit because 32-bit ones could wrap: x = 0xFFFFFFFF with width 2 would end at
    // 1 and pass the size check.
    const uint64_t right = uint64_t{viewport.x} + viewport.width;
    const uint64_t bottom = uint64_t{viewport.y} + viewport.height;
    // The depth tests are written as negated comparisons so that NaN, for which every comparison
    // is false, is refused too. On a back buffer 640 wide, x = 600 allows a width of 40 but not
    // 41.
    if (viewport.width == 0 || viewport.height == 0 || right > params_.backBufferWidth ||
        bottom > params_.backBufferHeight || !(viewport.minZ >= 0.0f) || !(viewport.maxZ <= 1.0f) ||
        !(viewport.minZ <= viewport.maxZ))
        return kInvalidCall;
    if (!(state_.viewport == viewport))
    {
        state_.viewport = viewport;
        OnViewportChanged();
    }
    return kOk;
}

HResult DeviceBase::GetViewport(Viewport* viewport)
{
    if (!viewport)
        return kInvalidCall;
    *viewport = state_.viewport;
    return kOk;
}

HResult DeviceBase::SetVertexFormat(uint32_t fvf)
{
    if (!DescribeVertexFormat(fvf).valid)
        return kInvalidCall;
    if (state_.fvf != fvf)
    {
        state_.fvf = fvf;
        OnVertexInputChanged();
    }
    return kOk;
}

HResult DeviceBase::GetVertexFormat(uint32_t* fvf)
{
    if (!fvf)
        return kInvalidCall;
    *fvf = state_.fvf;
    return kOk;
}

// The stride is not compared with the vertex format here, since the two may be set in either
// order; DrawIndexedPrimitive compares them.
HResult DeviceBase::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride)
{
    if (stream != 0 || (buffer && buffer->GetDevice() != this))
        return kInvalidCall;
    if (state_.streamSource != buffer || state_.streamStride != stride)
    {
        state_.streamSource = buffer;
        state_.streamStride = stride;
        OnVertexInputChanged();
    }
    return kOk;
}

HResult DeviceBase::SetIndices(IndexBuffer* buffer, uint32_t baseVertexIndex)
{
    if (buffer && buffer->GetDevice() != this)
        return kInvalidCall;
    // A new base vertex alone also counts as a change, even with the same buffer.
    if (state_.indices != buffer || state_.baseVertexIndex != baseVertexIndex)
    {
        state_.indices = buffer;
        state_.baseVertexIndex = baseVertexIndex;
        OnIndicesChanged();
    }
    return kOk;
}

HResult DeviceBase::DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex,
                                         uint32_t vertexCount, uint32_t startIndex,
                                         uint32_t primitiveCount)
{
    if (!inScene_)
        return kInvalidCall;
    const uint32_t indexCount = PrimitiveVertexCount(type, primitiveCount);
    // No indices for a non-zero number of primitives means the type or count cannot be drawn.
    // Drawing zero primitives succeeds below without needing any buffers bound.
    if (indexCount == 0 && primitiveCount != 0)
        return kInvalidCall;
    if (primitiveCount == 0)
        return kOk;
    const VertexLayout layout = DescribeVertexFormat(state_.fvf);
    VertexBuffer* vb = state_.streamSource;
    IndexBuffer* ib = state_.indices;
    // Bindings are judged at draw time because locks, format and stride can change after a buffer
    // is bound. A stride larger than the vertex is allowed and leaves a gap between vertices.
    if (!layout.valid || !vb || !ib || vb->IsLocked() || ib->IsLocked() ||
        vb->GetPool() == Pool::SystemMem || ib->GetPool() == Pool::SystemMem ||
        state_.streamStride < layout.size)
        return kInvalidCall;
    // The indices must lie in the index buffer and the vertices they may
    // reach in the stream: a backend never reads outside its buffers.
    const uint64_t indexEnd = uint64_t{startIndex} + indexCount;
    const uint64_t vertexEnd = uint64_t{state_.baseVertexIndex} + minIndex + vertexCount;
    // Both divisions round down, so a partial element at the end does not count. A 12-byte Index16
    // buffer holds 6 indices, so 6 indices from startIndex 3 end at 9 and fail. A 320-byte stream
    // with stride 24 holds 13 vertices, so base 10 plus 4 vertices ends at 14 and fails.
    if (indexEnd > ib->GetLength() / ib->GetIndexSize() ||
        vertexEnd > vb->GetLength() / state_.streamStride || vertexCount == 0)
        return kInvalidCall;
    return DoDraw(DrawArgs{type, minIndex, vertexCount, startIndex, primitiveCount, indexCount});
}

HResult DeviceBase::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                       VertexBuffer** buffer)
{
    if (!buffer)
        return kInvalidCall;
    *buffer = nullptr;
    // The output is already null here, so a refused call leaves no stale pointer behind. An fvf of
    // 0 creates a buffer without a declared format; any other must be valid, and the buffer must
    // hold at least one such vertex.
    if (length == 0 ||
        (fvf != 0 && (!DescribeVertexFormat(fvf).valid || length < VertexFormatSize(fvf))))
        return kInvalidCall;
    if (length > kMaxBufferLength)
        return kOutOfVideoMemory;
    return DoCreateVertexBuffer(length, usage, fvf, pool, buffer);
}

HResult DeviceBase::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                      IndexBuffer** buffer)
{
    if (!buffer)
        return kInvalidCall;
    *buffer = nullptr;
    // The length need not be a multiple of the index size: 7 bytes of Index16 are accepted and
    // give 3 usable indices when drawing.
    if (length == 0 || (format != Format::Index16 && format != Format::Index32))
        return kInvalidCall;
    if (length > kMaxBufferLength)
        return kOutOfVideoMemory;
    return DoCreateIndexBuffer(length, usage, format, pool, buffer);
}

HResult DeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  Format format, Pool pool, Texture** texture)
{
    if (!texture)
        return kInvalidCall;
    *texture = nullptr;
    if (width == 0 || height == 0 || (usage & (Usage::RenderTarget | Usage::DepthStencil)) ||
        (format != Format::A8R8G8B8 && format != Format::X8R8G8B8))
        return kInvalidCall;
    if (width > caps_.maxTextureWidth || height > caps_.maxTextureHeight)
        return kInvalidCall;
    // The backend receives the real level count, never 0. For 256 x 64 the full chain is 9 levels,
    // so 0 becomes 9 and 10 is refused.
    const uint32_t full = Texture::FullChainLength(width, height);
    if (levels > full)
        return kInvalidCall;
    return DoCreateTexture(width, height, levels == 0 ? full : levels, usage, format, pool,
                           texture);
}

// Builds the capabilities that backends share, with the texture size as the only input. Fields not
// set here stay 0. The stage and stream limits match what the setters accept, so they have to
// change together.
Caps DeviceBase::BackendCaps(uint32_t maxTextureSize)
{
    Caps caps;
    caps.deviceType = DeviceType::Hal;
    caps.caps2 = Caps2::CanRenderWindowed;
    caps.devCaps = DevCaps::HwTransformAndLight;
    caps.primitiveMiscCaps = PrimitiveMiscCaps::MaskZ | PrimitiveMiscCaps::CullNone |
                             PrimitiveMiscCaps::CullCW | PrimitiveMiscCaps::CullCCW |
                             PrimitiveMiscCaps::ColourWriteEnable | PrimitiveMiscCaps::BlendOp;
    caps.maxTextureWidth = maxTextureSize;
    caps.maxTextureHeight = maxTextureSize;
    caps.maxTextureBlendStages = kMaxTextureStages;
    caps.maxSimultaneousTextures = kMaxTextureStages;
    caps.maxPrimitiveCount = 0xFFFFFF;
    caps.maxVertexIndex = 0xFFFFFF;
    caps.maxStreams = 1;
    caps.maxStreamStride = 255;
    return caps;
}

HResult DeviceBase::GetDeviceCaps(Caps* caps)
{
    if (!caps)
        return kInvalidCall;
    *caps = caps_;
    return kOk;
}

} // namespace Gfx
