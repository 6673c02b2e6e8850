#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/device.h"
#include "platform/gfx/device_state.h"

namespace Gfx
{

// The parameters of one validated indexed draw.
struct DrawArgs
{
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t minIndex = 0;
    uint32_t vertexCount = 0;
    uint32_t startIndex = 0;
    uint32_t primitiveCount = 0;
    uint32_t indexCount = 0;
};

// What every backend shares: the state tables, argument checks, the scene
// bracket, the rules of Reset and the bookkeeping of live resources.
// Backends implement the Do* operations and hear about state that changed
// value through the On* hooks, so they can apply it lazily.
class PLATFORM_API DeviceBase : public Device
{
public:
    ~DeviceBase() override;
    DeviceBase(const DeviceBase&) = delete;
    DeviceBase& operator=(const DeviceBase&) = delete;

    using Device::SetRenderState;
    using Device::SetTextureStageState;

    HResult BeginScene() override;
    HResult EndScene() override;
    HResult Present() override;
    HResult Reset(PresentParameters* params) override;
    HResult Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour, float z,
                  uint32_t stencil) override;
    HResult SetRenderState(RenderState state, uint32_t value) override;
    HResult GetRenderState(RenderState state, uint32_t* value) override;
    HResult SetTextureStageState(uint32_t stage, StageState type, uint32_t value) override;
    HResult GetTextureStageState(uint32_t stage, StageState type, uint32_t* value) override;
    HResult SetTexture(uint32_t stage, Texture* texture) override;
    HResult GetTexture(uint32_t stage, Texture** texture) override;
    HResult SetTransform(TransformState state, const Matrix& matrix) override;
    HResult GetTransform(TransformState state, Matrix* matrix) override;
    HResult SetViewport(const Viewport& viewport) override;
    HResult GetViewport(Viewport* viewport) override;
    HResult SetVertexFormat(uint32_t fvf) override;
    HResult GetVertexFormat(uint32_t* fvf) override;
    HResult SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
    HResult SetIndices(IndexBuffer* buffer, uint32_t baseVertexIndex) override;
    HResult DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                 uint32_t startIndex, uint32_t primitiveCount) override;
    HResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                               VertexBuffer** buffer) override;
    HResult CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                              IndexBuffer** buffer) override;
    HResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          Format format, Pool pool, Texture** texture) override;
    HResult GetDeviceCaps(Caps* caps) override;

    const DeviceState& GetState() const { return state_; }
    const PresentParameters& GetPresentParameters() const { return params_; }
    bool IsInScene() const { return inScene_; }
    uint32_t GetLiveResourceCount() const { return liveResources_; }

    // The largest buffer the device creates, in bytes.
    static constexpr uint32_t kMaxBufferLength = 256u << 20;

    // What every backend of this base can do: hardware transform, windowed
    // rendering, kMaxTextureStages stages, one stream; textures up to
    // maxTextureSize texels a side.
    static Caps BackendCaps(uint32_t maxTextureSize);

protected:
    DeviceBase(const PresentParameters& params, const Caps& caps);

    // Detaches every live resource (OnDeviceGone on each). The most derived
    // destructor calls it while the backend can still free its objects.
    void DetachResources();

    virtual HResult DoBeginScene() { return kOk; }
    virtual HResult DoClear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour,
                            float z, uint32_t stencil) = 0;
    virtual HResult DoDraw(const DrawArgs& draw) = 0;
    virtual HResult DoPresent() = 0;
    // The state has been reset and the new parameters stored.
    virtual HResult DoReset() = 0;
    // Called with checked arguments; the result joins the live resources.
    virtual HResult DoCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                         VertexBuffer** buffer) = 0;
    virtual HResult DoCreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                        IndexBuffer** buffer) = 0;
    virtual HResult DoCreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                    uint32_t usage, Format format, Pool pool,
                                    Texture** texture) = 0;

    // A state took a new value.
    virtual void OnRenderStateChanged(RenderState state) { (void)state; }
    virtual void OnStageStateChanged(uint32_t stage, StageState type)
    {
        (void)stage;
        (void)type;
    }
    virtual void OnTextureChanged(uint32_t stage) { (void)stage; }
    virtual void OnTransformChanged(TransformState state) { (void)state; }
    virtual void OnViewportChanged() {}
    virtual void OnVertexInputChanged() {}
    virtual void OnIndicesChanged() {}

    const Caps& GetCaps() const { return caps_; }

private:
    friend class Resource;
    void Attach(Resource* resource);
    // A resource is going away: unbind it wherever it is bound.
    void Detach(Resource* resource);
    uint32_t CountResourcesInPool(Pool pool) const;
    static void ClampBackBuffer(PresentParameters& params);

    PresentParameters params_;
    Caps caps_;
    DeviceState state_;
    bool inScene_ = false;
    Resource* resources_ = nullptr;
    uint32_t liveResources_ = 0;
};

} // namespace Gfx
