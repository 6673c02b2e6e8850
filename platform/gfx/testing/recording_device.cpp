/*
 * Implements a device that draws nothing and instead records the calls made on it, so that tests
 * can inspect them. Most overrides run the DeviceBase version, then append a record with its
 * result and arguments to one log shared by the device and its buffers and textures; draws also go
 * to a separate list with the device state. FailNext arms a failure at a chosen point, and the
 * matching create, lock or reset call collects it through TakeFailure before doing any real work.
 * Buffers keep their bytes in plain memory, which GetBufferData exposes.
 */
#include "platform/gfx/testing/recording_device.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace Gfx
{

namespace
{

// Starting room only; the vectors grow beyond it when needed.
constexpr size_t kInitialLogCapacity = 4096;
constexpr size_t kInitialDrawCapacity = 64;

// Adds memory, logging and armed failures to either buffer class. The constructor passes any
// further arguments to Base after device and length, so their order must match Base's constructor.
// The casts from GetDevice() rely on these buffers being created with a RecordingDevice.
template <typename Base>
class RecordingBuffer : public Base
{
public:
    template <typename... A>
    RecordingBuffer(RecordingDevice* device, ByteBlock bytes, uint32_t length, A... args)
        : Base(device, length, args...), bytes_(std::move(bytes))
    {
    }

    HResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        RecordingDevice* device = static_cast<RecordingDevice*>(this->GetDevice());
        // The armed failure is taken before Base::Lock runs, so a call that fails this way leaves
        // the buffer unlocked and a following Unlock returns kInvalidCall. Base::Lock would have
        // cleared the caller's pointer, so the failure path has to do it itself. A buffer without
        // a device skips both the failure and the log, and Base::Lock refuses it.
        HResult hr = device ? device->TakeFailure(Point()) : kOk;
        if (Succeeded(hr))
            hr = Base::Lock(offset, size, data, flags);
        else if (data)
            *data = nullptr;
        if (device)
            device->Log(RecordingDevice::Call::Lock, hr, {offset, size, flags}, this);
        return hr;
    }

    HResult Unlock() override
    {
        const HResult hr = Base::Unlock();
        if (RecordingDevice* device = static_cast<RecordingDevice*>(this->GetDevice()))
            device->Log(RecordingDevice::Call::Unlock, hr, {}, this);
        return hr;
    }

    const uint8_t* Bytes() const { return bytes_.get(); }

protected:
    // Buffer::Lock has already checked the range, so the offset is used as it is. The scribble
    // covers the whole buffer even when only part is locked. The pointer leads straight into
    // bytes_, so writes show in Bytes() at once, before Unlock.
    HResult DoLock(uint32_t offset, uint32_t, uint32_t flags, void** data) override
    {
        // A real device may hand out fresh memory on a discard: whoever
        // counts on the old contents afterwards reads garbage here too.
        if (flags & Lock::Discard)
            std::memset(bytes_.get(), RecordingDevice::kDiscardScribble, this->GetLength());
        *data = bytes_.get() + offset;
        return kOk;
    }
    void DoUnlock() override {}

private:
    static RecordingDevice::FailPoint Point()
    {
        return std::is_same_v<Base, VertexBuffer> ? RecordingDevice::FailPoint::LockVertexBuffer
                                                  : RecordingDevice::FailPoint::LockIndexBuffer;
    }

    // Owned by the buffer and never replaced after construction, so pointers from Lock and Bytes()
    // stay valid until the buffer is destroyed.
    ByteBlock bytes_;
};

using RecordingVertexBuffer = RecordingBuffer<VertexBuffer>;
using RecordingIndexBuffer = RecordingBuffer<IndexBuffer>;

// Texture already owns its memory, so only logging and armed failures are added here. Allocate is
// made public for DoCreateTexture, which must call it before the texture is used.
class RecordingTexture : public Texture
{
public:
    RecordingTexture(RecordingDevice* device, uint32_t usage, Format format, Pool pool)
        : Texture(device, usage, format, pool)
    {
    }
    using Texture::Allocate;

    HResult LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override
    {
        RecordingDevice* device = static_cast<RecordingDevice*>(GetDevice());
        HResult hr = device ? device->TakeFailure(RecordingDevice::FailPoint::LockTexture) : kOk;
        if (Succeeded(hr))
            hr = Texture::LockRect(level, locked, rect, flags);
        else if (locked)
            *locked = LockedRect{};
        if (device)
        {
            // A lock of the whole level has no rectangle and is logged with the default Rect, not
            // with the level's size. The four sides with level and flags fill all six argument
            // slots of a record.
            const Rect r = rect ? *rect : Rect{};
            device->Log(RecordingDevice::Call::LockRect, hr,
                        {level, flags, static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top),
                         static_cast<uint32_t>(r.right), static_cast<uint32_t>(r.bottom)},
                        this);
        }
        return hr;
    }

    HResult UnlockRect(uint32_t level) override
    {
        const HResult hr = Texture::UnlockRect(level);
        if (RecordingDevice* device = static_cast<RecordingDevice*>(GetDevice()))
            device->Log(RecordingDevice::Call::UnlockRect, hr, {level}, this);
        return hr;
    }
};

} // namespace

RecordingDevice::RecordingDevice(const PresentParameters& params, const Caps& caps)
    : DeviceBase(params, caps)
{
    log_.reserve(kInitialLogCapacity);
    draws_.reserve(kInitialDrawCapacity);
}

RecordingDevice::~RecordingDevice()
{
    // Done in this body because log_, draws_ and the other members are destroyed as soon as it
    // ends, before the DeviceBase destructor runs.
    DetachResources();
}

Caps RecordingDevice::DefaultCaps()
{
    return BackendCaps(4096);
}

// Returns the result it was given, so an override can log and return in one statement. The result
// argument is evaluated first, so the record is appended after the base call has finished, and
// refused calls are logged as well.
HResult RecordingDevice::Log(Call call, HResult result, std::initializer_list<uint32_t> args,
                             const void* object)
{
    Record r;
    r.call = call;
    r.result = result;
    // Arguments beyond the sixth are dropped.
    std::copy_n(args.begin(), std::min<size_t>(args.size(), 6), r.args);
    // Only identifies the object: no reference is taken, so it may be gone by the time the log is
    // read.
    r.object = object;
    log_.push_back(r);
    return result;
}

void RecordingDevice::ClearLog()
{
    // Armed failures are left alone; ClearFailures removes those.
    log_.clear();
    draws_.clear();
}

// Returns copies in call order, which stay usable after ClearLog.
std::vector<RecordingDevice::Record> RecordingDevice::Calls(Call call) const
{
    std::vector<Record> out;
    for (const Record& r : log_)
        if (r.call == call)
            out.push_back(r);
    return out;
}

size_t RecordingDevice::CountCalls(Call call) const
{
    return static_cast<size_t>(std::count_if(log_.begin(), log_.end(),
                                             [call](const Record& r) { return r.call == call; }));
}

// Each point holds one failure, so arming it again replaces the earlier one. The first `skip`
// calls go through, then `times` calls fail; with `times` 0 they go on failing until the point is
// armed again or ClearFailures is called. The code should be a negative result, since callers
// carry on when Succeeded accepts it.
void RecordingDevice::FailNext(FailPoint point, HResult code, uint32_t skip, uint32_t times)
{
    failures_[static_cast<size_t>(point)] = Failure{code, skip, times, true};
}

void RecordingDevice::ClearFailures()
{
    for (Failure& f : failures_)
        f = Failure{};
}

// Counts one call against the point and returns what it should yield. With skip 1 and times 2, the
// first call gets kOk, the second and third get the code, and the fourth gets kOk again because
// the third disarmed the point.
HResult RecordingDevice::TakeFailure(FailPoint point)
{
    Failure& f = failures_[static_cast<size_t>(point)];
    if (!f.armed)
        return kOk;
    if (f.skip > 0)
    {
        --f.skip;
        return kOk;
    }
    // Copied first, because disarming resets the whole entry, code included.
    const HResult code = f.code;
    if (f.times == 1)
        f = Failure{};
    else if (f.times > 1)
        --f.times;
    return code;
}

// The casts are unchecked: the buffer must come from a recording device, and whatever is not a
// vertex buffer is taken for an index buffer.
const uint8_t* RecordingDevice::GetBufferData(const Buffer* buffer)
{
    if (!buffer)
        return nullptr;
    if (buffer->GetType() == ResourceType::VertexBuffer)
        return static_cast<const RecordingVertexBuffer*>(buffer)->Bytes();
    return static_cast<const RecordingIndexBuffer*>(buffer)->Bytes();
}

HResult RecordingDevice::BeginScene()
{
    return Log(Call::BeginScene, DeviceBase::BeginScene(), {});
}

HResult RecordingDevice::EndScene()
{
    return Log(Call::EndScene, DeviceBase::EndScene(), {});
}

HResult RecordingDevice::Present()
{
    return Log(Call::Present, DeviceBase::Present(), {});
}

HResult RecordingDevice::Reset(PresentParameters* params)
{
    // An armed failure keeps DeviceBase::Reset from running at all. The size is read from params
    // after the reset, so the log shows any change made to it there.
    HResult hr = TakeFailure(FailPoint::Reset);
    if (Succeeded(hr))
        hr = DeviceBase::Reset(params);
    return Log(Call::Reset, hr,
               {params ? params->backBufferWidth : 0, params ? params->backBufferHeight : 0},
               params ? params->deviceWindow : nullptr);
}

HResult RecordingDevice::Clear(uint32_t rectCount, const Rect* rects, uint32_t flags,
                               Colour32 colour, float z, uint32_t stencil)
{
    // Filled in by hand because Log takes no floats. The rectangles are not recorded, only their
    // number.
    Record r;
    r.call = Call::Clear;
    r.result = DeviceBase::Clear(rectCount, rects, flags, colour, z, stencil);
    r.args[0] = rectCount;
    r.args[1] = flags;
    r.args[2] = colour;
    r.args[3] = stencil;
    r.floats[0] = z;
    log_.push_back(r);
    return r.result;
}

HResult RecordingDevice::SetRenderState(RenderState state, uint32_t value)
{
    return Log(Call::SetRenderState, DeviceBase::SetRenderState(state, value),
               {static_cast<uint32_t>(state), value});
}

HResult RecordingDevice::SetTextureStageState(uint32_t stage, StageState type, uint32_t value)
{
    return Log(Call::SetTextureStageState, DeviceBase::SetTextureStageState(stage, type, value),
               {stage, static_cast<uint32_t>(type), value});
}

HResult RecordingDevice::SetTexture(uint32_t stage, Texture* texture)
{
    return Log(Call::SetTexture, DeviceBase::SetTexture(stage, texture), {stage}, texture);
}

HResult RecordingDevice::SetTransform(TransformState state, const Matrix& matrix)
{
    Record r;
    r.call = Call::SetTransform;
    r.result = DeviceBase::SetTransform(state, matrix);
    r.args[0] = static_cast<uint32_t>(state);
    r.matrix = matrix;
    log_.push_back(r);
    return r.result;
}

HResult RecordingDevice::SetViewport(const Viewport& viewport)
{
    Record r;
    r.call = Call::SetViewport;
    r.result = DeviceBase::SetViewport(viewport);
    r.args[0] = viewport.x;
    r.args[1] = viewport.y;
    r.args[2] = viewport.width;
    r.args[3] = viewport.height;
    r.floats[0] = viewport.minZ;
    r.floats[1] = viewport.maxZ;
    log_.push_back(r);
    return r.result;
}

HResult RecordingDevice::SetVertexFormat(uint32_t fvf)
{
    return Log(Call::SetVertexFormat, DeviceBase::SetVertexFormat(fvf), {fvf});
}

HResult RecordingDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride)
{
    return Log(Call::SetStreamSource, DeviceBase::SetStreamSource(stream, buffer, stride),
               {stream, stride}, buffer);
}

HResult RecordingDevice::SetIndices(IndexBuffer* buffer, uint32_t baseVertexIndex)
{
    return Log(Call::SetIndices, DeviceBase::SetIndices(buffer, baseVertexIndex), {baseVertexIndex},
               buffer);
}

HResult RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex,
                                              uint32_t vertexCount, uint32_t startIndex,
                                              uint32_t primitiveCount)
{
    // This logs the call as the caller made it, accepted or not; DoDraw fills the separate draw
    // list.
    return Log(
        Call::DrawIndexedPrimitive,
        DeviceBase::DrawIndexedPrimitive(type, minIndex, vertexCount, startIndex, primitiveCount),
        {static_cast<uint32_t>(type), minIndex, vertexCount, startIndex, primitiveCount});
}

HResult RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                            Pool pool, VertexBuffer** buffer)
{
    HResult hr = TakeFailure(FailPoint::CreateVertexBuffer);
    // The base call is skipped after an armed failure, so the output is cleared here, before the
    // log line below reads it. The other create calls do the same.
    if (Failed(hr) && buffer)
        *buffer = nullptr;
    if (Succeeded(hr))
        hr = DeviceBase::CreateVertexBuffer(length, usage, fvf, pool, buffer);
    return Log(Call::CreateVertexBuffer, hr, {length, usage, fvf, static_cast<uint32_t>(pool)},
               buffer ? *buffer : nullptr);
}

HResult RecordingDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format,
                                           Pool pool, IndexBuffer** buffer)
{
    HResult hr = TakeFailure(FailPoint::CreateIndexBuffer);
    if (Failed(hr) && buffer)
        *buffer = nullptr;
    if (Succeeded(hr))
        hr = DeviceBase::CreateIndexBuffer(length, usage, format, pool, buffer);
    return Log(Call::CreateIndexBuffer, hr,
               {length, usage, static_cast<uint32_t>(format), static_cast<uint32_t>(pool)},
               buffer ? *buffer : nullptr);
}

HResult RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t usage, Format format, Pool pool, Texture** texture)
{
    HResult hr = TakeFailure(FailPoint::CreateTexture);
    if (Failed(hr) && texture)
        *texture = nullptr;
    if (Succeeded(hr))
        hr = DeviceBase::CreateTexture(width, height, levels, usage, format, pool, texture);
    return Log(
        Call::CreateTexture, hr,
        {width, height, levels, usage, static_cast<uint32_t>(format), static_cast<uint32_t>(pool)},
        texture ? *texture : nullptr);
}

// Nothing to do, as Clear has its own record.
HResult RecordingDevice::DoClear(uint32_t, const Rect*, uint32_t, Colour32, float, uint32_t)
{
    return kOk;
}

HResult RecordingDevice::DoDraw(const DrawArgs& draw)
{
    // Pairs the draw with the state in force at that moment, so a test need not rebuild it from
    // the logged state calls.
    draws_.push_back(DrawRecord{draw, GetState()});
    return kOk;
}

HResult RecordingDevice::DoCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                              Pool pool, VertexBuffer** buffer)
{
    // The memory is obtained before the buffer exists, so running out leaves nothing to undo and
    // *buffer untouched. On success the caller receives the new object as a raw pointer.
    ByteBlock bytes = AllocateZeroed(length);
    if (!bytes)
        return kOutOfMemory;
    *buffer = new RecordingVertexBuffer(this, std::move(bytes), length, usage, fvf, pool);
    return kOk;
}

HResult RecordingDevice::DoCreateIndexBuffer(uint32_t length, uint32_t usage, Format format,
                                             Pool pool, IndexBuffer** buffer)
{
    ByteBlock bytes = AllocateZeroed(length);
    if (!bytes)
        return kOutOfMemory;
    *buffer = new RecordingIndexBuffer(this, std::move(bytes), length, usage, format, pool);
    return kOk;
}

HResult RecordingDevice::DoCreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                         uint32_t usage, Format format, Pool pool,
                                         Texture** texture)
{
    // Here the object comes first, since Allocate is its own method. If that fails, the unique_ptr
    // destroys the texture, whose destructor detaches it from the device, and *texture is not
    // written.
    auto t = std::make_unique<RecordingTexture>(this, usage, format, pool);
    if (!t->Allocate(width, height, levels))
        return kOutOfMemory;
    *texture = t.release();
    return kOk;
}

} // namespace Gfx
