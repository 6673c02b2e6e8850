/*
 * Runs an emitter into a small scene and reads back what it queues: the particle quads, their
 * indices and the status line. A test sets properties, makes particles with Emit, queues a frame
 * with Render, then copies the vertices out with Quads or the text with TextLines. Expected
 * corners are worked out from the particle's position and the camera's axes. Draws returns
 * pointers into the scene's queue, so they have to be used before the next Render or EndFrame. The
 * particles' random values come from the facade's generator, seeded in the constructor.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/testing/scripted_source.h"
#include "railixfx/emitter.h"
#include "railixfx/railix_material.h"
#include "render/font8x8.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/railixfx/particle_support.h"
#include "tests/render/test_scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/math_expect.h"

// What an emitter queues for a frame, on a recording device.
namespace
{

using Flarion::Render3D;
using Flarion::VertexPCT2;
using RailixTest::Constant;
using TestSupport::Near;

// The draw-splitting test expects 10,000 particles as 4096 + 4096 + 1808 quads. A full draw has
// 16,384 vertices, so its last index, 16,383, still fits an unsigned short.
constexpr int kDefaultQuadsPerDraw = 4096;

// The scene belongs to this class and the emitter to the base, so the emitter would by default
// outlive the scene. The destructor therefore resets the emitter by hand before the members go.
class EmitterRenderTest : public RailixTest::EmitterFixture
{
protected:
    EmitterRenderTest() : scene(&Gfx::ScriptedSource::CreateStandard, &window, 64, 32)
    {
        // A fixed seed keeps checks on random outcomes, such as the number of mirrored particles,
        // the same in each run.
        facade.rand.Seed(99);
    }
    // The material goes before the device it was drawn with.
    ~EmitterRenderTest() override { emitter.reset(); }

    // n particles born in one update.
    void Emit(int n)
    {
        // The emitter makes particles while its accumulator is above 1, so n + 0.5 makes n and
        // leaves 0.5. A second call without a Reset still makes n and leaves 1.0; a third would
        // make n + 1. The one-second update also ends particles of the default life of 1 s.
        ASSERT_TRUE(Set("Rate", Constant(static_cast<float>(n) + 0.5f)));
        emitter->Update(1.0f);
        ASSERT_TRUE(Set("Rate", Constant(0.0f)));
        ASSERT_EQ(emitter->GetParticleCount(), n);
    }

    // Queues the emitter's frame; the queues are read before they are
    // drawn and emptied. A frame queued before is dropped.
    void Render()
    {
        scene.render.Reset();
        scene.BeginFrame();
        emitter->Render(&scene.render, scene.camera, scene.view);
    }

    // The queued draws of one vertex format: the particles' by default.
    std::vector<const Render3D::Geometry*> Draws(uint32_t fvf = VertexPCT2::GetFlags()) const
    {
        // The pointers belong to the world queue and are good only until it is reset or drawn.
        std::vector<const Render3D::Geometry*> draws;
        for (const Render3D::Geometry* g : scene.render.GetWorldQueue())
            if (g->vertexFormat == fvf)
                draws.push_back(g);
        return draws;
    }

    // The quads of the frame's world draws, in order.
    std::vector<VertexPCT2> Quads() const
    {
        // These are copies, so they can be compared with those of a later frame. Quad k starts at
        // element 4k, counted through the draws in queue order.
        std::vector<VertexPCT2> all;
        for (const Render3D::Geometry* g : Draws())
        {
            const std::vector<VertexPCT2> v = RenderTest::VerticesOf<VertexPCT2>(*g);
            all.insert(all.end(), v.begin(), v.end());
        }
        return all;
    }

    // The text of each queued line, read back from the font cells its
    // glyphs show.
    std::vector<std::string> TextLines() const
    {
        std::vector<std::string> lines;
        for (const Render3D::Geometry* g : Draws(Flarion::VertexScreen::GetFlags()))
        {
            std::string text;
            const std::vector<Flarion::VertexScreen> glyphs =
                RenderTest::VerticesOf<Flarion::VertexScreen>(*g);
            // A glyph is four vertices, and the first one holds the corner of its font cell.
            // Scaling by 16 and rounding turns the texture coordinates back into whole cells: with
            // 16 cells to a row, u = 5/16 and v = 4/16 give 4 × 16 + 5 = 69, an 'E'.
            for (size_t i = 0; i < glyphs.size(); i += 4)
            {
                const int column = static_cast<int>(std::lround(glyphs[i].u * 16));
                const int row = static_cast<int>(std::lround(glyphs[i].v * 16));
                text.push_back(static_cast<char>(row * Flarion::Font8x8::kCellsPerRow + column));
            }
            lines.push_back(text);
            EXPECT_EQ(glyphs[0].colour, Colour(0xFF00FF00u)) << "status lines are green";
        }
        return lines;
    }

    // Reads the camera as it stands now, so expected corners built from it match a frame only if
    // the camera has not moved since Render.
    Vector3 CameraRight() const
    {
        Vector3 r;
        scene.camera.GetRight(r);
        return r;
    }
    Vector3 CameraUp() const
    {
        Vector3 u;
        scene.camera.GetUp(u);
        return u;
    }

    // Declared before the scene, whose constructor takes its address: members are built in this
    // order and destroyed in reverse, so the window is there for the scene's whole life.
    Gfx::Window window;
    RenderTest::TestScene scene;
};

// The status line is queued even when there is nothing else to draw, and it takes the emitter's
// name from the "Name" property.
TEST_F(EmitterRenderTest, AnEmitterWithoutParticlesDrawsItsStatusLineOnly)
{
    EXPECT_TRUE(emitter->Cull(&scene.render, scene.camera, scene.view));
    Render();
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(TextLines(), std::vector<std::string>{"Emitter Particles: 0"});
    // No particle has been drawn yet, so no quad buffers have been made.
    EXPECT_EQ(emitter->GetQuads().GetRoom(), 0);

    ASSERT_TRUE(Set("Name", CString("Steam")));
    Emit(3);
    Render();
    EXPECT_EQ(TextLines(), std::vector<std::string>{"Steam Particles: 3"});
}

TEST_F(EmitterRenderTest, TheStatusLineTellsWhenALimitStoppedEmission)
{
    // A million attempts, none of which makes a particle.
    ASSERT_TRUE(Set("Particle life", Constant(0.0f)));
    // The limit counts attempts and not particles. With a life of 0 each attempt fails, so the
    // line shows a count of 0 together with the limit mark.
    ASSERT_TRUE(Set("Rate", Constant(3e38f)));
    emitter->Update(1.0f);
    Render();
    EXPECT_EQ(TextLines(), std::vector<std::string>{"Emitter Particles: 0 (limit)"});
}

// One quad costs 4 vertices, 6 indices and 2 triangles, so 50 particles give 200, 300 and 100.
TEST_F(EmitterRenderTest, AllParticlesGoInOneIndexedDrawWithTheMaterial)
{
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{4, 4, 4})));
    Emit(50);
    Render();
    const std::vector<const Render3D::Geometry*> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const Render3D::Geometry& g = *draws[0];
    // The corners are already in world space, as the comparison with particle positions below
    // shows, so the draw must not move them again.
    EXPECT_EQ(g.world, Matrix4::Identity);
    // Position 12 bytes, colour 4, and two texture coordinate pairs of 8 each.
    EXPECT_EQ(g.vertexSize, 32u);
    EXPECT_EQ(g.vertexCount, 200u);
    EXPECT_EQ(g.indexCount, 300u);
    EXPECT_EQ(g.primitiveCount, 100u);
    EXPECT_EQ(g.primitiveType, Gfx::PrimitiveType::TriangleList);
    EXPECT_EQ(g.vertexFormat, 0x242u);
    EXPECT_EQ(g.material, emitter->GetMaterial());
    const std::vector<unsigned short> indices = RenderTest::IndicesOf(g);
    for (unsigned short k = 0; k < 50; ++k)
    {
        const std::vector<unsigned short> quad(indices.begin() + k * 6,
                                               indices.begin() + k * 6 + 6);
        // Quad k owns vertices 4k to 4k + 3. Its triangles are 0, 1, 2 and 2, 1, 3, sharing the
        // edge between corners 1 and 2; for k = 2 the indices are 8, 9, 10, 10, 9, 11.
        const auto f = static_cast<unsigned short>(4 * k);
        ASSERT_EQ(quad, (std::vector<unsigned short>{f, static_cast<unsigned short>(f + 1),
                                                     static_cast<unsigned short>(f + 2),
                                                     static_cast<unsigned short>(f + 2),
                                                     static_cast<unsigned short>(f + 1),
                                                     static_cast<unsigned short>(f + 3)}));
    }
    // Oldest first: quad i sits around particle i.
    const std::vector<VertexPCT2> v = Quads();
    for (int i = 0; i < 50; ++i)
    {
        // Corners 0 and 3 lie on a diagonal, so their midpoint is the quad's centre whichever way
        // the quad faces.
        const Vector3 centre = (v[4 * i].position + v[4 * i + 3].position) * 0.5f;
        EXPECT_TRUE(Near(centre, emitter->GetParticles()[i].position, 1e-4f)) << i;
    }
}

TEST_F(EmitterRenderTest, QuadsFaceTheCameraSizedByTheParticleTracks)
{
    ASSERT_TRUE(Set("Particle size control", Constant(0.5f)));
    ASSERT_TRUE(Set("Particle colour", Constant(Colour(0x80402010u))));
    Emit(1);
    Render();
    const std::vector<VertexPCT2> v = Quads();
    ASSERT_EQ(v.size(), 4u);
    // s = 0.2 + (1 − 0.2) × 0.5 = 0.6: a quad of 1.2 by 1.2.
    const Vector3 c = emitter->GetParticles()[0].position;
    // The size s is half a side: the corners lie s along the camera's right and s along its up
    // from the centre.
    const Vector3 r = CameraRight() * 0.6f;
    const Vector3 u = CameraUp() * 0.6f;
    EXPECT_TRUE(Near(v[0].position, c - r - u));
    EXPECT_TRUE(Near(v[1].position, c - r + u));
    EXPECT_TRUE(Near(v[2].position, c + r - u));
    EXPECT_TRUE(Near(v[3].position, c + r + u));
    EXPECT_NEAR(Length(v[2].position - v[0].position), 1.2f, 1e-5f);
    EXPECT_NEAR(Length(v[1].position - v[0].position), 1.2f, 1e-5f);
    for (const VertexPCT2& corner : v)
        EXPECT_EQ(corner.colour, Colour(0x80402010u));
}

// A size track without keys counts as 0, which leaves the minimum: s = 0.2 + 0.8 × 0 = 0.2, a side
// of 0.4.
TEST_F(EmitterRenderTest, TracksWithoutKeysDrawTheSmallestSizeInOpaqueWhite)
{
    KeyFrame<float> noSize;
    noSize.SetInterpolator(StandardInterpolator<float>());
    KeyFrame<Colour> noColour;
    noColour.SetInterpolator(StandardInterpolator<Colour>());
    ASSERT_TRUE(Set("Particle size control", noSize));
    ASSERT_TRUE(Set("Particle colour", noColour));
    Emit(1);
    Render();
    const std::vector<VertexPCT2> v = Quads();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(Length(v[2].position - v[0].position), 0.4f, 1e-5f);
    EXPECT_EQ(v[0].colour, Colour(0xFFFFFFFFu));
}

TEST_F(EmitterRenderTest, MirroredParticlesShowTheirTextureUpsideDown)
{
    Emit(20);
    Render();
    const std::vector<VertexPCT2> v = Quads();
    int mirrored = 0;
    for (int i = 0; i < 20; ++i)
    {
        const bool flip = emitter->GetParticles()[i].flipV;
        mirrored += flip ? 1 : 0;
        // Corners bottom left, top left, bottom right, top right; the
        // image's top row (t = 0) at the top unless mirrored.
        const float top = flip ? 1.0f : 0.0f;
        const float bottom = flip ? 0.0f : 1.0f;
        // Both texture coordinate sets carry the same values, mirrored or not.
        for (int pass = 0; pass < 2; ++pass)
        {
            EXPECT_EQ(v[4 * i].uv[pass], (Vector2{0, bottom}));
            EXPECT_EQ(v[4 * i + 1].uv[pass], (Vector2{0, top}));
            EXPECT_EQ(v[4 * i + 2].uv[pass], (Vector2{1, bottom}));
            EXPECT_EQ(v[4 * i + 3].uv[pass], (Vector2{1, top}));
        }
    }
    // Mirroring is an even chance, so about 10 of 20 are expected. The bounds make sure that the
    // loop has seen both kinds.
    EXPECT_GT(mirrored, 3);
    EXPECT_LT(mirrored, 17);
}

TEST_F(EmitterRenderTest, FaceDownQuadsLieFlatWhateverTheCameraDoes)
{
    ASSERT_TRUE(Set("Particle Type", uint32_t{ParticleFaceDown}));
    Emit(1);
    Render();
    // Copied before the camera moves, since the next Render drops this frame's queue.
    const std::vector<VertexPCT2> first = Quads();
    scene.camera.SetPosition({7, 3, 9});
    scene.camera.PointAt({0, 0, 0});
    scene.camera.RotateZ(0.4f);
    Render();
    const std::vector<VertexPCT2> second = Quads();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    const Vector3 c = emitter->GetParticles()[0].position;
    // Size 0.2 at birth: corners 0.2 along x and y, in the particle's plane.
    const Vector3 expected[4] = {c + Vector3{-0.2f, 0.2f, 0}, c + Vector3{-0.2f, -0.2f, 0},
                                 c + Vector3{0.2f, 0.2f, 0}, c + Vector3{0.2f, -0.2f, 0}};
    for (int i = 0; i < 4; ++i)
    {
        // Compared exactly and not with a tolerance: the camera has no part in these corners, so
        // not even rounding may differ.
        EXPECT_EQ(first[i].position, second[i].position) << i;
        EXPECT_TRUE(Near(first[i].position, expected[i])) << i;
    }
}

// The quad's up edge is the world's Z axis, and only its sideways edge turns with the camera.
TEST_F(EmitterRenderTest, FaceHorizontalQuadsStandUprightFacingTheCamera)
{
    ASSERT_TRUE(Set("Particle Type", uint32_t{ParticleFaceHorizontal}));
    Emit(1);
    struct Pose
    {
        const char* name;
        Vector3 position;
    };
    // The last two look straight down and straight up: the sideways axis
    // comes from the camera's right.
    const Pose poses[] = {{"from the side and above", {3, -8, 6}},
                          {"from below", {-4, 2, -3}},
                          {"straight down", {0, 0, 12}},
                          {"straight up", {0, 0, -12}}};
    for (const Pose& pose : poses)
    {
        SCOPED_TRACE(pose.name);
        scene.camera.SetPosition(pose.position);
        // The camera is aimed at the particle after it has been placed, so that each pose looks
        // along the line its name describes.
        scene.camera.PointAt(emitter->GetParticles()[0].position);
        Render();
        const std::vector<VertexPCT2> v = Quads();
        ASSERT_EQ(v.size(), 4u);
        const Vector3 side = v[2].position - v[0].position;
        const Vector3 up = v[1].position - v[0].position;
        EXPECT_TRUE(Near(up, {0, 0, 0.4f})) << "upright";
        EXPECT_NEAR(side.z, 0.0f, 1e-6f);
        EXPECT_NEAR(Length(side), 0.4f, 1e-5f);
        Vector3 right;
        scene.camera.GetRight(right);
        // Only the horizontal part of the camera's right counts, as the quad's side edge has no
        // vertical part. A positive product means that the image is not shown reversed.
        right.z = 0;
        EXPECT_GT(Dot(side, right), 0.0f) << "left to right as the camera sees it";
    }
}

TEST_F(EmitterRenderTest, FaceMotionStretchesQuadsAlongTheirVelocity)
{
    ASSERT_TRUE(Set("Particle Type", uint32_t{ParticleFaceMotion}));
    ASSERT_TRUE(Set("Velocity cone", Constant(Vector3{0, 0, 3})));
    ASSERT_TRUE(Set("Particle size control", Constant(0.5f)));
    Emit(1);
    Render();
    std::vector<VertexPCT2> v = Quads();
    ASSERT_EQ(v.size(), 4u);
    // s = 0.6: 2s to either side and 2s along the direction (straight up).
    const Vector3 c = emitter->GetParticles()[0].position;
    EXPECT_TRUE(Near(v[1].position - v[0].position, {0, 0, 2.4f}));
    EXPECT_NEAR(Length(v[2].position - v[0].position), 2.4f, 1e-5f);
    EXPECT_TRUE(Near((v[0].position + v[3].position) * 0.5f, c));

    // A particle at rest is drawn as if it faced the camera.
    emitter->Reset();
    ASSERT_TRUE(Set("Velocity cone", Constant(Vector3{0, 0, 0})));
    ASSERT_TRUE(Set("Gravity", Constant(0.0f)));
    Emit(1);
    Render();
    v = Quads();
    ASSERT_EQ(v.size(), 4u);
    // Without a velocity there is no direction to stretch along. The corners are back at 0.6 from
    // the centre, so the doubling goes as well.
    const Vector3 r = CameraRight() * 0.6f;
    const Vector3 u = CameraUp() * 0.6f;
    const Vector3 at = emitter->GetParticles()[0].position;
    EXPECT_TRUE(Near(v[0].position, at - r - u));
    EXPECT_TRUE(Near(v[3].position, at + r + u));
}

TEST_F(EmitterRenderTest, BuffersGrowInStepsOfAtLeastSixtyFourParticles)
{
    struct Growth
    {
        int particles;
        int room;
    };
    // A buffer that is too small gains 64 slots for up to 64 particles and n + 64 beyond that: 65
    // + 64 = 129 and 200 + 64 = 264.
    const Growth cases[] = {{1, 64}, {64, 64}, {65, 129}, {200, 264}};
    for (const Growth& c : cases)
    {
        SCOPED_TRACE(c.particles);
        // A new emitter starts with no room, so a case does not inherit the buffers of the one
        // before.
        emitter = std::make_unique<Emitter>("Emitter");
        Emit(c.particles);
        Render();
        const ParticleQuads& quads = emitter->GetQuads();
        EXPECT_EQ(quads.GetRoom(), c.room);
        EXPECT_EQ(quads.GetVertices().size(), static_cast<size_t>(c.room) * 4);
        ASSERT_EQ(quads.GetIndices().size(), static_cast<size_t>(c.room) * 6);
        // Indices are filled in for the whole room and not just for the live particles: with room
        // for 129 the last one is 515.
        EXPECT_EQ(quads.GetIndices().back(), 4 * c.room - 1);
    }
    // From room for 64, 65 particles add 129 more slots; fewer change nothing.
    emitter->Reset();
    emitter = std::make_unique<Emitter>("Emitter");
    Emit(64);
    Render();
    // No Reset is needed here: the 64 older particles reach their life of 1 s in this update, and
    // the accumulator goes from 0.5 to 66, which makes 65.
    Emit(65);
    Render();
    EXPECT_EQ(emitter->GetQuads().GetRoom(), 64 + 129);
    // The accumulator now holds 1.0, and without this Reset the next call would make 11 particles
    // instead of 10. The buffers keep their room through it.
    emitter->Reset();
    Emit(10);
    Render();
    EXPECT_EQ(emitter->GetQuads().GetRoom(), 64 + 129);
}

TEST_F(EmitterRenderTest, ParticlesBeyondOneDrawGoInConsecutiveDraws)
{
    ASSERT_TRUE(Set("Particle life", Constant(10.0f)));
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{20, 20, 20})));
    Emit(10000);
    Render();
    const std::vector<const Render3D::Geometry*> draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    const uint32_t quads[] = {kDefaultQuadsPerDraw, kDefaultQuadsPerDraw,
                              10000 - 2 * kDefaultQuadsPerDraw};
    // The last draw has 1808 quads: 7232 vertices, 10,848 indices and 3616 triangles.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draws[i]->vertexCount, 4 * quads[i]);
        EXPECT_EQ(draws[i]->indexCount, 6 * quads[i]);
        EXPECT_EQ(draws[i]->primitiveCount, 2 * quads[i]);
        const std::vector<unsigned short> indices = RenderTest::IndicesOf(*draws[i]);
        EXPECT_EQ(indices.front(), 0) << "each draw counts from its own first vertex";
        EXPECT_EQ(indices.back(), 4 * quads[i] - 1);
    }
    const std::vector<VertexPCT2> v = Quads();
    ASSERT_EQ(v.size(), 40000u);
    const std::vector<VertexPCT2>& built = emitter->GetQuads().GetVertices();
    // The split may neither drop, repeat nor reorder a vertex. The built buffer has spare room
    // after the live quads, so the length comes from the queued ones.
    EXPECT_EQ(std::memcmp(v.data(), built.data(), v.size() * sizeof(VertexPCT2)), 0);

    // Drawn, every quad arrives: 20,000 triangles.
    scene.EndFrame();
    uint32_t triangles = 0;
    // The vertex format picks out the particle draws and leaves out the status line's.
    for (const auto& draw : static_cast<Gfx::RecordingDevice*>(scene.GetDevice())->GetDraws())
        if (draw.state.fvf == 0x242u)
            triangles += draw.args.primitiveCount;
    EXPECT_EQ(triangles, 20000u);
}

// Covers update, render and drawing together: once the buffers have reached their size, a frame
// must get by with the memory it has.
TEST_F(EmitterRenderTest, ASteadyPreviewAllocatesNothing)
{
    ASSERT_TRUE(Set("Rate", Constant(3000.0f)));
    ASSERT_TRUE(Set("Particle Type", uint32_t{ParticleFaceMotion}));
    ASSERT_TRUE(Set("Particle rotation max", Constant(180.0f)));
    auto frame = [this]
    {
        // The recording device's own log keeps its memory.
        static_cast<Gfx::RecordingDevice*>(scene.GetDevice())->ClearLog();
        // The frame is written out here because the Render helper stops before EndFrame, which
        // draws the queues and empties them.
        scene.BeginFrame();
        emitter->Update(1.0f / 50);
        emitter->Render(&scene.render, scene.camera, scene.view);
        scene.EndFrame();
    };
    // A second of frames brings the emitter to its steady count.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_GT(emitter->GetParticleCount(), 2900);
    // Counting starts only now, after the warm-up has grown the storage.
    TestSupport::AllocationScope allocations;
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(allocations.Count(), 0);
}

} // namespace
