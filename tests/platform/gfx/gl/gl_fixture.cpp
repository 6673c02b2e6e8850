/*
 * Keeps one GL context for a whole suite and gives each test its own source, device and pair of
 * managed buffers. A test sets its states and textures, then calls a quad helper; both quad
 * helpers pass four corners to DrawVertices, which refills the shared buffers and draws in a scene
 * of its own. Restart goes between cases, because it resets the states and clears the target.
 * Textures made here belong to the fixture until TearDown.
 */
#include "tests/platform/gfx/gl/gl_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/image.h"

namespace GfxTest
{

using namespace Gfx;

EglContext* GlDeviceTest::context_ = nullptr;
std::string GlDeviceTest::contextError_;

namespace
{
constexpr uint32_t kMaxVertices = 64;
} // namespace

void GlDeviceTest::SetUpTestSuite()
{
    // On failure this leaves null and the reason in contextError_, which SetUp prints for each
    // test of the suite.
    context_ = EglContext::Create(&contextError_).release();
}

void GlDeviceTest::TearDownTestSuite()
{
    delete context_;
    context_ = nullptr;
}

void GlDeviceTest::SetUp()
{
    ASSERT_NE(context_, nullptr) << contextError_;
    ASSERT_TRUE(context_->MakeCurrent());
    source_ = GlSource::Create(DisplayMode{1280, 800, 60, Format::X8R8G8B8});
    ASSERT_TRUE(source_);
    PresentParameters p = WindowedParams();
    Device* raw = nullptr;
    ASSERT_EQ(source_->CreateDevice(0, DeviceType::Hal, &window_, Create::HardwareVertexProcessing,
                                    &p, &raw),
              kOk);
    device_.reset(raw);
    // Managed buffers survive the resets between cases.
    ASSERT_EQ(device_->CreateVertexBuffer(kMaxVertices * sizeof(ScreenVertex), Usage::WriteOnly, 0,
                                          Pool::Managed, &vertices_),
              kOk);
    ASSERT_EQ(device_->CreateIndexBuffer(kMaxVertices * 2, Usage::WriteOnly, Format::Index16,
                                         Pool::Managed, &indices_),
              kOk);
}

void GlDeviceTest::TearDown()
{
    for (Texture* t : textures_)
        t->Release();
    textures_.clear();
    // gtest runs TearDown even when an assertion stopped SetUp early, so the buffers may not exist
    // yet.
    if (vertices_)
        vertices_->Release();
    vertices_ = nullptr;
    if (indices_)
        indices_->Release();
    indices_ = nullptr;
    device_.reset();
}

PresentParameters GlDeviceTest::WindowedParams(uint32_t width, uint32_t height)
{
    PresentParameters p;
    p.backBufferWidth = width;
    p.backBufferHeight = height;
    p.backBufferFormat = backBufferFormat_;
    p.backBufferCount = 1;
    p.windowed = true;
    p.swapEffect = SwapEffect::Discard;
    p.deviceWindow = &window_;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = Format::D24S8;
    return p;
}

void GlDeviceTest::Restart(Colour32 colour)
{
    PresentParameters p = WindowedParams();
    ASSERT_EQ(device_->Reset(&p), kOk);
    ASSERT_EQ(device_->Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, colour, 1.0f, 0),
              kOk);
}

Texture* GlDeviceTest::MakeTexture(uint32_t width, uint32_t height,
                                   const std::vector<uint32_t>& argb)
{
    Image image{width, height, argb};
    Texture* t = nullptr;
    // ASSERT_EQ needs a function returning void, so a failure here is recorded and the test goes
    // on.
    EXPECT_EQ(CreateTextureFromImage(device_.get(), image, 1, 0, Pool::Managed, &t), kOk);
    textures_.push_back(t);
    return t;
}

void GlDeviceTest::DrawVertices(const void* vertices, uint32_t count, uint32_t stride, uint32_t fvf,
                                const uint16_t* indices, uint32_t indexCount)
{
    // The limit is in bytes: 64 screen vertices of 28 bytes are 1792, which also holds 74 world
    // vertices of 24.
    ASSERT_LE(count * stride, kMaxVertices * sizeof(ScreenVertex));
    void* p = nullptr;
    ASSERT_EQ(vertices_->Lock(0, count * stride, &p, Lock::Discard), kOk);
    std::memcpy(p, vertices, count * stride);
    vertices_->Unlock();
    ASSERT_EQ(indices_->Lock(0, indexCount * 2, &p, Lock::Discard), kOk);
    std::memcpy(p, indices, indexCount * 2);
    indices_->Unlock();
    ASSERT_EQ(device_->SetVertexFormat(fvf), kOk);
    ASSERT_EQ(device_->SetStreamSource(0, vertices_, stride), kOk);
    ASSERT_EQ(device_->SetIndices(indices_, 0), kOk);
    ASSERT_EQ(device_->BeginScene(), kOk);
    // EXPECT instead of ASSERT, so that EndScene still closes the scene after a failed draw. Six
    // indices make two triangles.
    EXPECT_EQ(
        device_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, count, 0, indexCount / 3),
        kOk);
    ASSERT_EQ(device_->EndScene(), kOk);
}

namespace
{
// Corners 0 to 3 are top left, top right, bottom left and bottom right. Both triangles share the
// diagonal from 1 to 2; the reversed list swaps two corners of each, which turns the winding
// round.
constexpr uint16_t kQuad[] = {0, 1, 2, 2, 1, 3};
constexpr uint16_t kReversedQuad[] = {0, 2, 1, 2, 3, 1};
} // namespace

void GlDeviceTest::DrawScreenQuad(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                                  bool reversed)
{
    const ScreenVertex v[4] = {{x0, y0, z, 1, colour, 0, 0},
                               {x1, y0, z, 1, colour, 1, 0},
                               {x0, y1, z, 1, colour, 0, 1},
                               {x1, y1, z, 1, colour, 1, 1}};
    DrawVertices(v, 4, sizeof(ScreenVertex), kScreenFvf, reversed ? kReversedQuad : kQuad, 6);
}

void GlDeviceTest::DrawWorldQuad(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                                 bool reversed)
{
    // y points up in clip space, so y1 comes first: v = 0 then lies on the upper edge and the
    // winding matches that of the screen quad.
    const WorldVertex v[4] = {{x0, y1, z, colour, 0, 0},
                              {x1, y1, z, colour, 1, 0},
                              {x0, y0, z, colour, 0, 1},
                              {x1, y0, z, colour, 1, 1}};
    DrawVertices(v, 4, sizeof(WorldVertex), kWorldFvf, reversed ? kReversedQuad : kQuad, 6);
}

} // namespace GfxTest
