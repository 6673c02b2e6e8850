#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "tests/support/colour_expect.h"

namespace GfxTest
{

struct ScreenVertex
{
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kScreenFvf = Gfx::Fvf::XyzRhw | Gfx::Fvf::Diffuse | Gfx::Fvf::Tex1;

struct WorldVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kWorldFvf = Gfx::Fvf::Xyz | Gfx::Fvf::Diffuse | Gfx::Fvf::Tex1;

// A GL device drawing into a small offscreen window of the suite's
// headless context, with helpers to draw quads and read pixels.
class GlDeviceTest : public testing::Test
{
public:
    static constexpr uint32_t kSize = 16;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    // Releases the device and what the fixture made with it; harmless when
    // repeated.
    void TearDown() override;

    // A windowed back buffer of backBufferFormat_ in the window, with a
    // depth and stencil buffer.
    Gfx::PresentParameters WindowedParams(uint32_t width = kSize, uint32_t height = kSize);
    // Back to the states of a new device, cleared to `colour` and depth 1.
    void Restart(Gfx::Colour32 colour);
    Gfx::Texture* MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);
    // Corners top left, top right, bottom left, bottom right; two triangles
    // wound clockwise on the screen, or counter-clockwise when `reversed`.
    void DrawScreenQuad(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                        bool reversed = false);
    // The same in clip space with identity transforms (x, y from -1 to 1, up).
    void DrawWorldQuad(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                       bool reversed = false);
    void DrawVertices(const void* vertices, uint32_t count, uint32_t stride, uint32_t fvf,
                      const uint16_t* indices, uint32_t indexCount);
    Gfx::Colour32 Pixel(uint32_t x, uint32_t y) const { return window_.ReadPixel(x, y); }

    // X8R8G8B8 like the program's view; suites that read the alpha a draw
    // leaves choose A8R8G8B8 in their constructor.
    Gfx::Format backBufferFormat_ = Gfx::Format::X8R8G8B8;
    static Gfx::EglContext* context_;
    static std::string contextError_;
    std::unique_ptr<Gfx::GlSource> source_;
    Gfx::OffscreenWindow window_;
    std::unique_ptr<Gfx::Device> device_;
    Gfx::VertexBuffer* vertices_ = nullptr;
    Gfx::IndexBuffer* indices_ = nullptr;
    std::vector<Gfx::Texture*> textures_;
};

using TestSupport::ColourNear;

} // namespace GfxTest
