#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "render/camera.h"
#include "render/projection.h"
#include "render/view.h"
#include "tests/support/math_expect.h"

using Flarion::Camera;
using Flarion::View;
using TestSupport::Near;

namespace
{

// The editor's set-up: an 800 x 600 perspective view, the camera at
// (0, −10, 2) looking at the origin.
struct Scene
{
    Scene()
    {
        view.SetViewRegion(0, 0, 800, 600);
        view.SetPerspective(kFov, 800.0f / 600, 0.3f, 1000);
        view.Update();
        camera.SetPosition({0, -10, 2});
        camera.PointAt({0, 0, 0});
    }
    static constexpr float kFov = 0.5235988f;
    View view;
    Camera camera;
};

TEST(Projection, WorldPointsLandOnTheirPixels)
{
    Scene s;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    s.camera.GetForward(forward);
    s.camera.GetRight(right);
    s.camera.GetUp(up);
    const Vector3 eye{0, -10, 2};
    const float d = 20;
    const float halfWidth = std::tan(Scene::kFov / 2) * d;
    const float halfHeight = halfWidth * 600 / 800;
    struct Case
    {
        Vector3 world;
        float x, y;
    };
    const std::vector<Case> cases = {
        {eye + d * forward, 400, 300},
        {eye + d * forward + halfWidth * right, 800, 300},
        {eye + d * forward - halfWidth * right + halfHeight * up, 0, 0},
        {eye + d * forward + 0.5f * halfWidth * right - 0.5f * halfHeight * up, 600, 450},
    };
    for (const Case& c : cases)
    {
        Vector3 screen;
        float inverseW = 0;
        ASSERT_TRUE(Flarion::WorldToScreen(s.camera, s.view, c.world, screen, inverseW));
        EXPECT_NEAR(screen.x, c.x, 1e-2);
        EXPECT_NEAR(screen.y, c.y, 1e-2);
        EXPECT_NEAR(inverseW, 1.0 / d, 1e-6);
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_LT(screen.z, 1.0f);
    }
    // Depth runs from the near plane to the far one.
    Vector3 screen;
    float inverseW = 0;
    ASSERT_TRUE(Flarion::WorldToScreen(s.camera, s.view, eye + 0.3f * forward, screen, inverseW));
    EXPECT_NEAR(screen.z, 0.0, 1e-4);
    ASSERT_TRUE(
        Flarion::WorldToScreen(s.camera, s.view, eye + 1000.0f * forward, screen, inverseW));
    EXPECT_NEAR(screen.z, 1.0, 1e-4);
}

TEST(Projection, PointsAtOrBehindTheCameraAreNotOnTheScreen)
{
    Scene s;
    Vector3 forward;
    Vector3 right;
    s.camera.GetForward(forward);
    s.camera.GetRight(right);
    const Vector3 eye{0, -10, 2};
    for (const Vector3& p :
         {eye, eye - 5.0f * forward, eye - 5.0f * forward + 2.0f * right, eye + 3.0f * right})
    {
        Vector3 screen{7, 7, 7};
        float inverseW = 7;
        EXPECT_FALSE(Flarion::WorldToScreen(s.camera, s.view, p, screen, inverseW));
        EXPECT_EQ(screen, Vector3::Zero);
        EXPECT_EQ(inverseW, 0.0f);
    }
    // An orthographic view sees everything with w = 1.
    View ortho;
    ortho.SetViewRegion(0, 0, 100, 100);
    ortho.SetOrtho(10, 1, -100, 100);
    ortho.Update();
    Vector3 screen;
    float inverseW = 0;
    EXPECT_TRUE(Flarion::WorldToScreen(s.camera, ortho, eye - 5.0f * forward, screen, inverseW));
    EXPECT_EQ(inverseW, 1.0f);
    EXPECT_NEAR(screen.x, 50, 1e-3);
}

TEST(Projection, ARayThroughAPixelProjectsBackOntoIt)
{
    Scene s;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{400, 300}, {0, 0}, {799, 599}, {123, 456}, {700, 20}})
    {
        Vector3 origin;
        Vector3 direction;
        Flarion::ScreenToRay(s.camera, s.view, x, y, origin, direction);
        EXPECT_TRUE(Near(origin, {0, -10, 2}));
        EXPECT_NEAR(Length(direction), 1.0, 1e-6);
        Vector3 screen;
        float inverseW = 0;
        ASSERT_TRUE(
            Flarion::WorldToScreen(s.camera, s.view, origin + 37.0f * direction, screen, inverseW));
        EXPECT_NEAR(screen.x, x, 1e-2);
        EXPECT_NEAR(screen.y, y, 1e-2);
    }
}

} // namespace
