/*
 * Pins down how BlockArena serves memory from blocks it can reuse, and how MeshBuilder gathers
 * vertices and indices into the chunks of a Mesh. The arena needs a block size before it hands out
 * anything, and a rewind keeps its blocks for the next round. The builder works as a small state
 * machine: begin a mesh, open a chunk, add geometry, end the mesh. A call outside that order is
 * refused with false or null.
 */
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "render/block_arena.h"
#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/no_tex_material.h"
#include "render/vertex_layouts.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/math_expect.h"

using namespace Flarion;
using TestSupport::Near;

namespace
{

TEST(BlockArena, HandsOutAlignedMemoryAndReusesItsBlocksAfterARewind)
{
    BlockArena arena;
    EXPECT_EQ(arena.Allocate(8, 4), nullptr) << "not initialised";
    ASSERT_TRUE(arena.Init(256));
    EXPECT_EQ(arena.GetBlockCount(), 1u);
    auto* a = static_cast<uint8_t*>(arena.Allocate(3, 1));
    auto* b = static_cast<uint8_t*>(arena.Allocate(8, 16));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    EXPECT_GE(b, a + 3);
    // The total grows by the size plus the alignment less one, whatever padding was really needed:
    // 3 + 0 for the first request and 8 + 15 for the second, 26 in all.
    EXPECT_EQ(arena.GetTotal(), 3u + 8u + 15u) << "alignment slack counts";

    // Small requests fill blocks one after another.
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(arena.Allocate(60, 4), nullptr);
    // Forty requests of 60 bytes come to 2400, which blocks of 256 bytes can hold only if the
    // arena adds more of them.
    const unsigned blocks = arena.GetBlockCount();
    EXPECT_GT(blocks, 1u);
    // Half a block or more gets a block of its own.
    ASSERT_NE(arena.Allocate(128, 1), nullptr);
    EXPECT_EQ(arena.GetBlockCount(), blocks + 1);

    for (int frame = 0; frame < 3; ++frame)
    {
        // Each replay asks for no more than the first round did, so the blocks already held must
        // be enough, the large one included, and the heap must stay untouched.
        TestSupport::AllocationScope scope;
        arena.Rewind();
        EXPECT_EQ(arena.GetTotal(), 0u);
        ASSERT_NE(arena.Allocate(3, 1), nullptr);
        for (int i = 0; i < 40; ++i)
            ASSERT_NE(arena.Allocate(60, 4), nullptr);
        ASSERT_NE(arena.Allocate(128, 1), nullptr);
        EXPECT_EQ(scope.Count(), 0) << "frame " << frame;
        EXPECT_EQ(arena.GetBlockCount(), blocks + 1);
    }
    arena.Free();
    EXPECT_EQ(arena.GetBlockCount(), 0u);
    EXPECT_EQ(arena.GetBlockSize(), 0u);
    EXPECT_EQ(arena.Allocate(8, 4), nullptr);
}

VertexPCT Pct(float x, float y, float z)
{
    VertexPCT v;
    v.position = {x, y, z};
    v.colour = Colour(0xFF00FF00u);
    return v;
}

TEST(MeshBuilder, OperationsOutOfOrderChangeNothing)
{
    MeshBuilder b;
    NoTexMaterial m;
    VertexPCT v[3] = {Pct(0, 0, 0), Pct(1, 0, 0), Pct(0, 1, 0)};
    const uint16_t idx[3] = {0, 1, 2};
    EXPECT_FALSE(b.AddTriChunk(&m, VertexPCT::GetFlags(), 24)) << "not building";
    EXPECT_FALSE(b.AddVertices(v, idx, 3, 3, 1));
    EXPECT_EQ(b.EndMesh(), nullptr);
    EXPECT_TRUE(b.BeginMesh());
    EXPECT_FALSE(b.AddVertices(v, idx, 3, 3, 1)) << "no chunk yet";
    EXPECT_FALSE(b.AddTriangle(&v[0], &v[1], &v[2]));
    // Ending without geometry gives no mesh but still leaves the building state, so BeginMesh can
    // start afresh below.
    EXPECT_EQ(b.EndMesh(), nullptr) << "nothing added";
    EXPECT_FALSE(b.IsBuilding());

    ASSERT_TRUE(b.BeginMesh());
    ASSERT_TRUE(b.AddPrimChunk(&m, VertexPCT::GetFlags(), 24, Gfx::PrimitiveType::LineList));
    EXPECT_FALSE(b.AddTriangle(&v[0], &v[1], &v[2])) << "not a triangle list";
    // The refused triangle leaves the line chunk open: two vertices, two indices and one primitive
    // still go in.
    EXPECT_TRUE(b.AddVertices(v, idx, 2, 2, 1));
}

TEST(MeshBuilder, ChunksKeepTheirOrderCopiesAndBoundingSpheres)
{
    MeshBuilder b;
    NoTexMaterial lines;
    NoTexMaterial tris;
    ASSERT_TRUE(b.BeginMesh());

    ASSERT_TRUE(b.AddPrimChunk(&lines, VertexPCT::GetFlags(), 24, Gfx::PrimitiveType::LineList));
    VertexPCT line[2] = {Pct(-1, 0, 0), Pct(3, 0, 0)};
    const uint16_t lineIdx[2] = {0, 1};
    ASSERT_TRUE(b.AddVertices(line, lineIdx, 2, 2, 1));
    line[0].position.x = 100; // the builder made its copy

    ASSERT_TRUE(b.AddTriChunk(&tris, VertexPCT::GetFlags(), 24)); // left empty
    ASSERT_TRUE(b.AddTriChunk(&tris, VertexPCT::GetFlags(), 24));
    const VertexPCT a = Pct(0, 0, 4);
    const VertexPCT c = Pct(0, 2, 4);
    // Equal corners are not merged: these two calls give six vertices, numbered 0 to 5 in call
    // order, though they use only two positions.
    ASSERT_TRUE(b.AddTriangle(&a, &c, &a));
    ASSERT_TRUE(b.AddTriangle(&c, &a, &c));
    // Indices are appended as given, relative to the chunk's first vertex.
    const uint16_t more[3] = {5, 5, 4};
    VertexPCT extra[1] = {Pct(0, 1, 4)};
    ASSERT_TRUE(b.AddVertices(extra, more, 1, 3, 1));

    Mesh* mesh = b.EndMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(b.IsBuilding());
    ASSERT_EQ(mesh->GetChunkCount(), 2) << "the empty chunk is left out";

    const MeshChunk& first = mesh->GetChunk(0);
    EXPECT_EQ(first.material, &lines);
    EXPECT_EQ(first.primitiveType, Gfx::PrimitiveType::LineList);
    EXPECT_EQ(first.vertexCount, 2u);
    EXPECT_EQ(first.vertexSize, 24u);
    EXPECT_EQ(first.vertexFormat, 0x142u);
    EXPECT_EQ(first.primitiveCount, 1u);
    // x runs from -1 to 3, so the centre is 1 and the radius half of 4. A builder that kept the
    // caller's pointer would see the later 100 here.
    EXPECT_TRUE(Near(first.centre, {1, 0, 0}));
    EXPECT_FLOAT_EQ(first.radius, 2);
    VertexPCT copied;
    std::memcpy(&copied, first.vertices, sizeof(copied));
    EXPECT_EQ(copied.position.x, -1);
    EXPECT_EQ(copied.colour, Colour(0xFF00FF00u));

    const MeshChunk& second = mesh->GetChunk(1);
    // Six vertices come from the two triangles and one from the extra call.
    EXPECT_EQ(second.vertexCount, 7u);
    EXPECT_EQ(second.primitiveCount, 3u);
    const std::vector<uint16_t> indices(second.indices, second.indices + second.indexCount);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 5, 5, 4}));
    EXPECT_TRUE(Near(second.centre, {0, 1, 4}));
    EXPECT_FLOAT_EQ(second.radius, 1);

    // The whole mesh: x from -1 to 3, y from 0 to 2, z from 0 to 4.
    EXPECT_TRUE(Near(mesh->GetCentre(), {1, 1, 2}));
    // Half the diagonal of a box with sides 4, 2 and 4: the root of 36 is 6, so the radius is 3.
    EXPECT_FLOAT_EQ(mesh->GetRadius(), std::sqrt(16.0f + 4.0f + 16.0f) / 2);
    // EndMesh passes ownership of the mesh to the caller.
    delete mesh;
}

TEST(MeshBuilder, BeginningAgainDiscardsTheUnfinishedMesh)
{
    MeshBuilder b;
    NoTexMaterial m;
    ASSERT_TRUE(b.BeginMesh());
    ASSERT_TRUE(b.AddTriChunk(&m, VertexPCT::GetFlags(), 24));
    const VertexPCT v = Pct(1, 1, 1);
    ASSERT_TRUE(b.AddTriangle(&v, &v, &v));
    ASSERT_TRUE(b.BeginMesh());
    // The second BeginMesh dropped the triangle, so there is nothing left to build from.
    EXPECT_EQ(b.EndMesh(), nullptr);
}

} // namespace
