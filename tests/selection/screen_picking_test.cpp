// Picking through the view: a click on the pixel where an object appears
// picks that object.
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

#include "render/camera.h"
#include "render/projection.h"
#include "render/view.h"
#include "runtime/effects/selectable3d.h"
#include "selection/selection_manager3d.h"

using Flarion::Selectable3D;

namespace
{

struct Ball
{
    const char* name;
    Vector3 centre;
    float radius;
    // Where the centre appears, worked out from the camera below: with a
    // focal length of 320 pixels, a point (x, d, z) in front of it appears
    // at (320 + 320·x/d, 240 − 320·z/d).
    int pixelX;
    int pixelY;
};

class ScreenPicking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 640 × 480 pixels, 90° across; the camera at the origin looks along
        // +Y with +Z up, so +X is to the right.
        view.SetViewRegion(0, 0, 640, 480);
        view.SetPerspective(std::numbers::pi_v<float> / 2, 640.0f / 480.0f, 0.1f, 1000.0f);
        view.Update();
        camera.PointAt({0, 10, 0});
        ASSERT_FLOAT_EQ(view.GetFocalLengthX(), 320);
        ASSERT_FLOAT_EQ(view.GetFocalLengthY(), 320);

        for (const Ball& b : balls)
        {
            auto& o = objects.emplace_back(std::make_unique<Selectable3D>());
            o->SetPosition(b.centre);
            o->SetRadius(b.radius);
            manager.AddObject(o.get());
        }
    }

    Selectable3D* PickAt(int x, int y, float* distance = nullptr)
    {
        Vector3 origin;
        Vector3 direction;
        Flarion::ScreenToRay(camera, view, x, y, origin, direction);
        return manager.TestSelect(origin, direction, distance);
    }

    const Ball balls[4] = {
        {"right, up", {1, 10, 0.5f}, 0.3f, 352, 224},
        {"left, down", {-2, 20, -1}, 0.5f, 288, 256},
        {"hidden behind it", {-4, 40, -2}, 0.5f, 288, 256},
        {"behind the camera", {0, -10, 0}, 2.0f, 320, 240},
    };
    Flarion::View view;
    Flarion::Camera camera;
    Flarion::SelectionManager3D manager;
    std::vector<std::unique_ptr<Selectable3D>> objects;
};

TEST_F(ScreenPicking, AClickPicksTheObjectShownUnderIt)
{
    // The view shows each object in front of the camera where worked out.
    for (int i = 0; i < 3; ++i)
    {
        Vector3 screen;
        float inverseW;
        ASSERT_TRUE(Flarion::WorldToScreen(camera, view, balls[i].centre, screen, inverseW));
        EXPECT_NEAR(screen.x, balls[i].pixelX, 1e-3) << balls[i].name;
        EXPECT_NEAR(screen.y, balls[i].pixelY, 1e-3) << balls[i].name;
    }

    EXPECT_EQ(PickAt(352, 224), objects[0].get());
    EXPECT_EQ(PickAt(352 + 5, 224 - 5), objects[0].get()) << "within its radius on the screen";
    EXPECT_EQ(PickAt(352 + 12, 224), nullptr) << "0.3 m at 10 m is 9.6 pixels";

    // The nearer of two objects on one line of sight, then the one behind it.
    float distance = 0;
    EXPECT_EQ(PickAt(288, 256, &distance), objects[1].get());
    const float toSecond = Length(balls[1].centre);
    EXPECT_NEAR(distance, toSecond - 0.5f, 1e-3);
    EXPECT_EQ(PickAt(288, 256, &distance), objects[2].get());
    EXPECT_NEAR(distance, 2 * toSecond - 0.5f, 1e-3);
    EXPECT_EQ(PickAt(288, 256, &distance), nullptr);

    // Straight ahead there is only the object behind the camera.
    EXPECT_EQ(PickAt(320, 240), nullptr);
    camera.PointAt({0, -10, 0});
    EXPECT_EQ(PickAt(320, 240), objects[3].get()) << "once the camera turns round";
}

} // namespace
