#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/gfx/minimal_gl_quads.h"
#include "platform/gfx/device.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/gfx/image.h"

using namespace Gfx;

// One frame of particles: 100,000 small textured quads, alpha blended,
// uploaded into a dynamic buffer and drawn with one indexed call, waited
// for until the GPU has finished them. The device's frame is measured
// beside the same frame drawn by a minimal GL program of its own (the
// floor), in the same run, and both pictures are compared pixel by pixel.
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

// Quads of 4 x 4 pixels spread over the target, like a cloud of sparks.
const std::vector<Vertex>& Quads()
{
    static const std::vector<Vertex> vertices = []
    {
        std::vector<Vertex> v(size_t{kQuads} * 4);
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
            Vertex* p = &v[size_t{q} * 4];
            p[0] = {x, y + size, 0.5f, colour, 0, 0};
            p[1] = {x + size, y + size, 0.5f, colour, 1, 0};
            p[2] = {x, y, 0.5f, colour, 0, 1};
            p[3] = {x + size, y, 0.5f, colour, 1, 1};
        }
        return v;
    }();
    return vertices;
}

std::vector<Colour32> Texels()
{
    std::vector<Colour32> texels(16 * 16);
    for (uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = ((i % 16 + i / 16) % 2) ? 0xFFFFFFFFu : 0x80FFFFFFu;
    return texels;
}

// What the minimal program drew, and how long its frame took.
std::vector<Colour32> floorPixels;
double floorSeconds = 0;

struct Context
{
    std::unique_ptr<EglContext> egl;
    std::unique_ptr<GlSource> source;
    std::string error;

    explicit Context(benchmark::State& state)
    {
        egl = EglContext::Create(&error);
        source = egl ? GlSource::Create({1280, 800, 60, Format::X8R8G8B8}) : nullptr;
        if (!source)
            state.SkipWithError(("no headless GL context: " + error).c_str());
    }
};

// The same frame with nothing but GL: one trivial program, the vertices
// mapped and copied each frame, blending, an X8R8G8B8-like target (alpha
// left alone at the cleared 1).
void BM_MinimalGlFrameOfBlendedQuads(benchmark::State& state)
{
    Context context(state);
    if (!context.source)
        return;
    OffscreenWindow window;
    window.SetBackBufferSize(kTarget, kTarget);

    const std::vector<Vertex>& vertices = Quads();
    const MinimalGl::Quads quads(R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 3) in vec2 aUv;
out vec4 vColour;
out vec2 vUv;
void main()
{
    gl_Position = vec4(aPosition.xy, 2.0 * aPosition.z - 1.0, 1.0);
    vColour = aColour.zyxw;
    vUv = aUv;
})",
                                 MinimalGl::kModulatedTexture,
                                 {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                  {1, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour)},
                                  {3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)}},
                                 sizeof(Vertex),
                                 static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                                 MinimalGl::QuadIndices(kQuads), Texels(), GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window.GetFramebuffer());
    glViewport(0, 0, kTarget, kTarget);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        quads.Draw(vertices.data());
    }
    floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    floorPixels = window.ReadPixels();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQuads);
}
BENCHMARK(BM_MinimalGlFrameOfBlendedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame through the device, as a material draws it: blended, depth
// off, culling off, the texture modulated with the vertex colour.
void BM_GlFrameOfBlendedQuads(benchmark::State& state)
{
    Context context(state);
    if (!context.source)
        return;
    OffscreenWindow window;
    PresentParameters p;
    p.backBufferWidth = p.backBufferHeight = kTarget;
    p.windowed = true;
    p.deviceWindow = &window;
    Device* raw = nullptr;
    if (Failed(context.source->CreateDevice(0, DeviceType::Hal, &window,
                                            Create::HardwareVertexProcessing, &p, &raw)))
    {
        state.SkipWithError("no GL device");
        return;
    }
    std::unique_ptr<Device> device(raw);

    const std::vector<Vertex>& vertices = Quads();
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    Texture* texture = nullptr;
    const uint32_t vertexBytes = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
    device->CreateVertexBuffer(vertexBytes, Usage::Dynamic | Usage::WriteOnly, kFvf, Pool::Default,
                               &vb);
    device->CreateIndexBuffer(kQuads * 6 * 4, Usage::WriteOnly, Format::Index32, Pool::Default,
                              &ib);
    CreateTextureFromImage(device.get(), Image{16, 16, Texels()}, 0, 0, Pool::Managed, &texture);
    if (!vb || !ib || !texture)
    {
        state.SkipWithError("cannot create the buffers");
        return;
    }
    void* data = nullptr;
    ib->Lock(0, 0, &data, 0);
    const std::vector<uint32_t> indices = MinimalGl::QuadIndices(kQuads);
    std::memcpy(data, indices.data(), indices.size() * 4);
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
    // The floor's frame, measured just before in this run, and whether the
    // two pictures agree in every bit.
    if (!floorPixels.empty())
    {
        state.counters["floor_ms"] = floorSeconds * 1000;
        state.counters["identical_pixels"] = window.ReadPixels() == floorPixels ? 1 : 0;
    }
    texture->Release();
    vb->Release();
    ib->Release();
}
BENCHMARK(BM_GlFrameOfBlendedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
