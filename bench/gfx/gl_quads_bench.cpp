#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/gfx/image.h"

using namespace Gfx;

namespace
{

struct Vertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kFvf = Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1;
constexpr uint32_t kQuads = 100000;
constexpr uint32_t kTarget = 256;

// One frame of particles: 100,000 small textured quads, alpha blended,
// uploaded into a dynamic buffer and drawn with one indexed call, waited
// for until the GPU has finished them.
void BM_GlFrameOfBlendedQuads(benchmark::State& state)
{
    std::string error;
    auto context = EglContext::Create(&error);
    auto source = context ? GlSource::Create({1280, 800, 60, Format::X8R8G8B8}) : nullptr;
    if (!source)
    {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    OffscreenWindow window;
    PresentParameters p;
    p.backBufferWidth = p.backBufferHeight = kTarget;
    p.windowed = true;
    p.deviceWindow = &window;
    Device* raw = nullptr;
    if (Failed(source->CreateDevice(0, DeviceType::Hal, &window, Create::HardwareVertexProcessing,
                                    &p, &raw)))
    {
        state.SkipWithError("no GL device");
        return;
    }
    std::unique_ptr<Device> device(raw);

    // Quads of 4 x 4 pixels spread over the target, like a cloud of sparks.
    std::vector<Vertex> vertices(size_t{kQuads} * 4);
    uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const float size = 8.0f / kTarget;
    for (uint32_t q = 0; q < kQuads; ++q)
    {
        const float x = next() * 2 - 1;
        const float y = next() * 2 - 1;
        const uint32_t colour = 0x80000000u | (seed & 0x00FFFFFFu);
        Vertex* v = &vertices[size_t{q} * 4];
        v[0] = {x, y + size, 0.5f, colour, 0, 0};
        v[1] = {x + size, y + size, 0.5f, colour, 1, 0};
        v[2] = {x, y, 0.5f, colour, 0, 1};
        v[3] = {x + size, y, 0.5f, colour, 1, 1};
    }
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    Texture* texture = nullptr;
    const uint32_t vertexBytes = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
    device->CreateVertexBuffer(vertexBytes, Usage::Dynamic | Usage::WriteOnly, kFvf, Pool::Default,
                               &vb);
    device->CreateIndexBuffer(kQuads * 6 * 4, Usage::WriteOnly, Format::Index32, Pool::Default,
                              &ib);
    std::vector<Colour32> texels(16 * 16);
    for (uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = ((i % 16 + i / 16) % 2) ? 0xFFFFFFFFu : 0x80FFFFFFu;
    CreateTextureFromImage(device.get(), Image{16, 16, texels}, 0, 0, Pool::Managed, &texture);
    if (!vb || !ib || !texture)
    {
        state.SkipWithError("cannot create the buffers");
        return;
    }
    void* data = nullptr;
    ib->Lock(0, 0, &data, 0);
    auto* indices = static_cast<uint32_t*>(data);
    for (uint32_t q = 0; q < kQuads; ++q)
    {
        const uint32_t k = q * 4;
        const uint32_t pattern[6] = {k, k + 1, k + 2, k + 2, k + 1, k + 3};
        std::memcpy(indices + size_t{q} * 6, pattern, sizeof(pattern));
    }
    ib->Unlock();

    for (auto _ : state)
    {
        device->BeginScene();
        device->Clear(0, nullptr, ClearFlags::Target, 0xFF000000u, 1.0f, 0);
        vb->Lock(0, 0, &data, Lock::Discard);
        std::memcpy(data, vertices.data(), vertexBytes);
        vb->Unlock();
        device->SetRenderState(RenderState::AlphaBlendEnable, true);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetRenderState(RenderState::ZEnable, ZBufferType::False);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::Modulate);
        device->SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
        device->SetVertexFormat(kFvf);
        device->SetStreamSource(0, vb, sizeof(Vertex));
        device->SetIndices(ib, 0);
        device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, kQuads * 4, 0, kQuads * 2);
        device->EndScene();
        device->Present();
        glFinish();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQuads);
    state.counters["quads/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kQuads,
                                                   benchmark::Counter::kIsRate);
    texture->Release();
    vb->Release();
    ib->Release();
}
BENCHMARK(BM_GlFrameOfBlendedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
