#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/testing/recording_device.h"
#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/projection.h"
#include "render/render3d.h"
#include "render/texture_material.h"
#include "render/vertex_layouts.h"
#include "tests/render/test_scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/math_expect.h"

using Flarion::Render3D;
using Flarion::VertexPCT;
using Flarion::VertexScreen;
using Gfx::RecordingDevice;
using Gfx::RenderState;
using TestSupport::Near;
using Call = RecordingDevice::Call;

namespace
{

constexpr uint32_t kPctFvf = VertexPCT::GetFlags();
constexpr uint32_t kScreenFvf = VertexScreen::GetFlags();
const unsigned short kTriangle[] = {0, 1, 2};

// Three vertices whose first x tells the draw apart.
std::vector<VertexPCT> Tagged(float tag)
{
    return {VertexPCT{{tag, 0, 0}, Colour(0xFFFFFFFFu), {}},
            VertexPCT{{tag, 1, 0}, Colour(0xFFFFFFFFu), {}},
            VertexPCT{{tag, 0, 1}, Colour(0xFFFFFFFFu), {}}};
}

class Render3DTest : public RenderTest::RecordingTest
{
protected:
    // The first vertex of a recorded draw, read back from its buffer.
    template <typename V>
    V FirstVertex(const RecordingDevice::DrawRecord& draw)
    {
        const uint8_t* data = RecordingDevice::GetBufferData(draw.state.streamSource);
        V v;
        std::memcpy(&v, data + (draw.state.baseVertexIndex + draw.args.minIndex) * sizeof(V),
                    sizeof(V));
        return v;
    }
};

TEST_F(Render3DTest, WorldDrawsComeBeforeScreenDrawsEachInSubmissionOrder)
{
    Flarion::NoTexMaterial greater;
    greater.SetZFuncion(Gfx::Cmp::Greater);
    Flarion::NoTexMaterial never;
    never.SetZFuncion(Gfx::Cmp::Never);
    const Matrix4 worldB = Matrix4Translation({1, 2, 3});
    const Matrix4 worldC = Matrix4RotationZ(0.5f);

    scene.BeginFrame();
    std::vector<VertexPCT> a = Tagged(1);
    std::vector<VertexPCT> b = Tagged(2);
    std::vector<VertexPCT> c = Tagged(3);
    std::vector<VertexPCT> d = Tagged(4);
    ASSERT_TRUE(R().PlotScreenPrimitives(a.data(), 24, 3, kTriangle, 3,
                                         Gfx::PrimitiveType::TriangleList, 1, kPctFvf, &never));
    ASSERT_TRUE(R().PlotPrimitives(worldB, b.data(), 24, 3, kTriangle, 3,
                                   Gfx::PrimitiveType::TriangleList, 1, kPctFvf, &greater));
    // The caller may reuse its array at once.
    b = Tagged(99);
    ASSERT_TRUE(R().PlotPrimitives(worldC, c.data(), 24, 3, kTriangle, 3,
                                   Gfx::PrimitiveType::TriangleList, 1, kPctFvf, nullptr));
    ASSERT_TRUE(R().PlotScreenPrimitives(d.data(), 24, 3, kTriangle, 3,
                                         Gfx::PrimitiveType::TriangleList, 1, kPctFvf, nullptr));
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 2);
    EXPECT_EQ(R().GetScreenQueue().GetCount(), 2);
    Device().ClearLog();
    scene.EndFrame();

    const auto& draws = Device().GetDraws();
    ASSERT_EQ(draws.size(), 4u);
    struct Expected
    {
        float tag;
        Matrix4 world;
        Matrix4 view;
        Gfx::Cmp zFunc;
    };
    Matrix4 cameraView;
    scene.camera.GetViewMatrix(cameraView);
    const Expected expected[] = {{2, worldB, cameraView, Gfx::Cmp::Greater},
                                 {3, worldC, cameraView, Gfx::Cmp::Always},
                                 {1, Matrix4::Identity, Matrix4::Identity, Gfx::Cmp::Never},
                                 {4, Matrix4::Identity, Matrix4::Identity, Gfx::Cmp::Always}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const auto& draw = draws[i];
        EXPECT_EQ(FirstVertex<VertexPCT>(draw).position.x, expected[i].tag);
        const Gfx::Matrix& w = draw.state.Transform(Gfx::TransformState::World);
        const Gfx::Matrix& v = draw.state.Transform(Gfx::TransformState::View);
        EXPECT_EQ(w, Gfx::Matrix::FromFloats(expected[i].world.m));
        EXPECT_TRUE(Near(*reinterpret_cast<const Matrix4*>(v.m), expected[i].view));
        EXPECT_EQ(draw.state.Get(RenderState::ZFunc), static_cast<uint32_t>(expected[i].zFunc));
        EXPECT_EQ(draw.args.type, Gfx::PrimitiveType::TriangleList);
        EXPECT_EQ(draw.args.primitiveCount, 1u);
        EXPECT_EQ(draw.state.fvf, kPctFvf);
        EXPECT_EQ(draw.state.streamStride, 24u);
    }
    // The queues are empty, the world transform left at the identity and the
    // default material active.
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 0);
    EXPECT_EQ(R().GetScreenQueue().GetCount(), 0);
    Gfx::Matrix world;
    Device().GetTransform(Gfx::TransformState::World, &world);
    EXPECT_EQ(world, Gfx::Matrix::Identity());
    uint32_t zFunc = 0;
    Device().GetRenderState(RenderState::ZFunc, &zFunc);
    EXPECT_EQ(zFunc, static_cast<uint32_t>(Gfx::Cmp::Always));
}

TEST_F(Render3DTest, GlobalStatesInOrderForBothQueues)
{
    const std::vector<std::pair<RenderState, uint32_t>> expected = {
        {RenderState::NormalizeNormals, 1},
        {RenderState::ZEnable, 1},
        {RenderState::FogEnable, 0},
        {RenderState::Ambient, 0xFFFFFFFFu},
        {RenderState::DiffuseMaterialSource, 1},
        {RenderState::SpecularMaterialSource, 2},
        {RenderState::AmbientMaterialSource, 1},
        {RenderState::EmissiveMaterialSource, 0},
        {RenderState::BlendOp, 1},
        {RenderState::AlphaRef, 0},
        {RenderState::AlphaFunc, 5},
        {RenderState::ShadeMode, 2},
        {RenderState::FillMode, 3},
        {RenderState::DitherEnable, 1},
        {RenderState::LocalViewer, 0},
    };
    Device().ClearLog();
    R().SetGlobalStates();
    const auto calls = Device().Calls(Call::SetRenderState);
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(calls[i].args[0], static_cast<uint32_t>(expected[i].first)) << i;
        EXPECT_EQ(calls[i].args[1], expected[i].second) << i;
    }

    // Wireframe reaches the draws of both queues.
    R().SetWireframe(true);
    EXPECT_TRUE(R().IsWireframe());
    scene.BeginFrame();
    std::vector<VertexPCT> v = Tagged(1);
    R().PlotPrimitives(v.data(), 24, 3, kTriangle, 3, Gfx::PrimitiveType::TriangleList, 1, kPctFvf,
                       nullptr);
    R().PlotScreenPrimitives(v.data(), 24, 3, kTriangle, 3, Gfx::PrimitiveType::TriangleList, 1,
                             kPctFvf, nullptr);
    Device().ClearLog();
    scene.EndFrame();
    ASSERT_EQ(Device().GetDraws().size(), 2u);
    for (const auto& draw : Device().GetDraws())
        EXPECT_EQ(draw.state.Get(RenderState::FillMode),
                  static_cast<uint32_t>(Gfx::FillMode::Wireframe));
}

TEST_F(Render3DTest, MaterialsOfTheQueue)
{
    const Flarion::NoTexMaterial& d = Render3D::defaultMaterial;
    EXPECT_EQ(R().GetDefaultMaterial(), &d);
    EXPECT_EQ(d.GetName(), "No Texture Material");
    EXPECT_EQ(d.GetTypeId(), 1u);
    EXPECT_TRUE(d.GetZWrite());
    EXPECT_FALSE(d.GetAlphaTest());
    EXPECT_FALSE(d.GetAlphaBlend());
    EXPECT_EQ(d.GetCullMode(), Gfx::Cull::None);
    EXPECT_EQ(d.GetZFuncion(), Gfx::Cmp::Always);
    EXPECT_EQ(d.GetFogMode(), Gfx::FogMode::None);
    EXPECT_TRUE(d.GetPerVertexColour());
    EXPECT_EQ(Render3D::identity, Matrix4::Identity);

    struct Expected
    {
        const Flarion::TextureMaterial* material;
        Gfx::Blend src, dst;
        Gfx::Cmp zFunc;
    };
    for (const Expected& e : {Expected{R().GetScreenTextMaterial(), Gfx::Blend::One,
                                       Gfx::Blend::Zero, Gfx::Cmp::Always},
                              Expected{R().GetWorldTextMaterial(), Gfx::Blend::SrcAlpha,
                                       Gfx::Blend::InvSrcAlpha, Gfx::Cmp::LessEqual}})
    {
        ASSERT_NE(e.material, nullptr);
        const Flarion::TextureMaterial& m = *e.material;
        EXPECT_EQ(m.GetName(), "Texture Material");
        EXPECT_EQ(m.GetTypeId(), 3u);
        EXPECT_EQ(m.GetCullMode(), Gfx::Cull::None);
        EXPECT_TRUE(m.GetAlphaBlend());
        EXPECT_EQ(m.GetSrcBlend(), e.src);
        EXPECT_EQ(m.GetDstBlend(), e.dst);
        EXPECT_EQ(m.GetZFuncion(), e.zFunc);
        EXPECT_FALSE(m.GetZWrite());
        EXPECT_FALSE(m.GetLighting());
        EXPECT_EQ(m.GetMagFilter(), Gfx::TextureFilter::Point);
        EXPECT_EQ(m.GetMinFilter(), Gfx::TextureFilter::Point);
        EXPECT_EQ(m.GetMipFilter(), Gfx::TextureFilter::None);
    }
}

TEST_F(Render3DTest, TextIsOneDrawOfGlyphQuads)
{
    scene.BeginFrame();
    const Colour colour(0xFF00FF00u);
    ASSERT_TRUE(R().PlotScreenText(3, 4, colour, "H\xC8"));
    ASSERT_EQ(R().GetWorldQueue().GetCount(), 1);
    const Render3D::Geometry& g = **R().GetWorldQueue().Begin();
    EXPECT_EQ(g.material, R().GetScreenTextMaterial());
    EXPECT_EQ(g.vertexFormat, kScreenFvf);
    EXPECT_EQ(g.vertexSize, 28u);
    EXPECT_EQ(g.vertexCount, 8u);
    EXPECT_EQ(g.indexCount, 12u);
    EXPECT_EQ(g.primitiveCount, 4u);
    EXPECT_EQ(g.primitiveType, Gfx::PrimitiveType::TriangleList);
    EXPECT_EQ(g.world, Matrix4::Identity);
    EXPECT_EQ(RenderTest::IndicesOf(g),
              (std::vector<unsigned short>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    // 'H' (72) sits in column 8, row 4; code 0xC8 in column 8, row 12.
    struct Corner
    {
        float x, y, u, v;
    };
    const Corner corners[] = {
        {3, 4, 0.5f, 0.25f},        {11, 4, 0.5625f, 0.25f}, {11, 12, 0.5625f, 0.3125f},
        {3, 12, 0.5f, 0.3125f},     {11, 4, 0.5f, 0.75f},    {19, 4, 0.5625f, 0.75f},
        {19, 12, 0.5625f, 0.8125f}, {11, 12, 0.5f, 0.8125f},
    };
    const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(g);
    for (size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].x, corners[i].x);
        EXPECT_EQ(v[i].y, corners[i].y);
        EXPECT_EQ(v[i].z, 0.5f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].colour, colour);
        EXPECT_FLOAT_EQ(v[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(v[i].v, corners[i].v);
    }
    R().Reset();
}

TEST_F(Render3DTest, TextLengthsAndLines)
{
    scene.BeginFrame();
    const Colour white(0xFFFFFFFFu);
    EXPECT_TRUE(R().PlotScreenText(0, 0, white, std::string(127, 'x').c_str()));
    EXPECT_FALSE(R().PlotScreenText(0, 0, white, std::string(128, 'x').c_str()));
    EXPECT_FALSE(R().PlotScreenText(0, 0, white, nullptr));
    EXPECT_TRUE(R().PlotScreenText(0, 0, white, ""));
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 1);
    EXPECT_EQ((*R().GetWorldQueue().Begin())->vertexCount, 4u * 127);
    R().Reset();

    for (int frame = 0; frame < 2; ++frame)
    {
        scene.BeginFrame();
        EXPECT_TRUE(R().PlotTextLine(white, "one"));
        EXPECT_FALSE(R().PlotTextLine(white, std::string(200, 'y').c_str()));
        EXPECT_TRUE(R().PlotTextLine(white, "three"));
        std::vector<float> tops;
        for (const Render3D::Geometry* g : R().GetWorldQueue())
        {
            const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(*g);
            EXPECT_EQ(v[0].x, 10.0f);
            tops.push_back(v[0].y);
        }
        // The refused line keeps its place.
        EXPECT_EQ(tops, (std::vector<float>{10, 30}));
        scene.EndFrame();
        EXPECT_EQ(R().GetTextLine(), 10);
    }
}

TEST_F(Render3DTest, WorldTextStandsAtTheProjectionOfItsPoint)
{
    scene.BeginFrame();
    Vector3 screen;
    float inverseW = 0;
    const Vector3 p{1, 0, 0.5f};
    ASSERT_TRUE(Flarion::WorldToScreen(scene.camera, scene.view, p, screen, inverseW));
    ASSERT_TRUE(R().PlotWorldText(p, Colour(0xFFFFFFFFu), "X"));
    ASSERT_EQ(R().GetWorldQueue().GetCount(), 1);
    const Render3D::Geometry& g = **R().GetWorldQueue().Begin();
    EXPECT_EQ(g.material, R().GetWorldTextMaterial());
    const std::vector<VertexScreen> v = RenderTest::VerticesOf<VertexScreen>(g);
    EXPECT_EQ(v[0].x, screen.x);
    EXPECT_EQ(v[0].y, screen.y);
    EXPECT_EQ(v[0].z, screen.z);
    EXPECT_EQ(v[2].x, screen.x + 8);
    EXPECT_EQ(v[2].y, screen.y + 8);

    // Behind the camera, or without the scene's services, nothing is drawn.
    EXPECT_FALSE(R().PlotWorldText({0, -20, 2}, Colour(0xFFFFFFFFu), "X"));
    RenderTest::TestScene::Publish(nullptr);
    EXPECT_FALSE(R().PlotWorldText(p, Colour(0xFFFFFFFFu), "X"));
    RenderTest::TestScene::Publish(&scene);
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 1);
    R().Reset();
}

TEST_F(Render3DTest, FailedLocksDropTheDraw)
{
    scene.BeginFrame();
    std::vector<VertexPCT> v = Tagged(1);
    Device().FailNext(RecordingDevice::FailPoint::LockVertexBuffer, Gfx::kInvalidCall);
    EXPECT_FALSE(R().PlotPrimitives(v.data(), 24, 3, kTriangle, 3, Gfx::PrimitiveType::TriangleList,
                                    1, kPctFvf, nullptr));
    Device().FailNext(RecordingDevice::FailPoint::LockIndexBuffer, Gfx::kInvalidCall);
    EXPECT_FALSE(R().PlotScreenPrimitives(v.data(), 24, 3, kTriangle, 3,
                                          Gfx::PrimitiveType::TriangleList, 1, kPctFvf, nullptr));
    // Nothing to draw is no draw either.
    EXPECT_FALSE(R().PlotPrimitives(v.data(), 24, 0, kTriangle, 3, Gfx::PrimitiveType::TriangleList,
                                    1, kPctFvf, nullptr));
    EXPECT_FALSE(R().PlotPrimitives(v.data(), 24, 3, kTriangle, 0, Gfx::PrimitiveType::TriangleList,
                                    1, kPctFvf, nullptr));
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 0);
    EXPECT_EQ(R().GetScreenQueue().GetCount(), 0);

    // A mesh stops at its first chunk that fails.
    Flarion::MeshBuilder builder;
    builder.BeginMesh();
    for (float tag : {1.0f, 2.0f, 3.0f})
    {
        builder.AddTriChunk(nullptr, kPctFvf, 24);
        std::vector<VertexPCT> chunk = Tagged(tag);
        builder.AddTriangle(&chunk[0], &chunk[1], &chunk[2]);
    }
    std::unique_ptr<Flarion::Mesh> mesh(builder.EndMesh());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->GetChunkCount(), 3);
    Device().FailNext(RecordingDevice::FailPoint::LockVertexBuffer, Gfx::kInvalidCall, 1);
    EXPECT_FALSE(R().PlotMesh(Matrix4Translation({0, 0, 1}), mesh.get()));
    ASSERT_EQ(R().GetWorldQueue().GetCount(), 1);
    EXPECT_EQ(RenderTest::VerticesOf<VertexPCT>(**R().GetWorldQueue().Begin())[0].position.x, 1.0f);
    R().Reset();
    EXPECT_TRUE(R().PlotMesh(Matrix4Translation({0, 0, 1}), mesh.get()));
    EXPECT_EQ(R().GetWorldQueue().GetCount(), 3);
    for (const Render3D::Geometry* g : R().GetWorldQueue())
        EXPECT_EQ(g->world, Matrix4Translation({0, 0, 1}));
    EXPECT_FALSE(R().PlotMesh(Matrix4::Identity, nullptr));
    R().Reset();

    // Without a device nothing can be queued, and Update only empties.
    Render3D bare(nullptr);
    EXPECT_FALSE(bare.PlotPrimitives(v.data(), 24, 3, kTriangle, 3,
                                     Gfx::PrimitiveType::TriangleList, 1, kPctFvf, nullptr));
    EXPECT_FALSE(bare.PlotScreenText(0, 0, Colour(), "x"));
    bare.SetGlobalStates();
    bare.Update();
}

TEST_F(Render3DTest, ASteadyFrameAllocatesNothing)
{
    std::vector<VertexPCT> v = Tagged(1);
    unsigned blocks = 0;
    for (int frame = 0; frame < 4; ++frame)
    {
        Device().ClearLog();
        TestSupport::AllocationScope scope;
        scene.BeginFrame();
        // Enough records for several arena blocks and list chunks.
        for (int i = 0; i < 150; ++i)
        {
            ASSERT_TRUE(R().PlotPrimitives(Matrix4Translation({float(i), 0, 0}), v.data(), 24, 3,
                                           kTriangle, 3, Gfx::PrimitiveType::TriangleList, 1,
                                           kPctFvf, nullptr));
            ASSERT_TRUE(R().PlotScreenPrimitives(v.data(), 24, 3, kTriangle, 3,
                                                 Gfx::PrimitiveType::TriangleList, 1, kPctFvf,
                                                 nullptr));
        }
        R().PlotTextLine(Colour(0xFFFFFFFFu), "status");
        scene.EndFrame();
        // The arena takes its blocks from malloc, which the scope does not see.
        if (frame > 1)
        {
            EXPECT_EQ(scope.Count(), 0) << "frame " << frame;
            EXPECT_EQ(R().GetArena().GetBlockCount(), blocks) << "frame " << frame;
        }
        blocks = R().GetArena().GetBlockCount();
        EXPECT_GT(blocks, 1u);
        EXPECT_EQ(Device().GetDraws().size(), 301u);
    }
}

} // namespace
