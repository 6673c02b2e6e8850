/*
 * Pins down how RecordingDevice behaves as a graphics device: it logs calls with their arguments,
 * tracks the state they set and answers bad ones with kInvalidCall. The fixture gives each test a
 * fresh 64 by 32 device, and tests that need geometry call BindGeometry first. Results are read
 * back through GetState, GetLog, Calls, GetDraws and GetBufferData rather than from pixels. Order
 * matters throughout: a draw needs an open scene and unlocked buffers, Present needs a closed
 * scene, and Reset needs the default-pool buffers gone.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "platform/gfx/fvf.h"
#include "platform/gfx/testing/recording_device.h"
#include "tests/support/allocation_counter.h"

using namespace Gfx;
using Call = RecordingDevice::Call;
using FailPoint = RecordingDevice::FailPoint;

namespace
{

// D16 has no stencil bits, and RefusesWhatDoesNotExist relies on that when it expects a stencil
// clear to fail. The default size is also the size of the starting viewport, so changing it breaks
// the viewport checks.
PresentParameters Params(uint32_t w = 64, uint32_t h = 32)
{
    PresentParameters p;
    p.backBufferWidth = w;
    p.backBufferHeight = h;
    p.backBufferFormat = Format::X8R8G8B8;
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = Format::D16;
    p.swapEffect = SwapEffect::Discard;
    return p;
}

// Takes 28 bytes without padding: 16 for the position with rhw, 4 for the colour and 8 for one
// pair of texture coordinates. The tests use 28 directly as a byte offset, so a new field would
// mean changing them and kScreenFvf as well.
struct ScreenVertex
{
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kScreenFvf = Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1;

class RecordingDeviceTest : public testing::Test
{
protected:
    // A stream of 8 screen vertices and 12 indices, bound and ready to draw.
    void BindGeometry()
    {
        // The ASSERT macros return only from this helper. A failure here marks the test as failed,
        // but the test body still carries on after the call.
        ASSERT_EQ(device.CreateVertexBuffer(8 * sizeof(ScreenVertex), Usage::Dynamic, kScreenFvf,
                                            Pool::Default, &vb),
                  kOk);
        ASSERT_EQ(
            device.CreateIndexBuffer(12 * 2, Usage::Dynamic, Format::Index16, Pool::Default, &ib),
            kOk);
        // From here the holders own the buffers and vb and ib are plain aliases. Once a holder is
        // reset its alias dangles, so a test may no longer call through it.
        vbHolder.reset(vb);
        ibHolder.reset(ib);
        ASSERT_EQ(device.SetVertexFormat(kScreenFvf), kOk);
        ASSERT_EQ(device.SetStreamSource(0, vb, sizeof(ScreenVertex)), kOk);
        ASSERT_EQ(device.SetIndices(ib, 0), kOk);
    }

    // Declared ahead of the holders so that it is destroyed after them: the buffers are deleted
    // while their device still exists.
    RecordingDevice device{Params()};
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    std::unique_ptr<VertexBuffer> vbHolder;
    std::unique_ptr<IndexBuffer> ibHolder;
};

// Reads the defaults twice over, render states through GetRenderState and the rest from the
// DeviceState, before anything has been set.
TEST_F(RecordingDeviceTest, StartsWithTheFixedFunctionDefaults)
{
    struct Case
    {
        RenderState state;
        uint32_t value;
    };
    const Case cases[] = {
        {RenderState::ZEnable, 1},
        {RenderState::ZWriteEnable, 1},
        {RenderState::SrcBlend, static_cast<uint32_t>(Blend::One)},
        {RenderState::DestBlend, static_cast<uint32_t>(Blend::Zero)},
        {RenderState::CullMode, static_cast<uint32_t>(Cull::CCW)},
        {RenderState::ZFunc, static_cast<uint32_t>(Cmp::LessEqual)},
        {RenderState::AlphaFunc, static_cast<uint32_t>(Cmp::Always)},
        {RenderState::FillMode, static_cast<uint32_t>(FillMode::Solid)},
        {RenderState::TextureFactor, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        uint32_t v = 0;
        EXPECT_EQ(device.GetRenderState(c.state, &v), kOk);
        EXPECT_EQ(v, c.value) << static_cast<uint32_t>(c.state);
    }
    const DeviceState& s = device.GetState();
    // Only stage 0 is active at first: it modulates the colour, and stage 1 is disabled. Stage 2
    // starts with coordinate index 2, its own number, not 0.
    EXPECT_EQ(s.Get(0, StageState::ColourOp), static_cast<uint32_t>(TextureOp::Modulate));
    EXPECT_EQ(s.Get(0, StageState::AlphaOp), static_cast<uint32_t>(TextureOp::SelectArg1));
    EXPECT_EQ(s.Get(1, StageState::ColourOp), static_cast<uint32_t>(TextureOp::Disable));
    EXPECT_EQ(s.Get(2, StageState::TexCoordIndex), 2u);
    EXPECT_EQ(s.viewport, (Viewport{0, 0, 64, 32, 0.0f, 1.0f}));
    EXPECT_EQ(s.Transform(TransformState::World), Matrix::Identity());
}

TEST_F(RecordingDeviceTest, LogsCallsWithTheirArguments)
{
    Matrix m = Matrix::Identity();
    m(3, 0) = 5.0f;
    device.SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device.SetTextureStageState(1, StageState::ColourArg2, TextureArg::Diffuse);
    device.SetTransform(TransformState::Texture0, m);
    device.Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF102030u, 0.75f, 0);

    const auto& log = device.GetLog();
    // Exactly four entries, one for each call above, which also shows that creating the device
    // logs nothing.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].call, Call::SetRenderState);
    // Plain numbers instead of casts from the enums, so that renumbering an enum fails here.
    // SrcBlend must stay 19 and SrcAlpha 5.
    EXPECT_EQ(log[0].args[0], 19u);
    EXPECT_EQ(log[0].args[1], 5u);
    EXPECT_EQ(log[1].call, Call::SetTextureStageState);
    EXPECT_EQ(log[1].args[0], 1u);
    EXPECT_EQ(log[1].args[1], 3u);
    EXPECT_EQ(log[1].args[2], 0u);
    EXPECT_EQ(log[2].args[0], 16u);
    EXPECT_EQ(log[2].matrix, m);
    EXPECT_EQ(log[3].call, Call::Clear);
    // The clear flags are logged as one combined value, here 3 for target and depth together. The
    // colour follows as an integer, while the depth goes to the separate float slots.
    EXPECT_EQ(log[3].args[1], 3u);
    EXPECT_EQ(log[3].args[2], 0xFF102030u);
    EXPECT_EQ(log[3].floats[0], 0.75f);
    EXPECT_EQ(device.GetState().Get(RenderState::SrcBlend), 5u);
}

// Each refused call differs from a valid one by a single bad argument or by coming at the wrong
// time.
TEST_F(RecordingDeviceTest, RefusesWhatDoesNotExist)
{
    Matrix m = Matrix::Identity();
    uint32_t v = 0;
    Texture* t = nullptr;
    // The count constants are one past the last valid value, so they are the smallest numbers that
    // must be refused.
    EXPECT_EQ(device.SetRenderState(static_cast<RenderState>(kRenderStateCount), 1), kInvalidCall);
    EXPECT_EQ(device.SetTextureStageState(kMaxTextureStages, StageState::ColourOp, 1),
              kInvalidCall);
    EXPECT_EQ(device.SetTextureStageState(0, static_cast<StageState>(kStageStateCount), 1),
              kInvalidCall);
    EXPECT_EQ(device.GetRenderState(RenderState::ZFunc, nullptr), kInvalidCall);
    EXPECT_EQ(device.SetTransform(static_cast<TransformState>(1), m), kInvalidCall);
    EXPECT_EQ(device.SetTexture(kMaxTextureStages, nullptr), kInvalidCall);
    EXPECT_EQ(device.GetTexture(0, nullptr), kInvalidCall);
    // A vertex format with a colour but no position is no usable format.
    EXPECT_EQ(device.SetVertexFormat(Fvf::Diffuse), kInvalidCall);
    EXPECT_EQ(device.SetStreamSource(1, nullptr, 0), kInvalidCall);
    // The back buffer is 64 wide, so a width of 65 sticks out by one pixel. The next viewport lies
    // inside but has no width.
    EXPECT_EQ(device.SetViewport(Viewport{0, 0, 65, 32}), kInvalidCall);
    EXPECT_EQ(device.SetViewport(Viewport{10, 10, 0, 5}), kInvalidCall);
    // An 8 by 8 texture has four levels, 8, 4, 2 and 1, so a fifth cannot exist. The next call
    // fails on its format instead, since a depth format is refused for a texture.
    EXPECT_EQ(device.CreateTexture(8, 8, 5, 0, Format::A8R8G8B8, Pool::Managed, &t), kInvalidCall);
    EXPECT_EQ(device.CreateTexture(8, 8, 1, 0, Format::D16, Pool::Managed, &t), kInvalidCall);
    EXPECT_EQ(device.Clear(0, nullptr, 0, 0, 1.0f, 0), kInvalidCall);
    EXPECT_EQ(device.Clear(0, nullptr, ClearFlags::Stencil, 0, 1.0f, 0), kInvalidCall);
    // No scene is open yet, so there is none to end. After BeginScene the opposite holds: a second
    // BeginScene and a Present are both refused until the scene ends.
    EXPECT_EQ(device.EndScene(), kInvalidCall);
    ASSERT_EQ(device.BeginScene(), kOk);
    EXPECT_EQ(device.BeginScene(), kInvalidCall);
    EXPECT_EQ(device.Present(), kInvalidCall);
    // The same query that failed with a null pointer above now succeeds, inside the open scene and
    // after all the refusals.
    EXPECT_EQ(device.GetRenderState(RenderState::ZFunc, &v), kOk);
}

TEST_F(RecordingDeviceTest, BuffersLockRangesAndKeepTheirBytes)
{
    BindGeometry();
    void* p = nullptr;
    // Offset 28 with size 28 is exactly the second vertex.
    ASSERT_EQ(vb->Lock(28, 28, &p, Lock::NoOverwrite | Lock::NoSysLock), kOk);
    EXPECT_TRUE(vb->IsLocked());
    EXPECT_EQ(vb->Lock(0, 0, &p, 0), kInvalidCall) << "one lock at a time";
    const uint32_t marker = 0xDEADBEEF;
    void* q = nullptr;
    ASSERT_EQ(vb->Unlock(), kOk);
    // Locks the same range again to get a pointer that is valid for writing, since the first lock
    // has already been released.
    ASSERT_EQ(vb->Lock(28, 28, &q, Lock::NoOverwrite | Lock::NoSysLock), kOk);
    std::memcpy(q, &marker, 4);
    ASSERT_EQ(vb->Unlock(), kOk);
    EXPECT_EQ(vb->Unlock(), kInvalidCall);

    uint32_t read = 0;
    // Reading at 28 from the start of the buffer proves that the lock returned a pointer moved by
    // its offset, not the start of the storage.
    std::memcpy(&read, RecordingDevice::GetBufferData(vb) + 28, 4);
    EXPECT_EQ(read, marker);

    // Size 0 locks to the end; ranges past the end are refused.
    ASSERT_EQ(ib->Lock(20, 0, &p, Lock::Discard), kOk);
    ib->Unlock();
    // The index buffer holds 24 bytes. Size 0 at offset 20 gave the last 4, but 20 + 8 = 28 runs
    // past the end. A refused lock also sets the pointer to null, so a stale one cannot be used by
    // mistake.
    EXPECT_EQ(ib->Lock(20, 8, &p, 0), kInvalidCall);
    EXPECT_EQ(p, nullptr);
    // Offset 24 is the end itself, so locking to the end would leave an empty range, and that is
    // refused too.
    EXPECT_EQ(ib->Lock(24, 0, &p, 0), kInvalidCall);

    const auto locks = device.Calls(Call::Lock);
    ASSERT_GE(locks.size(), 2u);
    // The arguments are logged as offset, size and flags, with the buffer as the object. The first
    // entry is the first vertex lock above.
    EXPECT_EQ(locks[0].args[0], 28u);
    EXPECT_EQ(locks[0].args[1], 28u);
    EXPECT_EQ(locks[0].args[2], Lock::NoOverwrite | Lock::NoSysLock);
    EXPECT_EQ(locks[0].object, vb);

    VertexBufferDesc desc;
    ASSERT_EQ(vb->GetDesc(&desc), kOk);
    EXPECT_EQ(desc.format, Format::VertexData);
    EXPECT_EQ(desc.size, 8 * sizeof(ScreenVertex));
    EXPECT_EQ(desc.usage, Usage::Dynamic);
    EXPECT_EQ(desc.fvf, kScreenFvf);
}

// Code that wrongly counts on old contents after a discard would read the scribble value instead,
// so the mistake shows up in a test.
TEST_F(RecordingDeviceTest, ADiscardingLockScribblesOverTheWholeBuffer)
{
    BindGeometry();
    void* p = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &p, 0), kOk);
    std::memset(p, 0x11, vb->GetLength());
    ASSERT_EQ(vb->Unlock(), kOk);
    // Appending keeps what was written before.
    ASSERT_EQ(vb->Lock(28, 28, &p, Lock::NoOverwrite), kOk);
    ASSERT_EQ(vb->Unlock(), kOk);
    EXPECT_EQ(RecordingDevice::GetBufferData(vb)[0], 0x11);
    // A discard throws everything away, inside the range and outside it.
    ASSERT_EQ(vb->Lock(28, 28, &p, Lock::Discard), kOk);
    ASSERT_EQ(vb->Unlock(), kOk);
    const uint8_t* bytes = RecordingDevice::GetBufferData(vb);
    // The discarding lock asked only for bytes 28 to 55, yet all 224 bytes must hold the scribble
    // value.
    for (uint32_t i = 0; i < vb->GetLength(); ++i)
        ASSERT_EQ(bytes[i], RecordingDevice::kDiscardScribble) << i;
}

TEST_F(RecordingDeviceTest, FailsWhatItIsToldToFail)
{
    struct Case
    {
        FailPoint point;
        HResult code;
    };
    const Case cases[] = {
        {FailPoint::CreateVertexBuffer, kOutOfVideoMemory},
        {FailPoint::CreateIndexBuffer, kOutOfMemory},
        {FailPoint::CreateTexture, kOutOfVideoMemory},
        {FailPoint::LockVertexBuffer, kInvalidCall},
        {FailPoint::LockIndexBuffer, kDeviceLost},
        {FailPoint::LockTexture, kInvalidCall},
    };
    for (const Case& c : cases)
    {
        // A new device for each case, so that neither a pending failure nor a live resource
        // carries over from the case before.
        RecordingDevice d(Params());
        // Succeeds once, fails twice, then succeeds again.
        d.FailNext(c.point, c.code, 1, 2);
        HResult results[4];
        for (HResult& r : results)
        {
            VertexBuffer* v = nullptr;
            IndexBuffer* i = nullptr;
            Texture* t = nullptr;
            // A non-null start value, so that the checks below can tell whether a failed lock
            // really wrote null or just left the pointer alone.
            void* p = reinterpret_cast<void*>(1);
            LockedRect lr;
            switch (c.point)
            {
            case FailPoint::CreateVertexBuffer:
                r = d.CreateVertexBuffer(64, 0, 0, Pool::Default, &v);
                EXPECT_EQ(Succeeded(r), v != nullptr);
                break;
            case FailPoint::CreateIndexBuffer:
                r = d.CreateIndexBuffer(64, 0, Format::Index16, Pool::Default, &i);
                EXPECT_EQ(Succeeded(r), i != nullptr);
                break;
            case FailPoint::CreateTexture:
                r = d.CreateTexture(4, 4, 0, 0, Format::A8R8G8B8, Pool::Managed, &t);
                EXPECT_EQ(Succeeded(r), t != nullptr);
                break;
            case FailPoint::LockVertexBuffer:
                // Creating the buffer does not use up the planned failures, which count only calls
                // at their own fail point. Without that, the four results would not come out as
                // expected.
                d.CreateVertexBuffer(64, 0, 0, Pool::Default, &v);
                r = v->Lock(0, 0, &p, 0);
                EXPECT_EQ(Succeeded(r), p != nullptr);
                EXPECT_EQ(v->IsLocked(), Succeeded(r));
                break;
            case FailPoint::LockIndexBuffer:
                d.CreateIndexBuffer(64, 0, Format::Index16, Pool::Default, &i);
                r = i->Lock(0, 0, &p, 0);
                EXPECT_EQ(Succeeded(r), p != nullptr);
                break;
            default:
                d.CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t);
                r = t->LockRect(0, &lr, nullptr, 0);
                EXPECT_EQ(Succeeded(r), lr.bits != nullptr);
                break;
            }
            // Deletes whatever this round created; the pointers of other kinds are still null,
            // which delete accepts. A buffer may still be locked at this point.
            delete v;
            delete i;
            delete t;
        }
        EXPECT_EQ(results[0], kOk);
        EXPECT_EQ(results[1], c.code);
        EXPECT_EQ(results[2], c.code);
        EXPECT_EQ(results[3], kOk);
        // Failed creations must not be counted as live, and deleting the others must bring the
        // count back to zero.
        EXPECT_EQ(d.GetLiveResourceCount(), 0u);
    }
}

TEST_F(RecordingDeviceTest, DrawsOnlyWhatLiesInItsBuffers)
{
    BindGeometry();
    // The buffers hold 8 vertices and 12 indices, and a row is valid only if both ranges fit. Four
    // triangles from index 3 need 3 + 12 = 15 indices. Base vertex 1 with 8 vertices reaches 9, as
    // does minimum index 4 with 5 vertices. Base vertex 4 with 4 vertices ends exactly at 8, and
    // its indices at 6 + 6 = 12.
    struct Case
    {
        const char* what;
        uint32_t minIndex, vertexCount, startIndex, primitives, baseVertex, stride;
        bool inScene;
        HResult expected;
    };
    const Case cases[] = {
        {"valid", 0, 8, 0, 4, 0, sizeof(ScreenVertex), true, kOk},
        {"outside a scene", 0, 8, 0, 4, 0, sizeof(ScreenVertex), false, kInvalidCall},
        {"indices past the end", 0, 8, 3, 4, 0, sizeof(ScreenVertex), true, kInvalidCall},
        {"vertices past the end", 0, 8, 0, 2, 1, sizeof(ScreenVertex), true, kInvalidCall},
        {"range past the end", 4, 5, 0, 2, 0, sizeof(ScreenVertex), true, kInvalidCall},
        {"stride below the format", 0, 4, 0, 2, 0, sizeof(ScreenVertex) - 4, true, kInvalidCall},
        {"base vertex inside", 0, 4, 6, 2, 4, sizeof(ScreenVertex), true, kOk},
        {"no primitives", 0, 8, 0, 0, 0, sizeof(ScreenVertex), true, kOk},
    };
    for (const Case& c : cases)
    {
        // The results of binding are not checked; what counts is the answer of the draw, where
        // stride and base vertex are judged against the buffers.
        device.SetStreamSource(0, vb, c.stride);
        device.SetIndices(ib, c.baseVertex);
        if (c.inScene)
            device.BeginScene();
        EXPECT_EQ(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, c.minIndex,
                                              c.vertexCount, c.startIndex, c.primitives),
                  c.expected)
            << c.what;
        if (c.inScene)
            device.EndScene();
    }
    // Two of them drew; each keeps the state it drew with.
    ASSERT_EQ(device.GetDraws().size(), 2u);
    EXPECT_EQ(device.GetDraws()[1].args.startIndex, 6u);
    EXPECT_EQ(device.GetDraws()[1].args.indexCount, 6u);
    // The last row set the base vertex back to 0 after this draw. Still finding 4 shows that the
    // draw holds a copy of the state and not a reference to the current one.
    EXPECT_EQ(device.GetDraws()[1].state.baseVertexIndex, 4u);
    EXPECT_EQ(device.GetDraws()[1].state.streamSource, vb);

    // Nothing draws from a locked buffer.
    void* p = nullptr;
    device.SetStreamSource(0, vb, sizeof(ScreenVertex));
    device.SetIndices(ib, 0);
    // The draw below has the same arguments as the valid row, so the lock is the only thing that
    // can make it fail.
    vb->Lock(0, 0, &p, 0);
    device.BeginScene();
    EXPECT_EQ(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 8, 0, 4), kInvalidCall);
    device.EndScene();
    vb->Unlock();
}

TEST_F(RecordingDeviceTest, ReleasedResourcesAreUnboundAndOrphansFailCleanly)
{
    BindGeometry();
    Texture* t = nullptr;
    ASSERT_EQ(device.CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
    ASSERT_EQ(device.SetTexture(1, t), kOk);
    EXPECT_EQ(device.GetLiveResourceCount(), 3u);
    // One resource goes through Release and the next through delete by its holder. Both ways must
    // clear the binding and lower the live count from 3 to 1, leaving the index buffer.
    t->Release();
    vbHolder.reset();
    EXPECT_EQ(device.GetState().textures[1], nullptr);
    EXPECT_EQ(device.GetState().streamSource, nullptr);
    EXPECT_EQ(device.GetState().indices, ib);
    EXPECT_EQ(device.GetLiveResourceCount(), 1u);

    // A texture of system memory cannot be drawn from.
    Texture* sys = nullptr;
    ASSERT_EQ(device.CreateTexture(2, 2, 1, 0, Format::A8R8G8B8, Pool::SystemMem, &sys), kOk);
    EXPECT_EQ(device.SetTexture(0, sys), kInvalidCall);

    // Buffers that outlive their device stay objects, but refuse to work.
    auto other = std::make_unique<RecordingDevice>(Params());
    VertexBuffer* orphan = nullptr;
    ASSERT_EQ(other->CreateVertexBuffer(64, 0, 0, Pool::Default, &orphan), kOk);
    EXPECT_EQ(device.SetStreamSource(0, orphan, 24), kInvalidCall) << "another device's buffer";
    other.reset();
    void* p = nullptr;
    EXPECT_EQ(orphan->GetDevice(), nullptr);
    EXPECT_EQ(orphan->Lock(0, 0, &p, 0), kInvalidCall);
    // Release must still work without a device, as it is the only way left to free the buffer
    // here.
    orphan->Release();
    sys->Release();
}

TEST_F(RecordingDeviceTest, ResetNeedsDefaultPoolBuffersGoneAndRestoresDefaults)
{
    BindGeometry();
    Texture* managed = nullptr;
    ASSERT_EQ(device.CreateTexture(4, 4, 0, 0, Format::A8R8G8B8, Pool::Managed, &managed), kOk);
    device.SetRenderState(RenderState::CullMode, Cull::None);

    // Zero width and height ask for the window's size. Reset writes the size it chose back into
    // the parameters, so p is both input and output.
    PresentParameters p = Params(0, 0);
    EXPECT_EQ(device.Reset(&p), kInvalidCall) << "default-pool buffers still exist";
    vbHolder.reset();
    ibHolder.reset();
    ASSERT_EQ(device.Reset(&p), kOk);
    EXPECT_EQ(p.backBufferWidth, 1u) << "a window without area gets one pixel";
    EXPECT_EQ(p.backBufferHeight, 1u);
    EXPECT_EQ(device.GetState().Get(RenderState::CullMode), static_cast<uint32_t>(Cull::CCW));
    EXPECT_EQ(device.GetState().viewport, (Viewport{0, 0, 1, 1, 0.0f, 1.0f}));
    // The texture was alive during the successful reset too, so it is the default pool that blocks
    // a reset, not just any live resource.
    EXPECT_EQ(managed->GetDevice(), &device) << "managed textures survive";

    // Without the two counts the failure applies to the very next call. The same parameters worked
    // just before, so only the planned failure can cause this result.
    device.FailNext(FailPoint::Reset, kDeviceLost);
    EXPECT_EQ(device.Reset(&p), kDeviceLost);
    managed->Release();
}

TEST_F(RecordingDeviceTest, TexturesHoldEveryLevelInMemory)
{
    Texture* t = nullptr;
    // A level count of 0 asks for the full chain down to 1 by 1. Each side halves on its own and
    // stops at 1, so 8 by 2 gives 4 by 1, 2 by 1 and 1 by 1.
    ASSERT_EQ(device.CreateTexture(8, 2, 0, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
    std::unique_ptr<Texture> holder(t);
    ASSERT_EQ(t->GetLevelCount(), 4u);
    const uint32_t widths[] = {8, 4, 2, 1};
    const uint32_t heights[] = {2, 1, 1, 1};
    for (uint32_t level = 0; level < 4; ++level)
    {
        SurfaceDesc desc;
        ASSERT_EQ(t->GetLevelDesc(level, &desc), kOk);
        EXPECT_EQ(desc.width, widths[level]);
        EXPECT_EQ(desc.height, heights[level]);
        // Rows are packed without padding, at 4 bytes a texel.
        EXPECT_EQ(t->GetLevelPitch(level), widths[level] * 4);
    }
    EXPECT_EQ(t->GetLevelDesc(4, nullptr), kInvalidCall);

    // The rectangle is left, top, right and bottom, with right and bottom exclusive. It covers two
    // texels of the second row.
    const Rect rect{2, 1, 4, 2};
    LockedRect locked;
    ASSERT_EQ(t->LockRect(0, &locked, &rect, 0), kOk);
    // The pitch stays that of the whole level, 8 texels of 4 bytes, although the locked part is
    // only 2 texels wide.
    EXPECT_EQ(locked.pitch, 32);
    const uint32_t texel = 0x80FF0000u;
    std::memcpy(locked.bits, &texel, 4);
    EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), kInvalidCall);
    ASSERT_EQ(t->UnlockRect(0), kOk);
    uint32_t stored = 0;
    // The corner at column 2, row 1 lies one pitch of 32 plus 2 * 4 = 8 bytes into the level.
    std::memcpy(&stored, t->GetLevelData(0) + 32 + 8, 4);
    EXPECT_EQ(stored, texel);

    // The right edge of 9 is past the width of 8. The calls after it fail for a missing level and
    // for a level that was never locked.
    const Rect outside{6, 0, 9, 1};
    EXPECT_EQ(t->LockRect(0, &locked, &outside, 0), kInvalidCall);
    EXPECT_EQ(t->LockRect(4, &locked, nullptr, 0), kInvalidCall);
    EXPECT_EQ(t->UnlockRect(1), kInvalidCall);
}

// Rendering code can only be checked for allocations if the recording itself makes none once its
// storage has grown.
TEST_F(RecordingDeviceTest, SteadyFramesAllocateNothing)
{
    BindGeometry();
    auto frame = [this]
    {
        device.BeginScene();
        device.Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0, 1.0f, 0);
        for (int i = 0; i < 3; ++i)
        {
            void* p = nullptr;
            // The first lock of a frame discards and the later ones promise not to overwrite, the
            // usual pattern for a dynamic buffer.
            vb->Lock(0, 0, &p, i == 0 ? Lock::Discard : Lock::NoOverwrite);
            vb->Unlock();
            device.SetRenderState(RenderState::AlphaBlendEnable, i % 2);
            device.SetTransform(TransformState::World, Matrix::Identity());
            device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 8, 0, 4);
        }
        device.EndScene();
        device.Present();
    };
    // The first frame may allocate while the log and the draw list grow. ClearLog then empties
    // them but must keep their memory, or the counted frames would allocate again.
    frame();
    device.ClearLog();
    TestSupport::AllocationScope scope;
    frame();
    device.ClearLog();
    frame();
    EXPECT_EQ(scope.Count(), 0);
    // Three draws, not nine: ClearLog drops the recorded draws together with the log, so only the
    // last frame remains.
    EXPECT_EQ(device.GetDraws().size(), 3u);
}

} // namespace
