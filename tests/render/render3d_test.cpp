#include <gtest/gtest.h>

#include "render/mesh.h"
#include "render/render3d.h"
#include "tests/support/allocation_counter.h"

using Flarion::Mesh;
using Flarion::Render3D;

namespace
{

TEST(Render3D, PlotMeshQueuesInSubmissionOrderAndRefusesNoMesh)
{
    Render3D render(nullptr);
    EXPECT_EQ(render.GetD3D(), nullptr);
    Mesh a;
    Mesh b;
    EXPECT_TRUE(render.PlotMesh(Matrix4Translation({1, 0, 0}), &a));
    EXPECT_FALSE(render.PlotMesh(Matrix4::Identity, nullptr));
    EXPECT_TRUE(render.PlotMesh(Matrix4Translation({2, 0, 0}), &b));
    EXPECT_TRUE(render.PlotMesh(Matrix4Translation({3, 0, 0}), &a));

    const Mesh* meshes[] = {&a, &b, &a};
    float x = 1;
    ASSERT_EQ(render.GetMeshQueue().GetCount(), 3);
    int i = 0;
    for (const Render3D::MeshDraw& draw : render.GetMeshQueue())
    {
        EXPECT_EQ(draw.mesh, meshes[i++]);
        EXPECT_EQ(draw.world, Matrix4Translation({x++, 0, 0}));
    }
}

TEST(Render3D, ASteadyFrameQueuesWithoutAllocating)
{
    Render3D render(nullptr);
    Mesh mesh;
    for (int frame = 0; frame < 3; ++frame)
    {
        TestSupport::AllocationScope scope;
        for (int i = 0; i < 50; ++i)
            render.PlotMesh(Matrix4::Identity, &mesh);
        render.Reset();
        if (frame > 0)
        {
            EXPECT_EQ(scope.Count(), 0) << "frame " << frame;
        }
        EXPECT_EQ(render.GetMeshQueue().GetCount(), 0);
    }
}

} // namespace
