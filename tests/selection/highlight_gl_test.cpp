// The selection highlight drawn by the GL backend, seen from above.
#include <gtest/gtest.h>
#include <string>

#include "runtime/effects/selectable3d.h"
#include "selection/selection_manager3d.h"
#include "tests/render/gl_scene.h"

namespace
{

constexpr int kSize = 64;
constexpr uint32_t kBackground = 0xFF102030u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The camera looks straight down from this height with a focal length of 80
// pixels (world +Y up the screen).
constexpr float kHeight = 10;
constexpr float kFocal = 80;

class HighlightGlTest : public RenderTest::GlSceneFixture<>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartScene(kSize, kSize));
        LookStraightDown(kHeight, kFocal);
        scene_->view.SetClearColour(Colour(kBackground));
    }

    // Where a world point appears, in pixels.
    static int Column(const Vector3& p) { return int(kSize / 2 + kFocal * p.x / (kHeight - p.z)); }
    static int Row(const Vector3& p) { return int(kSize / 2 - kFocal * p.y / (kHeight - p.z)); }

    uint32_t Pixel(int x, int y) const { return window_.ReadPixel(uint32_t(x), uint32_t(y)); }
    // Lines may land a pixel either side of where they run.
    bool WhiteNear(const Vector3& p) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Pixel(Column(p) + dx, Row(p) + dy) == kWhite)
                    return true;
        return false;
    }
    void Save(const std::string& name) const { SaveShot(FLARIONS_SHOT_DIR, name); }
};

TEST_F(HighlightGlTest, ASelectedObjectIsOutlinedByAWhiteWireCube)
{
    // Picking radius 2 / 2.1: the cube spans −1 to 1 around the centre.
    Flarion::SelectionManager3D manager;
    Flarion::Selectable3D selected;
    selected.SetRadius(2 / 2.1f);
    Flarion::Selectable3D other;
    other.SetPosition({-2.5f, 2.5f, 0});
    other.SetRadius(0.5f);
    manager.AddObject(&selected);
    manager.AddObject(&other);
    manager.Select(&selected);

    scene_->BeginFrame();
    manager.RenderSelectionHighlight(scene_->render, false);
    scene_->EndFrame();
    Save("selection_highlight");

    // The top square (nearer, larger) and the bottom one, along each side.
    for (float z : {1.0f, -1.0f})
        for (float along : {-0.5f, 0.0f, 0.5f})
        {
            EXPECT_TRUE(WhiteNear({1, along, z})) << "right " << z << " " << along;
            EXPECT_TRUE(WhiteNear({-1, along, z})) << "left " << z << " " << along;
            EXPECT_TRUE(WhiteNear({along, 1, z})) << "top " << z << " " << along;
            EXPECT_TRUE(WhiteNear({along, -1, z})) << "bottom " << z << " " << along;
        }
    // Inside the cube's outline and beyond it: the background.
    EXPECT_EQ(Pixel(Column({0, 0, 0}), Row({0, 0, 0})), kBackground);
    EXPECT_EQ(Pixel(Column({0.5f, 0.5f, 0}), Row({0.5f, 0.5f, 0})), kBackground);
    EXPECT_EQ(Pixel(Column({1.5f, 0, 0}), Row({1.5f, 0, 0})), kBackground);
    // The object that is not selected, up in the top left corner, has no
    // outline.
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            white += Pixel(x, y) == kWhite;
    EXPECT_EQ(white, 0);
}

} // namespace
