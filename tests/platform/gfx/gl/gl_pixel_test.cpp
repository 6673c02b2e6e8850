/*
 * Draws quads under many fixed-function states, reads pixels back and compares them with colours
 * worked out by hand. Two tests are tables: one pairs a drawing callback with probes and goes
 * through Run, the other lists texture stage settings with the one colour they should give. Each
 * table entry starts with Restart, so states set by one entry do not reach the next. The remaining
 * tests cover bump mapping, presenting and resizing, and allocations in repeated frames.
 */
#include <GL/gl.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/gfx/render_states.h"
#include "platform/gfx/stage_states.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/support/allocation_counter.h"

using namespace Gfx;
using GfxTest::ColourNear;

namespace
{

// Unlike the colours drawn over it, so a probe that finds it shows that nothing was drawn there.
constexpr Colour32 kGrey = 0xFF202020u;

// A pixel counted from the top left corner, and its colour as alpha, red, green, blue.
struct Probe
{
    uint32_t x, y;
    Colour32 expected;
};

// The cascade's alpha is read back from the target, so it keeps alpha.
class GlPixelTest : public GfxTest::GlDeviceTest
{
public:
    // The constructor runs before SetUp, which creates the device with this format; setting it in
    // a test body would only take effect at the next reset.
    GlPixelTest() { backBufferFormat_ = Format::A8R8G8B8; }

    struct Case
    {
        const char* what;
        Colour32 background;
        // Runs after Restart and sets just the states that matter to the case. It gets the fixture
        // as an argument, so the lambdas in the table need no captures.
        std::function<void(GlPixelTest&)> draw;
        std::vector<Probe> probes;
        // Only red, green and blue are compared when false.
        bool alpha = true;
    };

    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            Restart(c.background);
            c.draw(*this);
            // Reading the error also clears it, so an error is reported under the case that raised
            // it and not under a later one.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
            for (const Probe& p : c.probes)
            {
                // The mask goes on both sides, so with alpha off the top bytes compare as 0
                // against 0.
                const Colour32 mask = c.alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
                EXPECT_TRUE(ColourNear(Pixel(p.x, p.y) & mask, p.expected & mask))
                    << c.what << " at " << p.x << ", " << p.y;
            }
        }
    }

    Device& D() { return *device_; }
};

TEST_F(GlPixelTest, FixedFunctionPipeline)
{
    const std::vector<Case> cases = {
        {"clear colour",
         0xFF336699u,
         [](GlPixelTest&) {},
         {{0, 0, 0xFF336699u}, {15, 15, 0xFF336699u}}},
        {"screen quads cover whole pixels",
         kGrey,
         [](GlPixelTest& t) { t.DrawScreenQuad(4, 4, 8, 8, 0.5f, 0xFF00FF00u); },
         {{3, 3, kGrey}, {4, 4, 0xFF00FF00u}, {7, 7, 0xFF00FF00u}, {8, 8, kGrey}, {8, 4, kGrey}}},
        {"textured quad blended with source alpha",
         0xFF0000FFu,
         [](GlPixelTest& t)
         {
             // One texel per 8 by 8 quarter. Top left has alpha 0x80: red gives 0xFF x 0x80 / 255
             // = 0x80 and the blue behind keeps 0xFF x 0x7F / 255 = 0x7F. Bottom right has alpha 0
             // and leaves the background. The blend changes the target's alpha as well, to about
             // 0xBF at top left, so this case compares colour only.
             Texture* tex =
                 t.MakeTexture(2, 2, {0x80FF0000u, 0xFF00FF00u, 0xFFFFFF00u, 0x00FFFFFFu});
             t.D().SetTexture(0, tex);
             t.D().SetTextureStageState(0, StageState::AlphaOp, TextureOp::Modulate);
             t.D().SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
             t.D().SetRenderState(RenderState::AlphaBlendEnable, true);
             t.D().SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
             t.D().SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
             t.DrawScreenQuad(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu);
         },
         // The top row of the image is at the top: v = 0.
         {{4, 4, 0xFF80007Fu}, {12, 4, 0xFF00FF00u}, {4, 12, 0xFFFFFF00u}, {12, 12, 0xFF0000FFu}},
         false},
        {"additive blending",
         0xFF402010u,
         [](GlPixelTest& t)
         {
             // Channel by channel 0x40 + 0x10 = 0x50, 0x20 + 0x30 = 0x50 and 0x10 + 0x50 = 0x60.
             // The background's alpha is already 0xFF, so adding to it saturates.
             t.D().SetRenderState(RenderState::AlphaBlendEnable, true);
             t.D().SetRenderState(RenderState::SrcBlend, Blend::One);
             t.D().SetRenderState(RenderState::DestBlend, Blend::One);
             t.DrawScreenQuad(0, 0, 16, 16, 0.5f, 0x00103050u);
         },
         {{8, 8, 0xFF505060u}}},
        {"counter-clockwise culling hides a quad and shows its reversed twin",
         kGrey,
         [](GlPixelTest& t)
         {
             // No cull mode is set, so this checks the state a reset leaves: the counter-clockwise
             // left half vanishes and the clockwise right half stays.
             t.DrawWorldQuad(-1, -1, 0, 1, 0.5f, 0xFF00FF00u, true);
             t.DrawWorldQuad(0, -1, 1, 1, 0.5f, 0xFF00FF00u);
         },
         {{4, 8, kGrey}, {12, 8, 0xFF00FF00u}}},
        {"clockwise culling the other way round",
         kGrey,
         [](GlPixelTest& t)
         {
             t.D().SetRenderState(RenderState::CullMode, Cull::CW);
             t.DrawScreenQuad(0, 0, 8, 16, 0.5f, 0xFF00FF00u, true);
             t.DrawScreenQuad(8, 0, 16, 16, 0.5f, 0xFF00FF00u);
         },
         {{4, 8, 0xFF00FF00u}, {12, 8, kGrey}}},
        {"alpha test drops what fails the comparison",
         kGrey,
         [](GlPixelTest& t)
         {
             // Each texel covers four columns, so the probes at x = 2, 6, 10 and 14 read alpha 0,
             // 1, 0x80 and 0x81. Against 0x80 only 0x81 passes, since equal is not greater.
             Texture* tex =
                 t.MakeTexture(4, 1, {0x00FFFFFFu, 0x01FFFFFFu, 0x80FFFFFFu, 0x81FFFFFFu});
             t.D().SetTexture(0, tex);
             t.D().SetRenderState(RenderState::AlphaTestEnable, true);
             t.D().SetRenderState(RenderState::AlphaFunc, Cmp::Greater);
             t.D().SetRenderState(RenderState::AlphaRef, 0x80u);
             t.DrawScreenQuad(0, 0, 16, 8, 0.5f, 0xFFFFFFFFu);
             // With a reference of 0 the texel of alpha 1 passes and the one of alpha 0 still
             // fails, which tells a strict comparison from one that lets everything through.
             t.D().SetRenderState(RenderState::AlphaRef, 0u);
             t.DrawScreenQuad(0, 8, 16, 16, 0.5f, 0xFFFFFFFFu);
         },
         {{2, 4, kGrey},
          {6, 4, kGrey},
          {10, 4, kGrey},
          {14, 4, 0x81FFFFFFu},
          {2, 12, kGrey},
          {6, 12, 0x01FFFFFFu}}},
        {"vertex colours are the bytes blue, green, red, alpha",
         kGrey,
         [](GlPixelTest& t)
         {
             // Alpha has to come from the vertex here: no texture is set, and a stage without one
             // reads white, which would give 0xFF in place of 0xC0.
             t.D().SetTextureStageState(0, StageState::AlphaArg1, TextureArg::Diffuse);
             t.DrawScreenQuad(0, 0, 16, 16, 0.5f, 0xC0102030u);
         },
         {{8, 8, 0xC0102030u}}},
        {"a texture transform for pairs translates with row 2",
         kGrey,
         [](GlPixelTest& t)
         {
             t.D().SetTexture(0, t.MakeTexture(2, 1, {0xFFFF0000u, 0xFF00FF00u}));
             t.D().SetTextureStageState(0, StageState::TextureTransformFlags,
                                        TextureTransform::Count2);
             Matrix m = Matrix::Identity();
             // A pair of coordinates is extended with 1 in the third place, so row 2 is added to
             // it. Pixel 4 has u = 4.5 / 16 = 0.28, moved to 0.78, which is green; pixel 12 goes
             // from 0.78 to 1.28 and wraps to 0.28, which is red.
             m(2, 0) = 0.5f;
             t.D().SetTransform(TransformState::Texture0, m);
             t.DrawScreenQuad(0, 0, 16, 8, 0.5f, 0xFFFFFFFFu);
             // Row 3 is not reached by a pair of coordinates.
             m = Matrix::Identity();
             m(3, 0) = 0.5f;
             t.D().SetTransform(TransformState::Texture0, m);
             t.DrawScreenQuad(0, 8, 16, 16, 0.5f, 0xFFFFFFFFu);
         },
         {{4, 4, 0xFF00FF00u}, {12, 4, 0xFFFF0000u}, {4, 12, 0xFFFF0000u}, {12, 12, 0xFF00FF00u}}},
        {"depth test and depth write",
         kGrey,
         [](GlPixelTest& t)
         {
             // Columns: near then far with writes; near without writes then
             // far; far then near with the test off.
             t.DrawWorldQuad(-1, -1, -0.5f, 1, 0.25f, 0xFFFF0000u);
             // 0.75 fails against the 0.25 already stored, so the first column stays red.
             t.DrawWorldQuad(-1, -1, -0.5f, 1, 0.75f, 0xFF00FF00u);
             t.D().SetRenderState(RenderState::ZWriteEnable, false);
             // Without depth writes the stored depth remains the cleared 1, so the farther green
             // quad passes at 0.75 and covers the red.
             t.DrawWorldQuad(-0.5f, -1, 0, 1, 0.25f, 0xFFFF0000u);
             t.D().SetRenderState(RenderState::ZWriteEnable, true);
             t.DrawWorldQuad(-0.5f, -1, 0, 1, 0.75f, 0xFF00FF00u);
             t.DrawWorldQuad(0, -1, 0.5f, 1, 0.25f, 0xFFFF0000u);
             // The comparison is turned round for the third column: 0.75 is greater than the
             // stored 0.25, so the farther quad wins.
             t.D().SetRenderState(RenderState::ZFunc, Cmp::Greater);
             t.DrawWorldQuad(0, -1, 0.5f, 1, 0.75f, 0xFF00FF00u);
             t.D().SetRenderState(RenderState::ZFunc, Cmp::LessEqual);
             t.D().SetRenderState(RenderState::ZEnable, ZBufferType::False);
             t.DrawWorldQuad(0.5f, -1, 1, 1, 0.75f, 0xFF0000FFu);
         },
         {{2, 8, 0xFFFF0000u}, {6, 8, 0xFF00FF00u}, {10, 8, 0xFF00FF00u}, {14, 8, 0xFF0000FFu}}},
        {"world, view and projection multiply row vectors as stored",
         kGrey,
         [](GlPixelTest& t)
         {
             // Row 3 holds the translation for row vectors. World and view add 0.5 each, moving x
             // from -1..-0.5 to 0..0.5, which is columns 8 to 11. The projection halves y, leaving
             // rows 4 to 11. So (9, 8) is covered, (9, 2) lies above the quad, and (3, 8) is where
             // it would be without the translations.
             Matrix world = Matrix::Identity();
             world(3, 0) = 0.5f;
             Matrix view = Matrix::Identity();
             view(3, 0) = 0.5f;
             Matrix projection = Matrix::Identity();
             projection(1, 1) = 0.5f;
             t.D().SetTransform(TransformState::World, world);
             t.D().SetTransform(TransformState::View, view);
             t.D().SetTransform(TransformState::Projection, projection);
             t.DrawWorldQuad(-1, -1, -0.5f, 1, 0.5f, 0xFF00FF00u);
         },
         {{9, 8, 0xFF00FF00u}, {9, 2, kGrey}, {3, 8, kGrey}, {13, 8, kGrey}}},
        {"clip depth runs from 0 to w: nearer than 0 is clipped",
         kGrey,
         [](GlPixelTest& t)
         {
             // GL by itself clips at -w, where a depth of -0.25 would still be visible. The second
             // quad lies exactly on the near plane and has to be kept.
             t.DrawWorldQuad(-1, -1, 0, 1, -0.25f, 0xFFFF0000u);
             t.DrawWorldQuad(0, -1, 1, 1, 0.0f, 0xFF00FF00u);
         },
         {{4, 8, kGrey}, {12, 8, 0xFF00FF00u}}},
        {"screen-space depth is stored as given",
         kGrey,
         [](GlPixelTest& t)
         {
             // 0.3 goes in first; 0.2 then passes on the left half and 0.4 fails on the right, so
             // red remains there.
             t.DrawScreenQuad(0, 0, 16, 16, 0.3f, 0xFFFF0000u);
             t.DrawScreenQuad(0, 0, 8, 16, 0.2f, 0xFF00FF00u);
             t.DrawScreenQuad(8, 0, 16, 16, 0.4f, 0xFF0000FFu);
         },
         {{4, 8, 0xFF00FF00u}, {12, 8, 0xFFFF0000u}}},
        {"the viewport places and clips drawing, the clear included",
         kGrey,
         [](GlPixelTest& t)
         {
             // The first viewport limits the clear to the top eight rows. The second squeezes a
             // quad that fills clip space into the top right quarter, so (12, 12) is reached by
             // neither and stays grey.
             t.D().SetViewport(Viewport{0, 0, 16, 8, 0.0f, 1.0f});
             t.D().Clear(0, nullptr, ClearFlags::Target, 0xFF0000FFu, 1.0f, 0);
             t.D().SetViewport(Viewport{8, 0, 8, 8, 0.0f, 1.0f});
             t.DrawWorldQuad(-1, -1, 1, 1, 0.5f, 0xFFFF0000u);
         },
         {{4, 4, 0xFF0000FFu}, {12, 4, 0xFFFF0000u}, {12, 12, kGrey}}},
        {"values no state knows draw like the defaults",
         kGrey,
         [](GlPixelTest& t)
         {
             // The expected colour is what plain modulation without blending gives: 0x80 x 0xFF /
             // 255 = 0x80, 0x80 x 0x80 / 255 = 0x40 and 0xFF x 0 = 0. A blend that let the grey
             // background through would show in the blue channel.
             t.D().SetRenderState(RenderState::SrcBlend, 99u);
             t.D().SetRenderState(RenderState::DestBlend, 0u);
             t.D().SetRenderState(RenderState::BlendOp, 77u);
             t.D().SetRenderState(RenderState::AlphaBlendEnable, true);
             t.D().SetRenderState(RenderState::CullMode, 0u);
             t.D().SetRenderState(RenderState::ZFunc, 0u);
             t.D().SetRenderState(RenderState::FillMode, 9u);
             t.D().SetRenderState(RenderState::AlphaFunc, 40u);
             t.D().SetTextureStageState(0, StageState::ColourOp, 200u);
             t.D().SetTextureStageState(0, StageState::ColourArg1, TextureArg::SelectMask);
             t.D().SetTextureStageState(0, StageState::MagFilter, 42u);
             t.D().SetTextureStageState(0, StageState::MinFilter, 43u);
             t.D().SetTextureStageState(0, StageState::MipFilter, 44u);
             t.D().SetTextureStageState(0, StageState::AddressU, 9u);
             t.D().SetTextureStageState(0, StageState::TextureTransformFlags, 7u);
             t.D().SetTexture(0, t.MakeTexture(1, 1, {0xFF8080FFu}));
             t.DrawScreenQuad(0, 0, 16, 16, 0.5f, 0xFFFF8000u);
         },
         {{8, 8, 0xFF804000u}}},
        {"wireframe draws the edges only",
         kGrey,
         [](GlPixelTest& t)
         {
             // Coordinates ending in .5 run the edges through pixel centres, so the left edge hits
             // column 2. The diagonal shared by the two triangles crosses row 8 near column 7,
             // which is why the inner probe sits at column 5.
             t.D().SetRenderState(RenderState::FillMode, FillMode::Wireframe);
             t.DrawScreenQuad(2.5f, 2.5f, 13.5f, 13.5f, 0.5f, 0xFFFFFFFFu);
         },
         {{2, 8, 0xFFFFFFFFu}, {5, 8, kGrey}}},
    };
    Run(cases);
}

// Texels T0 = 0x80C04020, T1 = 0x40102030 and T2 = 0xFF00FF80 on stages 0,
// 1 and 2 and diffuse D = 0x40306090 through the cascade; F is the texture
// factor.
TEST_F(GlPixelTest, TextureCascade)
{
    // A single stage state. A list of them is applied in order, so a later entry for the same
    // stage and state replaces an earlier one.
    struct StageSetting
    {
        uint32_t stage;
        StageState state;
        uint32_t value;
    };
    // A row that leaves out the last two members gets a white texture factor and a texture on each
    // stage.
    struct Row
    {
        const char* what;
        std::vector<StageSetting> settings;
        Colour32 expected;
        Colour32 factor = 0xFFFFFFFFu;
        bool textures = true;
    };
    // Builds the six settings of one stage: the colour operation with its two arguments, then the
    // alpha operation with its two.
    auto op = [](uint32_t stage, TextureOp colour, uint32_t a1, uint32_t a2, TextureOp alpha,
                 uint32_t b1, uint32_t b2)
    {
        return std::vector<StageSetting>{
            {stage, StageState::ColourOp, static_cast<uint32_t>(colour)},
            {stage, StageState::ColourArg1, a1},
            {stage, StageState::ColourArg2, a2},
            {stage, StageState::AlphaOp, static_cast<uint32_t>(alpha)},
            {stage, StageState::AlphaArg1, b1},
            {stage, StageState::AlphaArg2, b2}};
    };
    // Appends b after a, so b can override a. The row with disabled alpha relies on this: its
    // extra AlphaOp replaces the one op has just listed.
    auto join = [](std::vector<StageSetting> a, const std::vector<StageSetting>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    using TA = std::vector<StageSetting>;
    namespace A = TextureArg;
    using O = TextureOp;
    // For red, T0 is 0xC0 and D is 0x30. Modulate gives 192 x 48 / 255 = 36 = 0x24, and 2x doubles
    // it to 0x48. Add signed takes off half: 0xC0 + 0x30 - 0x80 = 0x70. Subtract stops at 0, as in
    // green, 0x40 - 0x60. Multiply add puts F's 0x10 on top of 0x24 for 0x34. Lerp weighs by F:
    // 0xFF takes T0's red, 0 takes D's green, and 0x80 mixes the blues 0x20 and 0x90 to 0x58.
    const std::vector<Row> rows = {
        {"select texture",
         op(0, O::SelectArg1, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
         0x80C04020u},
        {"select diffuse",
         op(0, O::SelectArg2, A::Texture, A::Diffuse, O::SelectArg2, A::Texture, A::Diffuse),
         0x40306090u},
        {"modulate",
         op(0, O::Modulate, A::Texture, A::Diffuse, O::Modulate, A::Texture, A::Diffuse),
         0x20241812u},
        {"modulate 2x",
         op(0, O::Modulate2x, A::Texture, A::Diffuse, O::Modulate2x, A::Texture, A::Diffuse),
         0x40483024u},
        {"add", op(0, O::Add, A::Texture, A::Diffuse, O::Add, A::Texture, A::Diffuse), 0xC0F0A0B0u},
        {"subtract",
         op(0, O::Subtract, A::Texture, A::Diffuse, O::Subtract, A::Texture, A::Diffuse),
         0x40900000u},
        {"add signed",
         op(0, O::AddSigned, A::Texture, A::Diffuse, O::AddSigned, A::Texture, A::Diffuse),
         0x40702030u},
        {"blend diffuse alpha",
         op(0, O::BlendDiffuseAlpha, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
         0x80545874u},
        {"blend texture alpha",
         op(0, O::BlendTextureAlpha, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
         0x80785058u},
        {"multiply add",
         join(op(0, O::MultiplyAdd, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
              TA{{0, StageState::ColourArg0, A::TFactor}}),
         0x80343842u, 0x00102030u},
        {"lerp",
         join(op(0, O::Lerp, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
              TA{{0, StageState::ColourArg0, A::TFactor}}),
         0x80C06058u, 0xFFFF0080u},
        {"dot product 3 fills alpha too",
         op(0, O::DotProduct3, A::Texture, A::TFactor, O::SelectArg1, A::Texture, A::Diffuse),
         0x40404040u, 0xFFC08080u},
        {"complement",
         op(0, O::SelectArg1, A::Texture | A::Complement, A::Diffuse, O::SelectArg1, A::Texture,
            A::Diffuse),
         0x803FBFDFu},
        {"alpha replicate",
         op(0, O::SelectArg1, A::Texture | A::AlphaReplicate, A::Diffuse, O::SelectArg1, A::Diffuse,
            A::Diffuse),
         0x40808080u},
        {"texture factor",
         op(0, O::SelectArg1, A::TFactor, A::Diffuse, O::SelectArg1, A::TFactor, A::Diffuse),
         0x11223344u, 0x11223344u},
        {"a stage without a texture reads white",
         op(0, O::Modulate, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
         0xFF306090u, 0xFFFFFFFFu, false},
        {"disabled alpha keeps the current alpha",
         join(op(0, O::SelectArg1, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
              TA{{0, StageState::AlphaOp, 1u}}),
         0x40C04020u},
        {"the second stage goes on from the first",
         join(op(0, O::SelectArg1, A::Texture, A::Diffuse, O::SelectArg1, A::Texture, A::Diffuse),
              op(1, O::Modulate, A::Current, A::Diffuse, O::Modulate, A::Current, A::Diffuse)),
         0x20241812u},
        {"a disabled stage ends the cascade",
         join(join(op(0, O::SelectArg1, A::Texture, A::Diffuse, O::SelectArg1, A::Texture,
                      A::Diffuse),
                   TA{{1, StageState::ColourOp, static_cast<uint32_t>(O::Disable)}}),
              op(2, O::SelectArg1, A::Diffuse, A::Diffuse, O::SelectArg1, A::Diffuse, A::Diffuse)),
         0x80C04020u},
        {"a result kept in the temporary register",
         join(join(join(op(0, O::SelectArg1, A::Diffuse, A::Diffuse, O::SelectArg1, A::Diffuse,
                           A::Diffuse),
                        TA{{0, StageState::ResultArg, A::Temp}}),
                   op(1, O::SelectArg1, A::Texture, A::Diffuse, O::SelectArg1, A::Texture,
                      A::Diffuse)),
              op(2, O::Add, A::Current, A::Temp, O::Add, A::Current, A::Temp)),
         0x804080C0u},
        {"each stage reads its own texture",
         join(join(op(0, O::SelectArg2, A::Texture, A::Diffuse, O::SelectArg2, A::Texture,
                      A::Diffuse),
                   op(1, O::Add, A::Texture, A::Current, O::Add, A::Texture, A::Current)),
              op(2, O::Modulate, A::Texture, A::Current, O::SelectArg2, A::Texture, A::Current)),
         0x80008060u},
    };
    // In the row with the temporary register, stage 0 stores D there, stage 1 makes T1 the current
    // value, and stage 2 adds both: red 0x10 + 0x30 = 0x40, alpha 0x40 + 0x40 = 0x80. With a
    // texture on each stage, red ends as (0x30 + 0x10) x 0 = 0 and green as (0x60 + 0x20) x 0xFF /
    // 255 = 0x80.
    for (const Row& r : rows)
    {
        Restart(0xFF000000u);
        if (r.textures)
        {
            // One texel per texture makes the result independent of coordinates and filtering, so
            // only the stage arithmetic is measured.
            const Colour32 texels[kMaxTextureStages] = {0x80C04020u, 0x40102030u, 0xFF00FF80u};
            for (uint32_t s = 0; s < kMaxTextureStages; ++s)
                device_->SetTexture(s, MakeTexture(1, 1, {texels[s]}));
        }
        // Set for each row, because Restart has put the factor back to its initial value.
        device_->SetRenderState(RenderState::TextureFactor, r.factor);
        for (const StageSetting& s : r.settings)
            device_->SetTextureStageState(s.stage, s.state, s.value);
        // The vertex colour is D. The quad covers the whole target evenly, so one probe in the
        // middle is enough.
        DrawScreenQuad(0, 0, 16, 16, 0.5f, 0x40306090u);
        EXPECT_TRUE(ColourNear(Pixel(8, 8), r.expected)) << r.what;
    }
}

TEST_F(GlPixelTest, BumpMappingMovesTheNextStagesCoordinates)
{
    Restart(0xFF000000u);
    // Red 255 reads as du = 1; the matrix halves it.
    device_->SetTexture(0, MakeTexture(1, 1, {0xFFFF8080u}));
    // Stage 1 looks up this pair of texels, so a shift of half the texture swaps red and green.
    device_->SetTexture(1, MakeTexture(2, 1, {0xFFFF0000u, 0xFF00FF00u}));
    device_->SetTextureStageState(0, StageState::ColourOp, TextureOp::BumpEnvMap);
    const float half = 0.5f;
    uint32_t bits;
    // Stage states take 32-bit integers, so the matrix entry is passed as the bit pattern of the
    // float and not as a converted number.
    std::memcpy(&bits, &half, 4);
    device_->SetTextureStageState(0, StageState::BumpEnvMat00, bits);
    device_->SetTextureStageState(1, StageState::ColourOp, TextureOp::SelectArg1);
    // The vertices carry a single set of coordinates, so stage 1 has to be pointed at set 0.
    device_->SetTextureStageState(1, StageState::TexCoordIndex, 0u);
    device_->SetTextureStageState(1, StageState::AlphaOp, TextureOp::SelectArg1);
    DrawScreenQuad(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu);
    // The shift is 1 x 0.5. Pixel 4 moves from u = 0.28 to 0.78 and reads green; pixel 12 moves
    // from 0.78 to 1.28, wraps to 0.28 and reads red. Without the bump the two would be the other
    // way round.
    EXPECT_TRUE(ColourNear(Pixel(4, 8), 0xFF00FF00u));
    EXPECT_TRUE(ColourNear(Pixel(12, 8), 0xFFFF0000u));
}

TEST_F(GlPixelTest, PresentShowsTheFrameAndResetResizes)
{
    Restart(0xFF123456u);
    ASSERT_EQ(device_->Present(), kOk);
    // The window is a member of the fixture and so new for this test, which makes the count
    // exactly 1.
    EXPECT_EQ(window_.GetPresentCount(), 1);
    PresentParameters p = WindowedParams(40, 24);
    ASSERT_EQ(device_->Reset(&p), kOk);
    EXPECT_EQ(window_.GetWidth(), 40u);
    EXPECT_EQ(window_.GetHeight(), 24u);
    // Cleared directly, because Restart would reset the back buffer to the default 16 by 16.
    device_->Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000u, 1.0f, 0);
    // The quad fills the last four columns and rows. (39, 23) is the final pixel and (35, 19) lies
    // just outside the quad; both are beyond the old 16 by 16 area, so they also show that the
    // target grew.
    DrawScreenQuad(36, 20, 40, 24, 0.5f, 0xFFFFFFFFu);
    EXPECT_TRUE(ColourNear(Pixel(39, 23), 0xFFFFFFFFu));
    EXPECT_TRUE(ColourNear(Pixel(35, 19), 0xFF000000u));
    p.windowed = false;
    EXPECT_EQ(device_->Reset(&p), kNotAvailable) << "full screen belongs to the window system";
}

// Once its buffers exist, a frame of state changes and draws allocates
// nothing in the device.
TEST_F(GlPixelTest, SteadyFramesAllocateNothing)
{
    // Made once outside the frame, so creating it does not count against the frames measured.
    Texture* texture = MakeTexture(2, 2, {0xFFFFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu});
    auto frame = [&]
    {
        device_->Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0, 1.0f, 0);
        // Even draws use no texture, blend and select the vertex colour; odd draws use the
        // texture, do not blend and modulate. Each draw thus changes states, and a frame goes back
        // and forth between both setups.
        for (int i = 0; i < 4; ++i)
        {
            device_->SetTexture(0, i % 2 ? texture : nullptr);
            device_->SetRenderState(RenderState::AlphaBlendEnable, i % 2 == 0);
            device_->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
            device_->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
            device_->SetTextureStageState(0, StageState::ColourOp,
                                          i % 2 ? TextureOp::Modulate : TextureOp::SelectArg2);
            Matrix m = Matrix::Identity();
            // The offset runs through 0, 0.25, 0.5 and 0.75, so the transform also differs from
            // one draw to the next.
            m(2, 0) = 0.25f * static_cast<float>(i);
            device_->SetTransform(TransformState::Texture0, m);
            DrawScreenQuad(0, 0, 16, 16, 0.5f, 0xFFFF0000u);
        }
        device_->Present();
    };
    // Two frames go uncounted, so that whatever is created on first use already exists when
    // counting starts.
    frame();
    frame();
    // Counting starts here and covers two full frames, including the buffer locks and scene calls
    // made by DrawScreenQuad.
    TestSupport::AllocationScope scope;
    frame();
    frame();
    EXPECT_EQ(scope.Count(), 0);
}

} // namespace
