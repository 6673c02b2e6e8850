/*
 * These tests run the sprite helpers on four-vertex quads and compare the corners, texture
 * coordinates and colours written with values worked out by hand. The helpers share state between
 * calls: a view set by SetViewMatrix or SetToViewSpace, from which the camera's axes and position
 * are read, and a random sequence started by Randomise. A test that depends on either one sets it
 * before drawing, since a previous test may have left another. The last test takes plain reference
 * versions of the two main sprite functions and holds both the free functions and Batch to the
 * same bytes over many views and sizes.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

#include "render/sprite_util.h"
#include "render/sprite_util_batch.h"
#include "render/vertex_layouts.h"
#include "tests/support/math_expect.h"

using Flarion::VertexPCT;
using Flarion::VertexPCT2;
using TestSupport::Near;

namespace
{

// The helpers take an untyped pointer to a field of the first vertex and step by kStride to the
// same field of the next, so one quad serves positions, either texture set and colours. Several
// tests count on fields that were not written still reading as zero in a new Quad.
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
    // The rows above place the camera in the world (right, up, back, position), while a view
    // matrix goes from world to camera, hence the inverse.
    return Matrix4RigidInverse(camera);
}

// Corners are expected as bottom left, top left, bottom right, top right for an unturned sprite.
// Reading them in another order would describe a different strip.
void ExpectCorners(Quad& q, const Vector3 (&expected)[4], const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(q.v[i].position, expected[i], 1e-5f)) << what << " corner " << i;
}

TEST(SpriteUtil, SpritesFaceTheCameraPlaneInCornerOrder)
{
    // A quarter turn takes right to up and up to minus right. For the side view the half width 1
    // then runs along +Z and the half height 2 along -Y, so the first corner of the sprite at (1,
    // 2, 3) is (1, 2 + 2, 3 - 1) = (1, 4, 2).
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
    // From here the axes are those of a camera at the origin, as needed for points already in view
    // space. The view matrix set before must survive, so the two kinds of state can disagree on
    // purpose.
    SpriteUtil::SetToViewSpace();
    EXPECT_EQ(SpriteUtil::GetCameraPosition(), Vector3{});
    EXPECT_EQ(SpriteUtil::GetCameraRight(), Vector3::UnitX);
    EXPECT_EQ(SpriteUtil::GetCameraUp(), Vector3::UnitY);
    EXPECT_TRUE(Near(SpriteUtil::GetViewMatrix(), SideView())) << "the matrices stay";
}

TEST(SpriteUtil, DirectionalSpritesPointUpTheScreen)
{
    SpriteUtil::SetViewMatrix(Matrix4::Identity);
    // The direction is not normalised: its length scales the half length, so (0, 2, 0) with 1.5
    // reaches 3 up and down. The side is a unit vector, so the half width stays 0.5. For (1, 1, 0)
    // the side is (r, -r, 0), which gives the first corner -0.5r - 1.5, 0.5r - 1.5.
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
    // In view space the camera sits at the origin and looks along -Z, so shapes at z = -5 lie in
    // front of it.
    SpriteUtil::SetToViewSpace();
    Quad q;
    SpriteUtil::LineSprite(q.Positions(), kStride, {0, 0, -5}, {2, 0, -5}, 1);
    // The second end point comes first in the quad. A width of 1 puts the edges 0.5 to either
    // side.
    ExpectCorners(q, {{2, 0.5f, -5}, {2, -0.5f, -5}, {0, 0.5f, -5}, {0, -0.5f, -5}}, "ribbon");

    Quad strip;
    SpriteUtil::LineSprite2(strip.Positions(), kStride, {0, 0, -5}, {2, 0, -5}, 1);
    EXPECT_TRUE(Near(strip.v[1].position, {2, -0.5f, -5}));
    EXPECT_EQ(strip.v[2].position, Vector3{}) << "the a end is left alone";

    // The 2 is used twice, for the point ahead along the direction and for the two side points.
    // The 3 is the distance to the tail.
    SpriteUtil::KiteSprite(q.Positions(), kStride, {0, 0, -5}, {0, 1, 0}, 2, 3);
    ExpectCorners(q, {{0, 2, -5}, {2, 0, -5}, {-2, 0, -5}, {0, -3, -5}}, "kite");

    SpriteUtil::SetViewMatrix(Matrix4::Identity);
    SpriteUtil::Sprite(q.Positions(), kStride, {0, 0, 0}, 2, 4, 0);
    SpriteUtil::RotateQuad(q.Positions(), kStride, {0, 0, 0}, 0);
    EXPECT_TRUE(Near(q.v[0].position, {-1, -2, 0})) << "no angle, no change";
    // RotateQuad works on the corners already there, so it needs the unturned sprite from above.
    // The corner (-1, -2) goes to (2, -1), as in the identity case of Sprite.
    SpriteUtil::RotateQuad(q.Positions(), kStride, {0, 0, 0}, std::numbers::pi_v<float> / 2);
    ExpectCorners(q, {{2, -1, 0}, {-2, -1, 0}, {2, 1, 0}, {-2, 1, 0}},
                  "a quarter turn like Sprite's");
}

TEST(SpriteUtil, TextureCoordinatesAndColoursGoIntoTheirFieldsOnly)
{
    Quad q;
    SpriteUtil::QuadUV(q.Uv(0), kStride, 0, 0, 1, 1);
    // Four different numbers make a swapped argument visible: the first corner takes the last two
    // (3, 4) and the last corner the first two (1, 2).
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
    // The halves are whole-number divisions: 9 / 2 = 4 and 5 / 2 = 2, so the sprite spans 96 to
    // 104 and 48 to 52. The depth passes through unchanged.
    ASSERT_TRUE(SpriteUtil::ScreenSprite(q.Positions(), kStride, {100, 50, 0.5f}, 9, 5));
    ExpectCorners(q, {{96, 48, 0.5f}, {104, 48, 0.5f}, {96, 52, 0.5f}, {104, 52, 0.5f}},
                  "odd sizes halve to whole pixels");
    ASSERT_TRUE(SpriteUtil::ScreenLine(q.Positions(), kStride, {0, 0, 0.5f}, {10, 0, 0.25f}, 4));
    ExpectCorners(q, {{10, -2, 0.25f}, {10, 2, 0.25f}, {0, -2, 0.5f}, {0, 2, 0.5f}}, "line");

    // A depth of zero counts as behind, at either end of a line. The last line has both ends in
    // front but at one point, so it has no direction to be widened across. The four calls share a
    // quad, and the loop below shows that none of them wrote a position.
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
    // One value is drawn for the right axis and then one for the up axis, each mapped from
    // 0..32767 to -range..range. With ranges 1 and 2 this gives about -0.9975 along Y and 0.2543
    // along Z.
    SpriteUtil::AddNoise(p, 1, 2);
    const double r1 = 41 / 32767.0;
    const double r2 = 18467 / 32767.0;
    EXPECT_NEAR(p.y, -1 + 2 * r1, 1e-6) << "along the right axis";
    EXPECT_NEAR(p.z, -2 + 4 * r2, 1e-6) << "along the up axis";
    EXPECT_EQ(p.x, 0);
    Vector3 q{0, 0, 0};
    // A zero range must not use up a value, or the up axis would get the fourth of the sequence
    // and later noise would shift.
    SpriteUtil::AddNoise(q, 0, 1);
    EXPECT_NEAR(q.z, -1 + 2 * (6334 / 32767.0), 1e-6) << "no draw for a zero range";

    SpriteUtil::Randomise(7);
    float lowest = 0;
    float highest = 0;
    // About one value in a hundred falls within 0.01 of each end, some 200 of the 20000, so the
    // extremes are sure to show that the whole range is reached.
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

// Sprite and DirSprite as they were first written, reading the camera's
// axes for every corner, to hold the faster forms to the same bits.
void SpriteAsWritten(Quad& q, const Vector3& centre, float width, float height, float angle)
{
    const Vector3 cameraRight = SpriteUtil::GetCameraRight();
    const Vector3 cameraUp = SpriteUtil::GetCameraUp();
    Vector3 right = cameraRight;
    Vector3 up = cameraUp;
    // This test is false for -0.0 as well. The axes must then be used untouched, because adding 0
    // times the other axis can turn a component of -0 into +0, which the byte comparison would
    // notice.
    if (angle != 0)
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        right = c * cameraRight + s * cameraUp;
        up = c * cameraUp - s * cameraRight;
    }
    const Vector3 a = (width * 0.5f) * right;
    const Vector3 b = (height * 0.5f) * up;
    q.v[0].position = centre - a - b;
    q.v[1].position = centre - a + b;
    q.v[2].position = centre + a - b;
    q.v[3].position = centre + a + b;
}

void DirSpriteAsWritten(Quad& q, const Vector3& position, const Vector3& direction, float a,
                        float b)
{
    const Vector3 cameraUp = SpriteUtil::GetCameraUp();
    Vector3 d = direction;
    if (Dot(d, cameraUp) < 0)
        d = -d;
    // The double cross product gives the part of the camera's right axis that is perpendicular to
    // d.
    const Vector3 across = Cross(Cross(d, SpriteUtil::GetCameraRight()), d);
    const float length = Length(across);
    Vector3 side = length > 0 ? across / length : Vector3{};
    // A direction of no length has no perpendicular, so the camera's up axis stands in. The quad
    // then has no length and collapses to a line.
    if (side == Vector3{})
        side = cameraUp;
    const Vector3 s = a * side;
    const Vector3 l = b * d;
    q.v[0].position = position - s - l;
    q.v[1].position = position - s + l;
    q.v[2].position = position + s - l;
    q.v[3].position = position + s + l;
}

bool SameBytes(const Quad& a, const Quad& b)
{
    // Unlike ==, this tells 0 from -0, and it also covers the fields the sprite functions leave
    // alone.
    return std::memcmp(&a, &b, sizeof(Quad)) == 0;
}

TEST(SpriteUtil, TheBatchAndTheFunctionsGiveTheBitsOfTheSpritesAsWritten)
{
    TestSupport::RandomValues pick(2024);
    // Views along the axes, where components are zeros of either sign, and
    // at random.
    std::vector<Matrix4> views = {Matrix4::Identity, SideView(),
                                  Matrix4Inverse(Matrix4LookAt({0, -20, 5}, {0, 0, 1}, {0, 0, 1}))};
    for (int i = 0; i < 20; ++i)
        views.push_back(Matrix4Inverse(Matrix4LookAt(pick.InCube(30), pick.InCube(3), {0, 0, 1})));
    for (const Matrix4& view : views)
    {
        SpriteUtil::SetViewMatrix(view);
        // The batch is made after the view is set and anew for each view, so that it works with
        // the same axes as the functions.
        const SpriteUtil::Batch batch;
        const Vector3 right = SpriteUtil::GetCameraRight();
        for (int i = 0; i < 300; ++i)
        {
            // The different periods mix the special cases: zero centres, zero widths, squares and
            // angles of both zeros. At i = 0 they coincide, and i = 3 has the angle -0 where i = 6
            // has +0.
            const Vector3 centre = i % 7 == 0 ? Vector3{} : pick.InCube(50);
            const float width = i % 11 == 0 ? 0.0f : pick.Uniform(-0.5f, 4);
            const float height = i % 5 == 0 ? width : pick.Uniform(0, 4);
            const float angle = i % 3 == 0 ? (i % 2 ? -0.0f : 0.0f) : pick.Uniform(-40, 40);
            Quad expected, byFunction, byBatch, turned;
            SpriteAsWritten(expected, centre, width, height, angle);
            SpriteUtil::Sprite(byFunction.Positions(), kStride, centre, width, height, angle);
            batch.Sprite(byBatch.Positions(), kStride, centre, width, height, angle);
            ASSERT_TRUE(SameBytes(byFunction, expected)) << i;
            ASSERT_TRUE(SameBytes(byBatch, expected)) << i;
            // TurnedSprite is given the cosine and sine, so a zero angle would skip the shortcut
            // that the reference takes. It is compared for real turns.
            if (angle != 0)
            {
                batch.TurnedSprite(turned.Positions(), kStride, centre, width, height,
                                   std::cos(angle), std::sin(angle));
                ASSERT_TRUE(SameBytes(turned, expected)) << i;
            }

            // Directions at random, of no length, along the right axis (no
            // side across it) and pointing down the screen.
            const Vector3 directions[] = {pick.InCube(3), Vector3{}, right * pick.Uniform(0.5f, 2),
                                          -SpriteUtil::GetCameraUp() + pick.InCube(0.1f)};
            for (const Vector3& direction : directions)
            {
                Quad expectedDir, byFunctionDir, byBatchDir;
                DirSpriteAsWritten(expectedDir, centre, direction, width, height);
                SpriteUtil::DirSprite(byFunctionDir.Positions(), kStride, centre, direction, width,
                                      height);
                batch.DirSprite(byBatchDir.Positions(), kStride, centre, direction, width, height);
                ASSERT_TRUE(SameBytes(byFunctionDir, expectedDir)) << i;
                ASSERT_TRUE(SameBytes(byBatchDir, expectedDir)) << i;
            }
        }
    }
}

} // namespace
