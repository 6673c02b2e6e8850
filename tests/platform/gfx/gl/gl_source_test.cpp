/*
 * Checks how a GlSource presents the current GL context as an adapter with modes, caps and
 * formats, how it creates devices, and how GlMap turns stored numbers into GL values. The first
 * three tests run on the GlDeviceTest fixture, which supplies source_, window_ and context_; two
 * of them call its TearDown by hand before going on. The last test needs no fixture, as it only
 * compares returned values with constants. Refusals are told apart: kInvalidCall for a bad mode
 * index, a missing window or an unusable depth format at creation, kNotAvailable for an
 * unsupported device type, format or full-screen request.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/gl_state_map.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

using namespace Gfx;

namespace
{

using GlSourceTest = GfxTest::GlDeviceTest;

TEST_F(GlSourceTest, AnswersForTheCurrentContext)
{
    // The display mode counts as a mode itself, so one extra mode makes a count of 2, puts 640 x
    // 480 at index 1 and leaves index 2 out of range.
    auto s =
        GlSource::Create({1280, 800, 60, Format::X8R8G8B8}, {{640, 480, 60, Format::X8R8G8B8}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetAdapterCount(), 1u);
    AdapterIdentifier id;
    ASSERT_EQ(s->GetAdapterIdentifier(0, Enum::NoWhqlLevel, &id), kOk);
    // The name is compared with what the driver reports, so the fixture's context has to be
    // current here.
    EXPECT_STREQ(id.description, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    ASSERT_EQ(s->GetAdapterModeCount(0), 2u);
    DisplayMode m;
    ASSERT_EQ(s->EnumAdapterModes(0, 1, &m), kOk);
    EXPECT_EQ(m, (DisplayMode{640, 480, 60, Format::X8R8G8B8}));
    EXPECT_EQ(s->EnumAdapterModes(0, 2, &m), kInvalidCall);
    ASSERT_EQ(s->GetAdapterDisplayMode(0, &m), kOk);
    EXPECT_EQ(m.width, 1280u);

    Caps caps;
    ASSERT_EQ(s->GetDeviceCaps(0, DeviceType::Hal, &caps), kOk);
    EXPECT_TRUE(caps.caps2 & Caps2::CanRenderWindowed);
    EXPECT_GE(caps.maxTextureWidth, 1024u);
    EXPECT_EQ(s->GetDeviceCaps(0, DeviceType::Ref, &caps), kNotAvailable);
    EXPECT_EQ(s->CheckDeviceType(0, DeviceType::Hal, Format::X8R8G8B8, Format::X8R8G8B8, false),
              kOk);
    EXPECT_EQ(s->CheckDeviceType(0, DeviceType::Ref, Format::X8R8G8B8, Format::X8R8G8B8, false),
              kNotAvailable);
    EXPECT_EQ(s->CheckDeviceType(0, DeviceType::Hal, Format::A8, Format::A8, false), kNotAvailable);

    // Depth formats GL can attach; the packed 15 and 4-bit stencil ones it has not.
    struct Case
    {
        Format format;
        bool available;
    };
    for (const Case& c :
         {Case{Format::D16, true}, Case{Format::D24X8, true}, Case{Format::D24S8, true},
          Case{Format::D15S1, false}, Case{Format::D24X4S4, false}})
    {
        // Both queries must agree on a format: D24S8 gives kOk twice, D15S1 gives kNotAvailable
        // twice.
        const HResult expected = c.available ? kOk : kNotAvailable;
        EXPECT_EQ(s->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, Usage::DepthStencil,
                                       ResourceType::Surface, c.format),
                  expected);
        EXPECT_EQ(s->CheckDepthStencilMatch(0, DeviceType::Hal, Format::X8R8G8B8, Format::X8R8G8B8,
                                            c.format),
                  expected);
    }
    EXPECT_EQ(s->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, 0, ResourceType::Texture,
                                   Format::A8R8G8B8),
              kOk);
}

// The same d and p go through every attempt. Fields are set and reset between calls so that one
// reason for refusal applies at a time, and d must still be null after the last refusal.
TEST_F(GlSourceTest, CreatesWindowedDevicesOnly)
{
    Device* d = nullptr;
    PresentParameters p;
    p.windowed = true;
    EXPECT_EQ(source_->CreateDevice(0, DeviceType::Hal, nullptr, 0, &p, &d), kInvalidCall)
        << "no window";
    EXPECT_EQ(source_->CreateDevice(0, DeviceType::Ref, &window_, 0, &p, &d), kNotAvailable);
    // CheckDeviceFormat answers kNotAvailable for D15S1, but asking for it as the automatic depth
    // buffer makes the creation an invalid call.
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = Format::D15S1;
    EXPECT_EQ(source_->CreateDevice(0, DeviceType::Hal, &window_, 0, &p, &d), kInvalidCall);
    p.enableAutoDepthStencil = false;
    p.windowed = false;
    EXPECT_EQ(source_->CreateDevice(0, DeviceType::Hal, &window_, 0, &p, &d), kNotAvailable);
    EXPECT_EQ(d, nullptr);
    // The focus window stands in for a missing device window.
    p.windowed = true;
    // The test framework calls TearDown again after the body, so the fixture's version has to
    // stand running twice and must leave source_ and window_ usable.
    GfxTest::GlDeviceTest::TearDown();
    ASSERT_EQ(source_->CreateDevice(0, DeviceType::Hal, &window_, 0, &p, &d), kOk);
    // CreateDevice writes to p as well as reading it: the window comes from the focus argument,
    // and the back buffer width, which the test does not set, must match the window's.
    EXPECT_EQ(p.deviceWindow, &window_);
    EXPECT_EQ(p.backBufferWidth, 1u);
    EXPECT_EQ(window_.GetWidth(), 1u);
    delete d;
}

TEST_F(GlSourceTest, NeedsACurrentContext)
{
    GfxTest::GlDeviceTest::TearDown();
    window_.SetBackBufferSize(0, 0);
    context_->ReleaseCurrent();
    EXPECT_EQ(GlSource::Create({1280, 800, 60, Format::X8R8G8B8}), nullptr);
    // An ASSERT, because without a current context the next check would fail for the wrong reason.
    ASSERT_TRUE(context_->MakeCurrent());
    EXPECT_NE(GlSource::Create({1280, 800, 60, Format::X8R8G8B8}), nullptr);
}

TEST(GlStateMapTest, StoredValuesMapToGlAndUnknownOnesToDefaults)
{
    EXPECT_EQ(GlMap::Blend(5, 6).source, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(GlMap::Blend(5, 6).dest, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    // The 2 passed as destination has no effect here, because 12 as the source decides both
    // factors.
    EXPECT_EQ(GlMap::Blend(12, 2).dest, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA))
        << "both-source-alpha sets both factors";
    EXPECT_EQ(GlMap::Blend(13, 2).source, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(GlMap::Blend(11, 11).dest, static_cast<GLenum>(GL_ZERO))
        << "saturated alpha is a source factor only";
    // An unknown pair gives one and zero, so the source replaces the destination as if blending
    // were off.
    EXPECT_EQ(GlMap::Blend(0, 99).source, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(GlMap::Blend(0, 99).dest, static_cast<GLenum>(GL_ZERO));
    EXPECT_EQ(GlMap::DepthFunc(8), static_cast<GLenum>(GL_ALWAYS));
    EXPECT_EQ(GlMap::DepthFunc(0), static_cast<GLenum>(GL_LEQUAL));
    EXPECT_EQ(GlMap::AlphaFunc(9), 8);
    // 0 is not a face glCullFace accepts, so a caller has to test for it first.
    EXPECT_EQ(GlMap::CullFace(1), 0u);
    EXPECT_EQ(GlMap::CullFace(2), static_cast<GLenum>(GL_BACK));
    EXPECT_EQ(GlMap::CullFace(3), static_cast<GLenum>(GL_FRONT));
    EXPECT_EQ(GlMap::CullFace(0), static_cast<GLenum>(GL_FRONT));
    EXPECT_EQ(GlMap::PolygonMode(2), static_cast<GLenum>(GL_LINE));
    EXPECT_EQ(GlMap::PolygonMode(7), static_cast<GLenum>(GL_FILL));
    EXPECT_EQ(GlMap::BlendEquation(3), static_cast<GLenum>(GL_FUNC_REVERSE_SUBTRACT));
    EXPECT_EQ(GlMap::BlendEquation(0), static_cast<GLenum>(GL_FUNC_ADD));
    // The first argument picks the filter within a level, the second the one between levels: (2,
    // 1) is linear within and nearest between, while (3, 0) uses no mipmaps at all.
    EXPECT_EQ(GlMap::MinFilter(2, 1), static_cast<GLenum>(GL_LINEAR_MIPMAP_NEAREST));
    EXPECT_EQ(GlMap::MinFilter(1, 2), static_cast<GLenum>(GL_NEAREST_MIPMAP_LINEAR));
    EXPECT_EQ(GlMap::MinFilter(3, 0), static_cast<GLenum>(GL_LINEAR));
    EXPECT_EQ(GlMap::MinFilter(77, 77), static_cast<GLenum>(GL_NEAREST));
    EXPECT_EQ(GlMap::Address(3), static_cast<GLenum>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(GlMap::Address(0), static_cast<GLenum>(GL_REPEAT));

    DeviceState state;
    state.SetDefaults(true, 1, 1);
    state.stageStates[0][static_cast<uint32_t>(StageState::ColourOp)] = 0;
    // 0x3F is the modifiers 0x30 plus a source of 0xF, which is unknown. Only the source is
    // replaced, by 1, so 0x31 comes out.
    state.stageStates[0][static_cast<uint32_t>(StageState::ColourArg2)] = 0x3Fu;
    state.stageStates[0][static_cast<uint32_t>(StageState::AlphaOp)] = 22;
    state.stageStates[1][static_cast<uint32_t>(StageState::ColourOp)] = 999;
    const GlMap::StageProgram p =
        GlMap::Stage(state, 0, DescribeVertexFormat(Fvf::Xyz | Fvf::Tex1));
    EXPECT_EQ(p.colour[0], 4) << "stage 0 modulates by default";
    EXPECT_EQ(p.colour[2], 0x31) << "the source falls back, the modifiers stay";
    EXPECT_EQ(p.alpha[0], 2) << "bump mapping is for colours";
    EXPECT_EQ(p.texCoordSet, 0);
    EXPECT_EQ(GlMap::ActiveStages(state), 1) << "unknown operations disable later stages";
    // The vertices carry one coordinate set, number 0, so stage 0 finds its set and stage 1 gets
    // -1.
    EXPECT_EQ(GlMap::Stage(state, 1, DescribeVertexFormat(Fvf::Xyz | Fvf::Tex1)).texCoordSet, -1)
        << "a set the vertices lack";
}

} // namespace
