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
            texels[static_cast<size_t>(y * 16 + x)] = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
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
        [] { return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8}); }};
    Gfx::OffscreenWindow window;
    Flarion::D3D d3d;
    Flarion::Render3D render{&d3d};
    Flarion::Camera camera;
    Flarion::View view;
    BusyEmitter busy{kParticles, 0.25f, 90};
    std::filesystem::path texture =
        std::filesystem::temp_directory_path() / ("flarions-bench-" + std::to_string(getpid()) + ".tga");

    bool Init(benchmark::State& state)
    {
        if (!egl || Gfx::Failed(d3d.Create()) ||
            Gfx::Failed(d3d.Init(&window, kTarget, kTarget, nullptr)))
        {
            state.SkipWithError(("no headless GL device: " + error).c_str());
            return false;
        }
        render.Init();
        view.SetViewRegion(0, 0, kTarget, kTarget);
        view.SetPerspective(0.8f, 1, 0.3f, 1000);
        camera.SetPosition({0, -20, 5});
        camera.PointAt({0, 0, 1});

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

GLuint Shader(GLenum type, const char* source)
{
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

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
    const auto vertexBytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Flarion::VertexPCT2));
    std::vector<uint32_t> indices(size_t{quads} * 6);
    for (uint32_t q = 0; q < quads; ++q)
    {
        const uint32_t k = q * 4;
        const uint32_t pattern[6] = {k, k + 1, k + 2, k + 2, k + 1, k + 3};
        std::memcpy(&indices[size_t{q} * 6], pattern, sizeof(pattern));
    }
    Matrix4 viewMatrix;
    scene.camera.GetViewMatrix(viewMatrix);
    scene.view.Update();
    const Matrix4 clip = viewMatrix * scene.view.GetProjectionMatrix();

    const GLuint vs = Shader(GL_VERTEX_SHADER, R"(#version 330 core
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
})");
    const GLuint fs = Shader(GL_FRAGMENT_SHADER, R"(#version 330 core
uniform sampler2D uTexture;
in vec4 vColour;
in vec2 vUv;
out vec4 oColour;
void main()
{
    oColour = texture(uTexture, vUv) * vColour;
})");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);

    GLuint vao = 0;
    GLuint buffers[2] = {};
    GLuint texture = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = sizeof(Flarion::VertexPCT2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(Flarion::VertexPCT2, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Flarion::VertexPCT2, uv)));
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    const std::vector<uint32_t> texels = Texels();
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUniformMatrix4fv(glGetUniformLocation(program, "uClip"), 1, GL_FALSE, clip.m);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.window.GetFramebuffer());
    glViewport(0, 0, kTarget, kTarget);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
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
        void* data = glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes,
                                      GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        std::memcpy(data, vertices.data(), static_cast<size_t>(vertexBytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glFinish();
    }
    floorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count() /
              static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * quads);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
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
