#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stb_image_write.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/gfx/minimal_gl_quads.h"
#include "bench/railixfx/bench_emitter.h"
#include "foundation/properties/relative_file_name.h"
#include "platform/gfx/adapter.h"
#include "platform/gfx/device.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "railixfx/railix_material.h"
#include "render/buffer_manager.h"
#include "render/camera.h"
#include "render/d3d.h"
#include "render/render3d.h"
#include "render/view.h"
#include "tests/support/allocation_counter.h"

// A whole preview frame of a busy emitter of 100,000 particles, headless on
// the GL backend (llvmpipe on a machine without a GPU): update, quads,
// queue, draw, waited for until the frame is finished. Beside it, measured
// first in the same run, a minimal GL program of its own drawing the same
// quads with the same texture: the floor.
namespace
{

using RailixBench::BusyEmitter;

constexpr int kParticles = RailixBench::Particles(100000);
constexpr uint32_t kTarget = 512;

// The particles' texture: a soft white disc, 16 x 16.
std::vector<uint32_t> Texels()
{
    std::vector<uint32_t> texels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 15;
            const int alpha = std::max(0, 255 - (dx * dx + dy * dy));
            texels[static_cast<size_t>(y * 16 + x)] =
                static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
        }
    return texels;
}

// The frame of the floor, for the device's figure to stand beside.
double floorMs = 0;

struct Scene
{
    std::string error;
    std::unique_ptr<Gfx::EglContext> egl = Gfx::EglContext::Create(&error);
    Gfx::ScopedSourceFactory factory{
        []
        {
            return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8});
        }};
    Gfx::OffscreenWindow window;
    Flarion::D3D d3d;
    Flarion::Render3D render{&d3d};
    Flarion::Camera camera;
    Flarion::View view;
    BusyEmitter busy{kParticles, 0.25f, 90};
    std::filesystem::path texture = std::filesystem::temp_directory_path() /
                                    ("flarions-bench-" + std::to_string(getpid()) + ".tga");

    bool Init(benchmark::State& state)
    {
        if (!egl || Gfx::Failed(d3d.Create()) ||
            Gfx::Failed(d3d.Init(&window, kTarget, kTarget, nullptr)))
        {
            state.SkipWithError(("no headless GL device: " + error).c_str());
            return false;
        }
        render.Init();
        // From 150 units above, a unit is about 4 pixels: the particles,
        // spread over 120 x 120 units, are squares of 2 to 8 pixels on most
        // of the target.
        view.SetViewRegion(0, 0, kTarget, kTarget);
        view.SetPerspective(0.8f, 1, 0.3f, 1000);
        camera.SetPosition({0, 0, 150});
        camera.SetAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
        busy.Set("Emitter size", RailixBench::Constant(Vector3{120, 120, 4}));
        for (int i = 0; i < 90; ++i)
            busy.emitter->Update(RailixBench::kFrame);

        // The material of the floor's texture.
        const std::vector<uint32_t> texels = Texels();
        stbi_write_tga(texture.string().c_str(), 16, 16, 4, texels.data());
        RailixMaterial& material = *busy.emitter->GetRailixMaterial();
        const bool custom = true;
        material.FindProperty("Material type")->SetValue(&custom, nullptr);
        PLib::RelativeFileName file;
        file.SetAbsolute(texture.string().c_str(), false);
        material.FindProperty("Custom material")->SetValue(&file, nullptr);
        return true;
    }

    // The emitter and its material go first, while the device is there.
    ~Scene() { std::filesystem::remove(texture); }

    // One frame of the editor's view with the emitter in it.
    void Frame()
    {
        d3d.GetBufferManager().FlushAtFrameStart();
        Gfx::Device* device = d3d.GetD3DDevice();
        device->BeginScene();
        Matrix4 viewMatrix;
        camera.GetViewMatrix(viewMatrix);
        view.SetViewMatrix(viewMatrix);
        view.Update(device);
        device->SetTransform(Gfx::TransformState::World, Gfx::Matrix::Identity());
        busy.emitter->Update(RailixBench::kFrame);
        busy.emitter->Render(&render, camera, view);
        render.Update();
        device->EndScene();
        device->Present();
        glFinish();
    }
};

// The floor: the emitter's quads of one frame, drawn each frame by a
// trivial program: the vertices mapped and copied, one draw of 32-bit
// indices, the texture modulated with the vertex colour, blended over the
// scene, depth tested but not written.
void BM_MinimalGlFrameOfTheSameQuads(benchmark::State& state)
{
    Scene scene;
    if (!scene.Init(state))
        return;
    scene.Frame();
    const std::vector<Flarion::VertexPCT2>& built = scene.busy.emitter->GetQuads().GetVertices();
    const auto quads = static_cast<uint32_t>(scene.busy.emitter->GetParticleCount());
    const std::vector<Flarion::VertexPCT2> vertices(built.begin(), built.begin() + quads * 4);
    Matrix4 viewMatrix;
    scene.camera.GetViewMatrix(viewMatrix);
    scene.view.Update();
    const Matrix4 clip = viewMatrix * scene.view.GetProjectionMatrix();

    // Clip space of the device's convention (depth from 0 to 1) taken to
    // GL's.
    const MinimalGl::Quads drawn(
        R"(#version 330 core
uniform mat4 uClip;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
out vec4 vColour;
out vec2 vUv;
void main()
{
    vec4 p = uClip * vec4(aPosition, 1.0);
    gl_Position = vec4(p.xy, 2.0 * p.z - p.w, p.w);
    vColour = aColour.zyxw;
    vUv = aUv;
})",
        MinimalGl::kModulatedTexture,
        {{0, 3, GL_FLOAT, GL_FALSE, 0},
         {1, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Flarion::VertexPCT2, colour)},
         {2, 2, GL_FLOAT, GL_FALSE, offsetof(Flarion::VertexPCT2, uv)}},
        sizeof(Flarion::VertexPCT2),
        static_cast<GLsizeiptr>(vertices.size() * sizeof(Flarion::VertexPCT2)),
        MinimalGl::QuadIndices(quads), Texels(), GL_LINEAR);
    glUniformMatrix4fv(glGetUniformLocation(drawn.GetProgram(), "uClip"), 1, GL_FALSE, clip.m);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.window.GetFramebuffer());
    glViewport(0, 0, kTarget, kTarget);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        drawn.Draw(vertices.data());
    }
    floorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count() /
              static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * quads);
}
BENCHMARK(BM_MinimalGlFrameOfTheSameQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's frame: the emitter updated, its quads built and queued in
// as many draws as the renderer's buffers take, drawn and presented.
void BM_PreviewFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.Init(state))
        return;
    // The first frames grow the buffers.
    for (int i = 0; i < 3; ++i)
        scene.Frame();
    const TestSupport::AllocationScope allocations;
    for (auto _ : state)
        scene.Frame();
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["particles"] = scene.busy.emitter->GetParticleCount();
    state.counters["floor_ms"] = floorMs;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            scene.busy.emitter->GetParticleCount());
}
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
