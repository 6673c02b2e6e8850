/*
 * Checks the ground grid in two steps: the vertices a new Grid generates by itself, then what it
 * queues for drawing once options are published. The grid finds its options through a lookup that
 * ScopedOptions installs and removes again, so a test changes a field of TestOptions and renders
 * once more to see the effect. The drawing test empties the renderer between renders, which lets
 * each check find a single geometry in the world queue.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "render/grid/grid.h"
#include "render/grid/grid_options.h"
#include "render/render3d.h"
#include "tests/render/test_scene.h"

using namespace Flarion;

namespace
{

// Options as the facade would publish them.
class TestOptions : public GridOptions
{
public:
    bool IsGridVisible() const override { return visible; }
    float GetGridSpacing() const override { return spacing; }
    Colour GetGridColour() const override { return colour; }

    bool visible = true;
    float spacing = 1.0f;
    Colour colour{0xFFFFFF00u};
};

// The lookup below captures nothing, so the current options have to sit at namespace scope where
// it can reach them.
TestOptions* published = nullptr;

// Publishes `options` for the lifetime of the object.
class ScopedOptions
{
public:
    // Keeps the address alone, so the options must outlive this object: declare them first.
    explicit ScopedOptions(TestOptions& options)
    {
        published = &options;
        GridOptions::SetPublishedLookup([]() -> const GridOptions* { return published; });
    }
    // Clears the lookup instead of putting an earlier one back, so two of these objects must not
    // overlap.
    ~ScopedOptions()
    {
        published = nullptr;
        GridOptions::SetPublishedLookup(nullptr);
    }
};

struct Span
{
    float minX, maxX, minY, maxY;
};

// Extent in x and y; z is ignored. The limits start inside out so that the first vertex replaces
// them all, and an empty list returns them unchanged.
Span SpanOf(const std::vector<VertexPCT>& v)
{
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (const VertexPCT& p : v)
    {
        s.minX = std::min(s.minX, p.position.x);
        s.maxX = std::max(s.maxX, p.position.x);
        s.minY = std::min(s.minY, p.position.y);
        s.maxY = std::max(s.maxY, p.position.y);
    }
    return s;
}

TEST(Grid, EightyTwoLinesOnTheGroundAcrossFortySpacings)
{
    Grid grid;
    EXPECT_EQ(grid.GetFxType(), "Grid");
    EXPECT_EQ(grid.GetPluginName(), "Flarx");
    EXPECT_TRUE(grid.IsGenerated());
    EXPECT_EQ(grid.GetColour(), Colour(0xFFFFFF00u)) << "without options: yellow";
    const std::vector<VertexPCT>& v = grid.GetVertices();
    // 41 lines each way make 82 lines, and two ends each make 164 vertices.
    ASSERT_EQ(v.size(), 164u);
    ASSERT_EQ(grid.GetIndices().size(), 164u);
    for (size_t i = 0; i < v.size(); ++i)
    {
        EXPECT_EQ(grid.GetIndices()[i], i);
        EXPECT_EQ(v[i].position.z, 0);
        EXPECT_EQ(v[i].uv, (Vector2{0, i % 2 ? 1.0f : 0.0f}));
    }
    // Line i of the first 41 runs along y at x = i - 20; then along x.
    for (int i = 0; i < 41; ++i)
    {
        const float k = static_cast<float>(i - 20);
        EXPECT_EQ(v[2 * i].position, (Vector3{k, -20, 0})) << i;
        EXPECT_EQ(v[2 * i + 1].position, (Vector3{k, 20, 0})) << i;
        // The second set starts at 82, after 41 lines of two vertices. With i = 0 it runs from
        // (-20, -20) to (20, -20).
        EXPECT_EQ(v[82 + 2 * i].position, (Vector3{-20, k, 0})) << i;
        EXPECT_EQ(v[82 + 2 * i + 1].position, (Vector3{20, k, 0})) << i;
    }
}

class GridDrawing : public RenderTest::RecordingTest
{
};

TEST_F(GridDrawing, TheGridFollowsTheOptionsAtTheNextFrame)
{
    TestOptions options;
    ScopedOptions scoped(options);
    Grid grid;
    grid.Render(&R(), scene.camera, scene.view);
    ASSERT_EQ(R().GetWorldQueue().GetCount(), 1);
    // This refers to an entry in the queue, so its checks come before the Reset that empties it.
    const Render3D::Geometry& g = **R().GetWorldQueue().begin();
    EXPECT_EQ(g.primitiveType, Gfx::PrimitiveType::LineList);
    EXPECT_EQ(g.primitiveCount, 82u);
    EXPECT_EQ(g.vertexCount, 164u);
    EXPECT_EQ(g.indexCount, 164u);
    EXPECT_EQ(g.vertexSize, 24u);
    EXPECT_EQ(g.vertexFormat, 0x142u);
    EXPECT_EQ(g.material, R().GetDefaultMaterial());
    EXPECT_EQ(g.world, Matrix4::Identity);
    const Span first = SpanOf(RenderTest::VerticesOf<VertexPCT>(g));
    EXPECT_EQ(first.minX, -20);
    EXPECT_EQ(first.maxY, 20);
    R().Reset();

    options.spacing = 2;
    options.colour = Colour(0xFF00FF00u);
    grid.Render(&R(), scene.camera, scene.view);
    ASSERT_EQ(R().GetWorldQueue().GetCount(), 1);
    const std::vector<VertexPCT> v =
        RenderTest::VerticesOf<VertexPCT>(**R().GetWorldQueue().begin());
    const Span second = SpanOf(v);
    // 20 lines on either side of the origin at a spacing of 2 reach out to 40.
    EXPECT_EQ(second.minX, -40);
    EXPECT_EQ(second.maxX, 40);
    EXPECT_EQ(second.minY, -40);
    EXPECT_EQ(second.maxY, 40);
    EXPECT_EQ(v[0].colour, Colour(0xFF00FF00u));
    R().Reset();

    // A spacing that is not positive changes nothing.
    options.spacing = 0;
    grid.Render(&R(), scene.camera, scene.view);
    // The spacing from the last valid options stays in force.
    EXPECT_EQ(grid.GetSpacing(), 2);
    R().Reset();

    options.visible = false;
    EXPECT_TRUE(grid.Cull(&R(), scene.camera, scene.view));
    // Render is called in spite of the cull result: it has to honour the hidden state by itself.
    grid.Render(&R(), scene.camera, scene.view);
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 0) << "hidden";
    options.visible = true;
    EXPECT_FALSE(grid.Cull(&R(), scene.camera, scene.view));
}

} // namespace
