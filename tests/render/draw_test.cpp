/*
 * Draws lines and rays given in world space and checks the screen geometry they leave in the
 * queue. The expected corners come from WorldToScreen with the same camera and view, so the tests
 * cover how a line is built and not the projection itself. A frame has to be begun before drawing,
 * and the queue is reset between two draws in one test, because the checks expect a single record.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "render/draw.h"
#include "render/projection.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "tests/render/test_scene.h"

using Flarion::Render3D;
using Flarion::VertexScreen;

namespace
{

const Colour kColour(0xFFFF8000u);

class DrawTest : public RenderTest::RecordingTest
{
protected:
    DrawTest() { scene.BeginFrame(); }
    ~DrawTest() override { R().Reset(); }

    // Fails the test if the point cannot be projected, so use it just for points in front of the
    // camera.
    Vector3 Screen(const Vector3& world, float& inverseW)
    {
        Vector3 s;
        EXPECT_TRUE(Flarion::WorldToScreen(scene.camera, scene.view, world, s, inverseW));
        return s;
    }

    // The only screen record queued, or null.
    const Render3D::Geometry* Only()
    {
        // Lines belong in the screen queue alone; one in the world queue would be projected a
        // second time.
        EXPECT_EQ(R().GetWorldQueue().GetCount(), 0);
        if (R().GetScreenQueue().GetCount() != 1)
            return nullptr;
        return *R().GetScreenQueue().Begin();
    }
};

TEST_F(DrawTest, ALineJoinsTheProjectionsOfItsEnds)
{
    const Vector3 a{-1, 0, 0};
    const Vector3 b{1, 0, 1};
    // With a null material the shared screen line material is used.
    Flarion::DRAW_ScreenLine(a, b, false, kColour, nullptr);
    const Render3D::Geometry* g = Only();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->primitiveType, Gfx::PrimitiveType::LineList);
    EXPECT_EQ(g->primitiveCount, 1u);
    EXPECT_EQ(g->vertexFormat, VertexScreen::GetFlags());
    EXPECT_EQ(g->material, &Flarion::GetScreenLineMaterial());
    EXPECT_EQ(RenderTest::IndicesOf(*g), (std::vector<unsigned short>{0, 1}));
    const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(*g);
    ASSERT_EQ(v.size(), 2u);
    float w0 = 0;
    float w1 = 0;
    const Vector3 s0 = Screen(a, w0);
    const Vector3 s1 = Screen(b, w1);
    // Exact comparison is possible because both sides are results of the same projection.
    EXPECT_EQ((Vector3{v[0].x, v[0].y, v[0].z}), s0);
    EXPECT_EQ((Vector3{v[1].x, v[1].y, v[1].z}), s1);
    EXPECT_EQ(v[0].rhw, w0);
    EXPECT_EQ(v[1].rhw, w1);
    EXPECT_EQ(v[0].colour, kColour);
    EXPECT_EQ(v[1].colour, kColour);
    // The v coordinate runs from 0 at the start to 1 at the end, so a texture spans the line once.
    EXPECT_EQ(v[0].v, 0.0f);
    EXPECT_EQ(v[1].v, 1.0f);

    // A material given is the one drawn with.
    R().Reset();
    Flarion::NoTexMaterial own;
    Flarion::DRAW_ScreenLine(a, b, false, kColour, &own);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->material, &own);
}

TEST_F(DrawTest, TheArrowHeadIsTwoStrokesBackFromTheEnd)
{
    const Vector3 a{-1, 0, 0};
    const Vector3 b{1, 0, 1};
    Flarion::DRAW_ScreenLine(a, b, true, kColour, nullptr);
    const Render3D::Geometry* g = Only();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->primitiveCount, 3u);
    // Three segments share four vertices: 0-1 is the line, and 1-2 and 1-3 are the strokes, both
    // starting at the end point.
    EXPECT_EQ(RenderTest::IndicesOf(*g), (std::vector<unsigned short>{0, 1, 1, 2, 1, 3}));
    const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(*g);
    ASSERT_EQ(v.size(), 4u);
    float w = 0;
    const Vector3 s0 = Screen(a, w);
    // This overwrites w, which from here on belongs to the end point. The corners of the head take
    // over that value.
    const Vector3 s1 = Screen(b, w);
    // On the screen: 10 pixels back along the segment, 10 to either side.
    const float dx = s0.x - s1.x;
    const float dy = s0.y - s1.y;
    const float length = std::hypot(dx, dy);
    const float ux = dx / length;
    const float uy = dy / length;
    // (ux, uy) points from the end back to the start. For a line running to the right it is (-1,
    // 0), which puts the corners at (x - 10, y + 10) and (x - 10, y - 10).
    const float expected[2][2] = {{s1.x + 10 * ux + 10 * uy, s1.y + 10 * uy - 10 * ux},
                                  {s1.x + 10 * ux - 10 * uy, s1.y + 10 * uy + 10 * ux}};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(v[2 + i].x, expected[i][0], 1e-2) << i;
        EXPECT_NEAR(v[2 + i].y, expected[i][1], 1e-2) << i;
        EXPECT_EQ(v[2 + i].rhw, w) << i;
        EXPECT_EQ(v[2 + i].colour, kColour) << i;
    }
}

TEST_F(DrawTest, NoHeadWithoutADirection)
{
    Vector3 eye;
    Vector3 forward;
    scene.camera.GetTranslate(eye);
    scene.camera.GetForward(forward);
    struct Case
    {
        const char* what;
        Vector3 a, b;
    };
    // The second pair lies 0.00005 apart, below the limit in world space. The third pair is 4
    // units apart in the world and has no length on the screen, so the length has to be checked
    // after projection as well.
    const std::vector<Case> cases = {
        {"the same point", {1, 2, 0}, {1, 2, 0}},
        {"closer than a ten-thousandth", {1, 2, 0}, {1.00005f, 2, 0}},
        // Different points on one ray from the camera meet on one pixel.
        {"one pixel", eye + 5.0f * forward, eye + 9.0f * forward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        R().Reset();
        Flarion::DRAW_ScreenLine(c.a, c.b, true, kColour, nullptr);
        const Render3D::Geometry* g = Only();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->vertexCount, 2u);
        // Dividing by a length of zero would show up here as an infinite or undefined coordinate.
        for (const VertexScreen& v : RenderTest::VerticesOf<VertexScreen>(*g))
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST_F(DrawTest, NothingForEndsBehindTheCameraOrWithoutAScene)
{
    const Vector3 front{0, 0, 0};
    // The camera is at (0, -10, 2), so this point is 10 units behind it. One such end drops the
    // whole line; it is not cut at the camera.
    const Vector3 behind{0, -20, 2};
    Flarion::DRAW_ScreenLine(front, behind, true, kColour, nullptr);
    Flarion::DRAW_ScreenLine(behind, front, false, kColour, nullptr);
    Flarion::DRAW_ScreenRay(behind, {1, 0, 0}, 0.1f, true, kColour, nullptr);
    EXPECT_EQ(R().GetScreenQueue().GetCount(), 0);

    RenderTest::TestScene::Publish(nullptr);
    Flarion::DRAW_ScreenLine(front, {1, 0, 0}, true, kColour, nullptr);
    Flarion::DRAW_ScreenRay(front, {1, 0, 0}, 0.1f, true, kColour, nullptr);
    // Puts the scene back, since the rest of the fixture expects it to be published.
    RenderTest::TestScene::Publish(&scene);
    EXPECT_EQ(R().GetScreenQueue().GetCount(), 0);
}

TEST_F(DrawTest, ARayIsAFractionOfTheCameraDistanceLong)
{
    const Vector3 start{1, 0, 0};
    const Vector3 direction{0, 0, 1};
    // The start is 1, 10 and 2 units from the camera along the axes, so the distance is the root
    // of 1 + 100 + 4, about 10.25. A factor of 0.1 gives a ray about 1.02 long.
    Flarion::DRAW_ScreenRay(start, direction, 0.1f, true, kColour, nullptr);
    const Render3D::Geometry* g = Only();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->vertexCount, 4u);
    // |start − (0, −10, 2)| = √105.
    const Vector3 end = start + direction * (std::sqrt(105.0f) * 0.1f);
    float w = 0;
    const Vector3 s1 = Screen(end, w);
    const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(*g);
    EXPECT_NEAR(v[1].x, s1.x, 1e-3);
    EXPECT_NEAR(v[1].y, s1.y, 1e-3);

    R().Reset();
    // Without a direction the end falls on the start: two vertices are still queued, but no head.
    Flarion::DRAW_ScreenRay(start, Vector3::Zero, 0.1f, true, kColour, nullptr);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->vertexCount, 2u);
}

} // namespace
