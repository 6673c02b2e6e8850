#include <GL/gl.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/stage_states.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

using namespace Gfx;
using GfxTest::ColourNear;
using GfxTest::kScreenFvf;
using GfxTest::ScreenVertex;

namespace
{

constexpr uint16_t kQuad[] = {0, 1, 2, 2, 1, 3};

// Draws that share one scene, the way the renderer draws a frame: states
// change between draws and only what changed is applied.
class GlSceneTest : public GfxTest::GlDeviceTest
{
protected:
    void SetUp() override
    {
        GfxTest::GlDeviceTest::SetUp();
        // Managed, so they survive the resets between cases.
        ASSERT_EQ(device_->CreateVertexBuffer(kVertices * sizeof(ScreenVertex),
                                              Usage::Dynamic | Usage::WriteOnly, 0, Pool::Managed,
                                              &stream_),
                  kOk);
        ASSERT_EQ(device_->CreateIndexBuffer(sizeof(kQuad), Usage::WriteOnly, Format::Index16,
                                             Pool::Managed, &quad_),
                  kOk);
        void* p = nullptr;
        ASSERT_EQ(quad_->Lock(0, 0, &p, 0), kOk);
        std::memcpy(p, kQuad, sizeof(kQuad));
        quad_->Unlock();
    }
    void TearDown() override
    {
        if (stream_)
            stream_->Release();
        if (quad_)
            quad_->Release();
        stream_ = nullptr;
        quad_ = nullptr;
        GfxTest::GlDeviceTest::TearDown();
    }

    // Writes a screen quad at vertex `at` of the stream with `flags`.
    void Put(uint32_t at, float x0, float y0, float x1, float y1, uint32_t colour, uint32_t flags)
    {
        const ScreenVertex v[4] = {{x0, y0, 0.5f, 1, colour, 0, 0},
                                   {x1, y0, 0.5f, 1, colour, 1, 0},
                                   {x0, y1, 0.5f, 1, colour, 0, 1},
                                   {x1, y1, 0.5f, 1, colour, 1, 1}};
        void* p = nullptr;
        ASSERT_EQ(stream_->Lock(at * sizeof(ScreenVertex), sizeof(v), &p, flags), kOk);
        std::memcpy(p, v, sizeof(v));
        ASSERT_EQ(stream_->Unlock(), kOk);
    }
    // Draws the quad at vertex `at` of the stream.
    void Draw(uint32_t at)
    {
        device_->SetVertexFormat(kScreenFvf);
        device_->SetStreamSource(0, stream_, sizeof(ScreenVertex));
        device_->SetIndices(quad_, at);
        EXPECT_EQ(device_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2), kOk);
    }

    static constexpr uint32_t kVertices = 64;
    VertexBuffer* stream_ = nullptr;
    IndexBuffer* quad_ = nullptr;
};

TEST_F(GlSceneTest, StatesChangedBetweenDrawsOfOneSceneApplyToTheNextDrawOnly)
{
    Restart(0xFF000000u);
    auto* gl = static_cast<GlDevice*>(device_.get());
    const size_t programs = gl->GetProgramCount();
    Texture* red = MakeTexture(1, 1, {0xFFFF0000u});
    Texture* blue = MakeTexture(1, 1, {0xFF0000FFu});
    ASSERT_EQ(device_->BeginScene(), kOk);
    for (uint32_t i = 0; i < 6; ++i)
        Put(i * 4, static_cast<float>(i) * 2, 0, static_cast<float>(i) * 2 + 2, 16, 0xFF808080u,
            i ? Lock::NoOverwrite : Lock::Discard);
    // 0: the texture modulated with the vertex colour.
    device_->SetTexture(0, red);
    Draw(0);
    // 1: another texture, nothing else.
    device_->SetTexture(0, blue);
    Draw(4);
    // 2: the vertex colour alone (another program).
    device_->SetTextureStageState(0, StageState::ColourOp, TextureOp::SelectArg2);
    Draw(8);
    // 3: back to modulating, now added onto the black background twice.
    device_->SetTextureStageState(0, StageState::ColourOp, TextureOp::Modulate);
    device_->SetRenderState(RenderState::AlphaBlendEnable, true);
    device_->SetRenderState(RenderState::SrcBlend, Blend::One);
    device_->SetRenderState(RenderState::DestBlend, Blend::One);
    Draw(12);
    Draw(12);
    // 4: blending off again, the texture factor selected.
    device_->SetRenderState(RenderState::AlphaBlendEnable, false);
    device_->SetRenderState(RenderState::TextureFactor, 0xFF00FF00u);
    device_->SetTextureStageState(0, StageState::ColourArg1, TextureArg::TFactor);
    device_->SetTextureStageState(0, StageState::ColourOp, TextureOp::SelectArg1);
    Draw(16);
    // 5: the factor changes; the program stays.
    device_->SetRenderState(RenderState::TextureFactor, 0xFFFFFF00u);
    Draw(20);
    ASSERT_EQ(device_->EndScene(), kOk);

    // Draw 3 adds blue x 0x80 twice: 0x80 + 0x80 saturates.
    const Colour32 expected[] = {0xFF800000u, 0xFF000080u, 0xFF808080u,
                                 0xFF0000FFu, 0xFF00FF00u, 0xFFFFFF00u};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(ColourNear(Pixel(i * 2 + 1, 8), expected[i], 2)) << "draw " << i;
    EXPECT_EQ(gl->GetProgramCount(), programs + 3) << "modulate, select the colour, the factor";
}

TEST_F(GlSceneTest, LocksAppendWithoutDisturbingWhatQueuedDrawsRead)
{
    Restart(0xFF000000u);
    ASSERT_EQ(device_->BeginScene(), kOk);
    // Written first, drawn last: later appends must not touch it.
    Put(0, 0, 0, 4, 16, 0xFFFF0000u, Lock::Discard);
    Put(4, 4, 0, 8, 16, 0xFF00FF00u, Lock::NoOverwrite);
    Draw(4);
    Put(8, 8, 0, 12, 16, 0xFF0000FFu, Lock::NoOverwrite);
    Draw(8);
    Draw(0);
    ASSERT_EQ(device_->EndScene(), kOk);
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFFFF0000u));
    EXPECT_TRUE(ColourNear(Pixel(6, 8), 0xFF00FF00u));
    EXPECT_TRUE(ColourNear(Pixel(10, 8), 0xFF0000FFu));
    EXPECT_TRUE(ColourNear(Pixel(14, 8), 0xFF000000u));

    // A discarding lock of the next frame starts the buffer afresh: the
    // range written is what the next draw reads.
    Restart(0xFF000000u);
    ASSERT_EQ(device_->BeginScene(), kOk);
    Put(0, 12, 0, 16, 16, 0xFFFFFFFFu, Lock::Discard);
    Draw(0);
    ASSERT_EQ(device_->EndScene(), kOk);
    EXPECT_TRUE(ColourNear(Pixel(14, 8), 0xFFFFFFFFu));
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFF000000u));

    // A plain lock of part of the buffer changes only that part.
    Put(4, 0, 0, 4, 16, 0xFF00FFFFu, 0);
    ASSERT_EQ(device_->BeginScene(), kOk);
    Draw(0);
    Draw(4);
    ASSERT_EQ(device_->EndScene(), kOk);
    EXPECT_TRUE(ColourNear(Pixel(14, 8), 0xFFFFFFFFu));
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFF00FFFFu));
    void* p = nullptr;
    EXPECT_EQ(stream_->Lock(kVertices * sizeof(ScreenVertex), 4, &p, 0), kInvalidCall);
}

// Blending with destination alpha on a target that has none reads it as
// 1, whatever alpha was cleared or drawn.
TEST_F(GlSceneTest, TargetsWithoutAlphaReadDestinationAlphaAsOne)
{
    const struct
    {
        Blend source;
        Blend dest;
        Colour32 expected;
    } cases[] = {
        // Source 0x80 grey over a 0x40-grey background cleared with alpha 0.
        {Blend::DestAlpha, Blend::Zero, 0xFF808080u},
        {Blend::InvDestAlpha, Blend::One, 0xFF404040u},
        {Blend::SrcAlphaSat, Blend::One, 0xFF404040u},
        {Blend::One, Blend::DestAlpha, 0xFFC0C0C0u},
    };
    for (const auto& c : cases)
    {
        Restart(0x00404040u);
        EXPECT_EQ(Pixel(8, 8), 0xFF404040u) << "the alpha cleared reads as 1";
        device_->SetRenderState(RenderState::AlphaBlendEnable, true);
        device_->SetRenderState(RenderState::SrcBlend, c.source);
        device_->SetRenderState(RenderState::DestBlend, c.dest);
        ASSERT_EQ(device_->BeginScene(), kOk);
        Put(0, 0, 0, 16, 16, 0x20808080u, Lock::Discard);
        Draw(0);
        ASSERT_EQ(device_->EndScene(), kOk);
        EXPECT_TRUE(ColourNear(Pixel(8, 8), c.expected)) << static_cast<int>(c.source);
    }
}

TEST_F(GlSceneTest, MirrorOnceMirrorsAboutZeroThenClamps)
{
    // Two texels, red then green; u runs from -2 to 2 over the 16 pixels.
    Texture* t = MakeTexture(2, 1, {0xFFFF0000u, 0xFF00FF00u});
    const struct
    {
        TextureAddress mode;
        Colour32 at[4]; // pixels 0, 5, 6, 14
    } cases[] = {
        {TextureAddress::MirrorOnce, {0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FF00u}},
        {TextureAddress::Mirror, {0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u}},
        {TextureAddress::Clamp, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u}},
    };
    for (const auto& c : cases)
    {
        Restart(0xFF000000u);
        device_->SetTexture(0, t);
        device_->SetTextureStageState(0, StageState::AddressU, c.mode);
        device_->SetTextureStageState(0, StageState::ColourOp, TextureOp::SelectArg1);
        const ScreenVertex v[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, -2, 0},
                                   {16, 0, 0.5f, 1, 0xFFFFFFFFu, 2, 0},
                                   {0, 16, 0.5f, 1, 0xFFFFFFFFu, -2, 1},
                                   {16, 16, 0.5f, 1, 0xFFFFFFFFu, 2, 1}};
        DrawVertices(v, 4, sizeof(ScreenVertex), kScreenFvf, kQuad, 6);
        const uint32_t xs[4] = {0, 5, 6, 14};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(ColourNear(Pixel(xs[i], 8), c.at[i]))
                << static_cast<int>(c.mode) << " at " << xs[i];
    }
}

} // namespace
