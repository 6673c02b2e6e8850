/*
 * Times writing 100,000 camera-facing sprites per frame into locked vertex buffers, with and
 * without turning them, against a plain memcpy of as many bytes. Frame sets up the headless device
 * and marks the benchmark as skipped when that fails; BuildFrame splits a frame into locks and
 * hands each one to a callback, which either computes the quads through SpriteUtil or copies them.
 * The view matrix is set before the sprites are built, since the calls that build them are given
 * no camera.
 */
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/matrix.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "render/d3d.h"
#include "render/sprite_util.h"
#include "render/vertex_layouts.h"

using namespace Flarion;

// Building a frame of particles the way the emitter does: camera-facing
// sprites with both coordinate pairs and a colour, written straight into
// the dynamic vertex buffers (VertexPCT2, one lock per 4096 sprites, the
// most a buffer holds). The floor copies the same bytes into the same
// buffers with memcpy.
namespace
{

constexpr int kSprites = 100000;
constexpr int kPerLock = 4096;
constexpr uint32_t kStride = sizeof(VertexPCT2);

struct Particle
{
    Vector3 position;
    float size;
    float angle;
    int colour;
};

std::vector<Particle> Particles(bool turned)
{
    std::vector<Particle> out(kSprites);
    uint32_t seed = 99;
    auto next = [&seed]
    {
        // The unsigned product wraps modulo 2^32. Dropping the low 8 bits leaves 24, which a float
        // holds exactly, so the result runs from 0 up to, but not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (Particle& p : out)
    {
        p.position = {next() * 20 - 10, next() * 20 - 10, next() * 5};
        p.size = 0.1f + next();
        // An unturned particle draws no angle, so from the second particle on the two cases get
        // different positions and sizes from the same seed.
        p.angle = turned ? next() * 6.2831853f : 0.0f;
        // The top byte stays 0x80; the rest reuses the low 24 bits of the generator's current
        // state, without a further draw.
        p.colour = static_cast<int>(0x80000000u | (seed & 0xFFFFFFu));
    }
    return out;
}

// A D3D object over the GL backend in a headless context.
class Frame
{
public:
    explicit Frame(benchmark::State& state)
    {
        std::string error;
        context_ = Gfx::EglContext::Create(&error);
        if (!context_)
        {
            state.SkipWithError(("no headless GL context: " + error).c_str());
            return;
        }
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(
            [] {
                return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8});
            });
        if (Gfx::Failed(d3d_.Create()) || Gfx::Failed(d3d_.Init(&window_, 64, 64, nullptr)))
            state.SkipWithError("no GL device");
    }
    bool Ready() const { return d3d_.GetD3DDevice() != nullptr; }
    BufferManager& Buffers() { return d3d_.GetBufferManager(); }

private:
    // Members are destroyed in reverse order, so the D3D object goes first, while the window, the
    // source factory and the GL context still exist.
    std::unique_ptr<Gfx::EglContext> context_;
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    Gfx::OffscreenWindow window_;
    D3D d3d_;
};

// Calls `fill(vertices, first, count)` for each lock of up to kPerLock
// sprites of one frame.
template <typename Fill>
bool BuildFrame(BufferManager& buffers, Fill fill)
{
    buffers.FlushAtFrameStart();
    for (int first = 0; first < kSprites; first += kPerLock)
    {
        // 100,000 sprites take 25 locks: 24 full ones cover 98,304, and the last gets min(4096,
        // 1696) = 1696.
        const int count = std::min(kPerLock, kSprites - first);
        unsigned start = 0;
        DynamicVB* record = nullptr;
        void* p = buffers.LockDynamicVertexBuffer(count * 4, VertexPCT2::GetFlags(), kStride, start,
                                                  record);
        // A failed lock ends the frame at once, with no unlock and no call to fill for it.
        if (!p)
            return false;
        fill(static_cast<VertexPCT2*>(p), first, count);
        buffers.UnlockDynamicVertexBuffer();
    }
    return true;
}

void BuildSprites(benchmark::State& state, bool turned)
{
    Frame frame(state);
    if (!frame.Ready())
        return;
    const std::vector<Particle> particles = Particles(turned);
    Matrix4 camera = Matrix4RotationX(0.7f) * Matrix4RotationZ(0.3f);
    camera.SetTranslation({3, -20, 8});
    // The camera is only rotated and moved, not scaled, so the rigid inverse is enough.
    SpriteUtil::SetViewMatrix(Matrix4RigidInverse(camera));
    for (auto _ : state)
    {
        const bool ok = BuildFrame(frame.Buffers(),
                                   [&](VertexPCT2* v, int first, int count)
                                   {
                                       for (int i = 0; i < count; ++i)
                                       {
                                           const Particle& p =
                                               particles[static_cast<size_t>(first + i)];
                                           VertexPCT2* q = v + i * 4;
                                           // Each helper gets the address of a field in the
                                           // sprite's first vertex and the vertex stride, to reach
                                           // the same field in the next vertices.
                                           SpriteUtil::Sprite(&q->position, kStride, p.position,
                                                              p.size * 2, p.size * 2, p.angle);
                                           SpriteUtil::QuadUV(&q->uv[0], kStride, 0, 0, 1, 1);
                                           SpriteUtil::QuadUV(&q->uv[1], kStride, 0, 0, 1, 1);
                                           SpriteUtil::QuadColour(&q->colour, kStride, p.colour);
                                       }
                                       benchmark::DoNotOptimize(v);
                                   });
        if (!ok)
        {
            // SkipWithError does not leave the loop by itself, so the return does.
            state.SkipWithError("a lock failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.SetBytesProcessed(state.iterations() * kSprites * 4 * int64_t{kStride});
}

void BM_BuildCameraFacingSprites(benchmark::State& state)
{
    BuildSprites(state, false);
}
BENCHMARK(BM_BuildCameraFacingSprites)->Unit(benchmark::kMillisecond);

void BM_BuildTurnedCameraFacingSprites(benchmark::State& state)
{
    BuildSprites(state, true);
}
BENCHMARK(BM_BuildTurnedCameraFacingSprites)->Unit(benchmark::kMillisecond);

// The floor: the same bytes, already built, copied into the same buffers.
void BM_CopySpriteBytes(benchmark::State& state)
{
    Frame frame(state);
    if (!frame.Ready())
        return;
    const std::vector<VertexPCT2> built(size_t{kSprites} * 4);
    for (auto _ : state)
    {
        BuildFrame(frame.Buffers(),
                   [&](VertexPCT2* v, int first, int count)
                   {
                       // The offset counts vertices and the length bytes: the second lock starts
                       // at sprite 4096, which is vertex 16,384.
                       std::memcpy(v, built.data() + size_t(first) * 4,
                                   size_t(count) * 4 * kStride);
                       benchmark::DoNotOptimize(v);
                   });
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.SetBytesProcessed(state.iterations() * kSprites * 4 * int64_t{kStride});
}
BENCHMARK(BM_CopySpriteBytes)->Unit(benchmark::kMillisecond);

} // namespace
