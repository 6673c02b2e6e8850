#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/device_base.h"

namespace Gfx
{

// A device for unit tests of the layers above: it draws nothing, logs every
// call with its arguments and result, keeps buffers and textures in memory
// for inspection, and fails the operations it is told to fail. It checks
// arguments and follows the scene and reset rules exactly like the GL
// device, so code that runs clean here behaves the same on screen.
class PLATFORM_API RecordingDevice : public DeviceBase
{
public:
    enum class Call : uint8_t
    {
        BeginScene,
        EndScene,
        Present,
        Reset,
        Clear,
        SetRenderState,
        SetTextureStageState,
        SetTexture,
        SetTransform,
        SetViewport,
        SetVertexFormat,
        SetStreamSource,
        SetIndices,
        DrawIndexedPrimitive,
        CreateVertexBuffer,
        CreateIndexBuffer,
        CreateTexture,
        Lock,
        Unlock,
        LockRect,
        UnlockRect,
    };

    // One call. `args` holds the integer arguments in the order of the call
    // (enumerations as their numbers; a Clear's colour, flags and stencil;
    // a viewport's x, y, width, height), `object` the buffer, texture or
    // window it names or is called on, `floats` a Clear's depth or a
    // viewport's depth range, `matrix` a transform.
    struct Record
    {
        Call call = Call::BeginScene;
        HResult result = kOk;
        uint32_t args[6] = {};
        const void* object = nullptr;
        float floats[2] = {};
        Matrix matrix{};
    };

    // Each draw with a copy of the state it was made with.
    struct DrawRecord
    {
        DrawArgs args;
        DeviceState state;
    };

    enum class FailPoint : uint8_t
    {
        CreateVertexBuffer,
        CreateIndexBuffer,
        CreateTexture,
        LockVertexBuffer,
        LockIndexBuffer,
        LockTexture,
        Reset,
        Count,
    };

    explicit RecordingDevice(const PresentParameters& params, const Caps& caps = DefaultCaps());
    ~RecordingDevice() override;

    using DeviceBase::SetRenderState;
    using DeviceBase::SetTextureStageState;

    HResult BeginScene() override;
    HResult EndScene() override;
    HResult Present() override;
    HResult Reset(PresentParameters* params) override;
    HResult Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour, float z,
                  uint32_t stencil) override;
    HResult SetRenderState(RenderState state, uint32_t value) override;
    HResult SetTextureStageState(uint32_t stage, StageState type, uint32_t value) override;
    HResult SetTexture(uint32_t stage, Texture* texture) override;
    HResult SetTransform(TransformState state, const Matrix& matrix) override;
    HResult SetViewport(const Viewport& viewport) override;
    HResult SetVertexFormat(uint32_t fvf) override;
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

    // A hardware device that renders windowed, three stages, 4096 texels.
    static Caps DefaultCaps();

    const std::vector<Record>& GetLog() const { return log_; }
    const std::vector<DrawRecord>& GetDraws() const { return draws_; }
    // Empties the logs, keeping their memory.
    void ClearLog();
    // The calls of one kind, in order.
    std::vector<Record> Calls(Call call) const;
    size_t CountCalls(Call call) const;

    // Makes the operation fail with `code` after `skip` more successful
    // calls, `times` times in a row (0: from then on, every time).
    void FailNext(FailPoint point, HResult code, uint32_t skip = 0, uint32_t times = 1);
    void ClearFailures();

    // The bytes of a buffer this device made. A lock with Lock::Discard
    // fills the whole buffer with kDiscardScribble first.
    static const uint8_t* GetBufferData(const Buffer* buffer);
    static constexpr uint8_t kDiscardScribble = 0xCD;

    // Used by the device's own buffers and textures: logs a call whose
    // integer arguments are `args` and returns its result.
    HResult Log(Call call, HResult result, std::initializer_list<uint32_t> args,
                const void* object = nullptr);
    HResult TakeFailure(FailPoint point);

protected:
    HResult DoClear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour, float z,
                    uint32_t stencil) override;
    HResult DoDraw(const DrawArgs& draw) override;
    HResult DoPresent() override { return kOk; }
    HResult DoReset() override { return kOk; }
    HResult DoCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                 VertexBuffer** buffer) override;
    HResult DoCreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                IndexBuffer** buffer) override;
    HResult DoCreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            Format format, Pool pool, Texture** texture) override;

private:
    struct Failure
    {
        HResult code = kOk;
        uint32_t skip = 0;
        uint32_t times = 0;
        bool armed = false;
    };

    std::vector<Record> log_;
    std::vector<DrawRecord> draws_;
    Failure failures_[static_cast<size_t>(FailPoint::Count)];
};

} // namespace Gfx
