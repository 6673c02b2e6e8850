#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

#include "render/sprite_util.h"
#include "render/vertex_layouts.h"
#include "tests/support/math_expect.h"

using Flarion::VertexPCT;
using Flarion::VertexPCT2;
using TestSupport::Near;

namespace
{

struct Quad
{
    VertexPCT2 v[4];
    void* Positions() { return &v[0].position; }
    void* Uv(int set) { return &v[0].uv[set]; }
    void* Colours() { return &v[0].colour; }
};
constexpr unsigned kStride = sizeof(VertexPCT2);

// A camera at (10, 0, 0) whose right axis is world +Y, up world +Z and back
// world +X: it looks along world -X.
Matrix4 SideView()
{
    Matrix4 camera;
    camera.SetRow(0, {0, 1, 0});
    camera.SetRow(1, {0, 0, 1});
    camera.SetRow(2, {1, 0, 0});
    camera.SetRow(3, {10, 0, 0});
    return Matrix4RigidInverse(camera);
}

void ExpectCorners(Quad& q, const Vector3 (&expected)[4], const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(q.v[i].position, expected[i], 1e-5f)) << what << " corner " << i;
}

TEST(SpriteUtil, SpritesFaceTheCameraPlaneInCornerOrder)
{
    const float half = std::numbers::pi_v<float> / 2;
    const struct
    {
        const char* what;
        Matrix4 view;
        Vector3 centre;
        float width, height, angle;
        Vector3 corners[4];
    } cases[] = {
        {"identity",
         Matrix4::Identity,
         {0, 0, 0},
         2,
         4,
         0,
         {{-1, -2, 0}, {-1, 2, 0}, {1, -2, 0}, {1, 2, 0}}},
        {"identity turned",
         Matrix4::Identity,
         {0, 0, 0},
         2,
         4,
         half,
         {{2, -1, 0}, {-2, -1, 0}, {2, 1, 0}, {-2, 1, 0}}},
        {"side view", SideView(), {1, 2, 3}, 2, 4, 0, {{1, 1, 1}, {1, 1, 5}, {1, 3, 1}, {1, 3, 5}}},
        {"side view turned",
         SideView(),
         {1, 2, 3},
         2,
         4,
         half,
         {{1, 4, 2}, {1, 0, 2}, {1, 4, 4}, {1, 0, 4}}},
    };
    for (const auto& c : cases)
    {
        SpriteUtil::SetViewMatrix(c.view);
        Quad q;
        SpriteUtil::Sprite(q.Positions(), kStride, c.centre, c.width, c.height, c.angle);
        ExpectCorners(q, c.corners, c.what);
        EXPECT_EQ(q.v[0].uv[0].x, 0) << "only positions are written";
    }
    SpriteUtil::SetViewMatrix(SideView());
    EXPECT_TRUE(Near(SpriteUtil::GetCameraPosition(), {10, 0, 0}));
    EXPECT_TRUE(Near(SpriteUtil::GetCameraBack(), {1, 0, 0}));
    SpriteUtil::SetToViewSpace();
    EXPECT_EQ(SpriteUtil::GetCameraPosition(), Vector3{});
    EXPECT_EQ(SpriteUtil::GetCameraRight(), Vector3::UnitX);
    EXPECT_EQ(SpriteUtil::GetCameraUp(), Vector3::UnitY);
    EXPECT_TRUE(Near(SpriteUtil::GetViewMatrix(), SideView())) << "the matrices stay";
}

TEST(SpriteUtil, DirectionalSpritesPointUpTheScreen)
{
    SpriteUtil::SetViewMatrix(Matrix4::Identity);
    const float r = std::sqrt(0.5f);
    const struct
    {
        const char* what;
        Vector3 direction;
        Vector3 corners[4];
    } cases[] = {
        {"up", {0, 2, 0}, {{-0.5f, -3, 0}, {-0.5f, 3, 0}, {0.5f, -3, 0}, {0.5f, 3, 0}}},
        {"down: the same quad",
         {0, -2, 0},
         {{-0.5f, -3, 0}, {-0.5f, 3, 0}, {0.5f, -3, 0}, {0.5f, 3, 0}}},
        {"diagonal",
         {1, 1, 0},
         {{-0.5f * r - 1.5f, 0.5f * r - 1.5f, 0},
          {-0.5f * r + 1.5f, 0.5f * r + 1.5f, 0},
          {0.5f * r - 1.5f, -0.5f * r - 1.5f, 0},
          {0.5f * r + 1.5f, -0.5f * r + 1.5f, 0}}},
    };
    for (const auto& c : cases)
    {
        Quad q;
        SpriteUtil::DirSprite(q.Positions(), kStride, {0, 0, 0}, c.direction, 0.5f, 1.5f);
        ExpectCorners(q, c.corners, c.what);
    }
}

TEST(SpriteUtil, RibbonsKitesAndTurnsFollowTheCamera)
{
    SpriteUtil::SetToViewSpace();
    Quad q;
    SpriteUtil::LineSprite(q.Positions(), kStride, {0, 0, -5}, {2, 0, -5}, 1);
    ExpectCorners(q, {{2, 0.5f, -5}, {2, -0.5f, -5}, {0, 0.5f, -5}, {0, -0.5f, -5}}, "ribbon");

    Quad strip;
    SpriteUtil::LineSprite2(strip.Positions(), kStride, {0, 0, -5}, {2, 0, -5}, 1);
    EXPECT_TRUE(Near(strip.v[1].position, {2, -0.5f, -5}));
    EXPECT_EQ(strip.v[2].position, Vector3{}) << "the a end is left alone";

    SpriteUtil::KiteSprite(q.Positions(), kStride, {0, 0, -5}, {0, 1, 0}, 2, 3);
    ExpectCorners(q, {{0, 2, -5}, {2, 0, -5}, {-2, 0, -5}, {0, -3, -5}}, "kite");

    SpriteUtil::SetViewMatrix(Matrix4::Identity);
    SpriteUtil::Sprite(q.Positions(), kStride, {0, 0, 0}, 2, 4, 0);
    SpriteUtil::RotateQuad(q.Positions(), kStride, {0, 0, 0}, 0);
    EXPECT_TRUE(Near(q.v[0].position, {-1, -2, 0})) << "no angle, no change";
    SpriteUtil::RotateQuad(q.Positions(), kStride, {0, 0, 0}, std::numbers::pi_v<float> / 2);
    ExpectCorners(q, {{2, -1, 0}, {-2, -1, 0}, {2, 1, 0}, {-2, 1, 0}},
                  "a quarter turn like Sprite's");
}

TEST(SpriteUtil, TextureCoordinatesAndColoursGoIntoTheirFieldsOnly)
{
    Quad q;
    SpriteUtil::QuadUV(q.Uv(0), kStride, 0, 0, 1, 1);
    SpriteUtil::KiteUV(q.Uv(1), kStride, 1, 2, 3, 4);
    SpriteUtil::QuadColour(q.Colours(), kStride, static_cast<int>(0x80FF4020u));
    const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    const Vector2 kite[4] = {{3, 4}, {1, 4}, {3, 2}, {1, 2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(q.v[i].uv[0], uv[i]) << i;
        EXPECT_EQ(q.v[i].uv[1], kite[i]) << i;
        EXPECT_EQ(q.v[i].colour.GetValue(), 0x80FF4020u) << i;
        EXPECT_EQ(q.v[i].position, Vector3{}) << i;
    }
}

TEST(SpriteUtil, ScreenShapesRefusePointsBehindTheCamera)
{
    Quad q;
    ASSERT_TRUE(SpriteUtil::ScreenSprite(q.Positions(), kStride, {100, 50, 0.5f}, 9, 5));
    ExpectCorners(q, {{96, 48, 0.5f}, {104, 48, 0.5f}, {96, 52, 0.5f}, {104, 52, 0.5f}},
                  "odd sizes halve to whole pixels");
    ASSERT_TRUE(SpriteUtil::ScreenLine(q.Positions(), kStride, {0, 0, 0.5f}, {10, 0, 0.25f}, 4));
    ExpectCorners(q, {{10, -2, 0.25f}, {10, 2, 0.25f}, {0, -2, 0.5f}, {0, 2, 0.5f}}, "line");

    Quad untouched;
    EXPECT_FALSE(SpriteUtil::ScreenSprite(untouched.Positions(), kStride, {1, 1, 0}, 4, 4));
    EXPECT_FALSE(SpriteUtil::ScreenLine(untouched.Positions(), kStride, {1, 1, -1}, {5, 5, 1}, 2));
    EXPECT_FALSE(SpriteUtil::ScreenLine(untouched.Positions(), kStride, {1, 1, 1}, {5, 5, 0}, 2));
    EXPECT_FALSE(SpriteUtil::ScreenLine(untouched.Positions(), kStride, {3, 3, 1}, {3, 3, 2}, 2));
    for (const VertexPCT2& v : untouched.v)
        EXPECT_EQ(v.position, Vector3{});
}

TEST(SpriteUtil, NoiseHasItsRangeAndTheSameSequenceEverywhere)
{
    SpriteUtil::SetViewMatrix(SideView());
    SpriteUtil::Randomise(1);
    // The classic 15-bit generator seeded with 1 starts 41, 18467, 6334.
    Vector3 p{0, 0, 0};
    SpriteUtil::AddNoise(p, 1, 2);
    const double r1 = 41 / 32767.0;
    const double r2 = 18467 / 32767.0;
    EXPECT_NEAR(p.y, -1 + 2 * r1, 1e-6) << "along the right axis";
    EXPECT_NEAR(p.z, -2 + 4 * r2, 1e-6) << "along the up axis";
    EXPECT_EQ(p.x, 0);
    Vector3 q{0, 0, 0};
    SpriteUtil::AddNoise(q, 0, 1);
    EXPECT_NEAR(q.z, -1 + 2 * (6334 / 32767.0), 1e-6) << "no draw for a zero range";

    SpriteUtil::Randomise(7);
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i < 20000; ++i)
    {
        Vector3 v{};
        SpriteUtil::AddNoise(v, 0.5f, 0);
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
    }
    EXPECT_GE(lowest, -0.5f);
    EXPECT_LE(highest, 0.5f);
    EXPECT_LT(lowest, -0.49f);
    EXPECT_GT(highest, 0.49f);
}

} // namespace
