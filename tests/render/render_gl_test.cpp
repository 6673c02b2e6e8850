#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "render/draw.h"
#include "render/font8x8.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "tests/render/gl_scene.h"

using Flarion::VertexPCT;

namespace
{

constexpr int kSize = 64;
constexpr uint32_t kBackground = 0xFF102030u;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kRed = 0xFFFF0000u;
// One world unit on the ground is this many pixels from the camera below.
constexpr float kPixelsPerUnit = 8;
constexpr float kHeight = 10;

// The draw queue over the GL backend in a headless context, with a camera
// 10 units above the ground looking straight down (world +Y up the screen),
// placed half a pixel off the grid so that lines at whole units run through
// pixel centres.
class RenderGlTest : public RenderTest::GlSceneFixture<>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartScene(kSize, kSize));
        // Focal length 8 x 10 pixels: tan(fov / 2) = 32 / 80.
        LookStraightDown(kHeight, kPixelsPerUnit * kHeight);
        scene_->view.SetClearColour(Colour(kBackground));
    }

    // The pixel centre a ground point lands on.
    static int Column(float x) { return static_cast<int>(kSize / 2 + kPixelsPerUnit * x); }
    static int Row(float y) { return static_cast<int>(kSize / 2 - kPixelsPerUnit * y); }

    uint32_t Pixel(int x, int y) const
    {
        return window_.ReadPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    }
    // Whether the colour is within a pixel of (x, y).
    bool Near(int x, int y, uint32_t colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }
    // For review: the frame as a PNG in the build folder.
    void Save(const std::string& name) const { SaveShot(FLARIONS_SHOT_DIR, name); }
};

TEST_F(RenderGlTest, GroundLinesLandOnTheirPixels)
{
    // Lines at whole units from −3 to 3 both ways, as the ground grid has.
    std::vector<VertexPCT> vertices;
    std::vector<unsigned short> indices;
    for (int k = -3; k <= 3; ++k)
    {
        const float f = static_cast<float>(k);
        for (const auto& [a, b] : {std::pair{Vector3{f, -3, 0}, Vector3{f, 3, 0}},
                                   std::pair{Vector3{-3, f, 0}, Vector3{3, f, 0}}})
        {
            indices.push_back(static_cast<unsigned short>(vertices.size()));
            vertices.push_back({a, Colour(kYellow), {0, 0}});
            indices.push_back(static_cast<unsigned short>(vertices.size()));
            vertices.push_back({b, Colour(kYellow), {0, 1}});
        }
    }
    scene_->BeginFrame();
    ASSERT_TRUE(scene_->render.PlotPrimitives(
        vertices.data(), sizeof(VertexPCT), static_cast<int>(vertices.size()), indices.data(),
        static_cast<int>(indices.size()), Gfx::PrimitiveType::LineList,
        static_cast<int>(indices.size() / 2), static_cast<int>(VertexPCT::GetFlags()), nullptr));
    scene_->EndFrame();
    Save("render_ground_lines");

    for (int k = -3; k <= 3; ++k)
        for (float along : {-2.5f, -0.5f, 1.5f})
        {
            EXPECT_EQ(Pixel(Column(static_cast<float>(k)), Row(along)), kYellow)
                << k << " " << along;
            EXPECT_EQ(Pixel(Column(along), Row(static_cast<float>(k))), kYellow)
                << k << " " << along;
        }
    // Between the lines and beyond their ends: the background.
    for (float x : {-2.5f, 0.5f, 2.5f})
        for (float y : {-1.5f, 0.5f})
            EXPECT_EQ(Pixel(Column(x), Row(y)), kBackground) << x << " " << y;
    EXPECT_EQ(Pixel(Column(0), Row(3.5f)), kBackground);
    EXPECT_EQ(Pixel(Column(-3.5f), Row(0)), kBackground);
}

TEST_F(RenderGlTest, TextInkIsTheFontsMask)
{
    const char* text = "Ag~#";
    const int left = 5;
    const int top = 9;
    scene_->BeginFrame();
    ASSERT_TRUE(scene_->render.PlotScreenText(left, top, Colour(kGreen), text));
    scene_->EndFrame();
    Save("render_text");

    const uint8_t* table = Flarion::Font8x8::GetTable();
    int ink = 0;
    for (int i = 0; text[i]; ++i)
    {
        const Flarion::Font8x8::Cell cell = Flarion::Font8x8::CellOf(text[i]);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const bool set = table[(cell.row * 8 + y) * 128 + cell.column * 8 + x] != 0;
                ink += set;
                EXPECT_EQ(Pixel(left + 8 * i + x, top + y), set ? kGreen : kBackground)
                    << text[i] << " at " << x << ", " << y;
            }
    }
    EXPECT_GT(ink, 40);
    // Nothing outside the line's cells.
    for (int x = left - 1; x <= left + 32; ++x)
    {
        EXPECT_EQ(Pixel(x, top - 1), kBackground) << x;
        EXPECT_EQ(Pixel(x, top + 8), kBackground) << x;
    }
}

// What an additive draw of `colour` makes of the background.
uint32_t OnBackground(uint32_t colour)
{
    uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t c = ((colour >> shift) & 0xFF) + ((kBackground >> shift) & 0xFF);
        sum |= std::min(c, 0xFFu) << shift;
    }
    return sum;
}

TEST_F(RenderGlTest, ScreenLinesWithAndWithoutHeads)
{
    // The fallback material adds its colour to what is there.
    const uint32_t red = OnBackground(kRed);
    const uint32_t green = OnBackground(kGreen);
    scene_->BeginFrame();
    // Left to right along y = 1 with a head; bottom to top along x = −2 without.
    Flarion::DRAW_ScreenLine({-2, 1, 0}, {2, 1, 0}, true, Colour(kRed), nullptr);
    Flarion::DRAW_ScreenLine({-2, -3, 0}, {-2, 0, 0}, false, Colour(kGreen), nullptr);
    scene_->EndFrame();
    Save("render_screen_lines");

    for (float x : {-1.5f, 0.0f, 1.5f})
        EXPECT_TRUE(Near(Column(x), Row(1), red)) << x;
    for (float y : {-2.5f, -1.0f, -0.2f})
        EXPECT_TRUE(Near(Column(-2), Row(y), green)) << y;
    // The head: two strokes 10 pixels back and 10 to either side of the tip.
    const int tipX = Column(2);
    const int tipY = Row(1);
    EXPECT_TRUE(Near(tipX - 5, tipY - 5, red));
    EXPECT_TRUE(Near(tipX - 5, tipY + 5, red));
    EXPECT_TRUE(Near(tipX - 9, tipY - 9, red));
    EXPECT_TRUE(Near(tipX - 9, tipY + 9, red));
    // The tail has none, nor does the headless line.
    EXPECT_FALSE(Near(Column(-2) + 5, tipY - 5, red));
    EXPECT_FALSE(Near(Column(-2) - 5, Row(0) + 5, green));
    EXPECT_FALSE(Near(Column(-2) + 5, Row(0) + 5, green));
}

TEST_F(RenderGlTest, NothingIsDrawnForPointsBehindTheCamera)
{
    scene_->BeginFrame();
    // Above the camera, which looks down: behind it.
    const Vector3 behind{1, 1, kHeight + 5};
    Flarion::DRAW_ScreenLine({0, 0, 0}, behind, true, Colour(kRed), nullptr);
    Flarion::DRAW_ScreenLine(behind, behind + Vector3{1, 0, 0}, true, Colour(kRed), nullptr);
    EXPECT_FALSE(scene_->render.PlotWorldText(behind, Colour(kRed), "behind"));
    scene_->EndFrame();
    Save("render_behind_camera");
    for (uint32_t p : window_.ReadPixels())
        ASSERT_EQ(p, kBackground);
}

} // namespace
