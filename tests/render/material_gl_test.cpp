/*
 * Draws with real materials on the GL backend and reads the window back, so what is checked is the
 * colour that comes out and not the states that went in. DrawQuad clears the target, builds a
 * full-size quad and passes it to Draw, which copies it into the shared dynamic buffers and draws
 * between the material's Activate and Restore. Most expected colours follow from the background,
 * the texel and the vertex colour by hand arithmetic. The last test bypasses these helpers and
 * fills many buffers before it draws from any of them.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "platform/gfx/device.h"
#include "render/buffer_manager.h"
#include "render/texture.h"
#include "render/texture2_material.h"
#include "render/texture_manager.h"
#include "render/vertex_layouts.h"
#include "tests/render/gl_d3d.h"
#include "tests/render/image_files.h"
#include "tests/support/colour_expect.h"
#include "tests/support/temp_folder.h"

using namespace Flarion;
using TestSupport::ColourNear;

namespace
{

constexpr Gfx::Colour32 kBackground = 0xFF203040u;
constexpr int kSize = 16;

// Each material kind drawn over a known background: what the device makes
// of the states its Activate sets.
class MaterialOnGl : public RenderTest::GlD3D
{
protected:
    void SetUp() override
    {
        Start(kSize, kSize);
        // The frame-wide alpha test of the draw queue: drop what is fully
        // transparent.
        Device().SetRenderState(Gfx::RenderState::AlphaRef, 0u);
        // With a reference of 0 and a test of greater, alpha 0 is dropped and alpha 1 already
        // passes.
        Device().SetRenderState(Gfx::RenderState::AlphaFunc, Gfx::Cmp::Greater);
    }

    // A quad over the whole target, wound so counter-clockwise culling keeps
    // it, with the two coordinate pairs given for its left and right edges.
    void DrawQuad(const Material& material, Gfx::Colour32 colour, Vector2 uv0Left = {0, 0},
                  Vector2 uv0Right = {1, 0}, Vector2 uv1Left = {0, 0}, Vector2 uv1Right = {1, 0})
    {
        // Depth is cleared along with the colour, so a quad drawn earlier in the same test cannot
        // hide this one.
        Device().Clear(0, nullptr, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer, kBackground,
                       1.0f, 0);
        VertexPCT2 v[4];
        // The fixture sets no transforms, so corners at -1 and 1 land on the edges of the target.
        const float x[4] = {-1, -1, 1, 1};
        const float y[4] = {-1, 1, -1, 1};
        for (int i = 0; i < 4; ++i)
        {
            v[i].position = {x[i], y[i], 0.5f};
            v[i].colour = Colour(colour);
            v[i].uv[0] = x[i] < 0 ? uv0Left : uv0Right;
            v[i].uv[1] = x[i] < 0 ? uv1Left : uv1Right;
        }
        // Both triangles run clockwise with y up: lower left, upper left, lower right, then lower
        // right, upper left, upper right.
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        Draw(material, v, 4, indices, 6);
    }

    // Indices count from the first vertex passed in. The vertices may land anywhere in the shared
    // buffer, so their position goes to SetIndices as the base vertex and the indices need no
    // change. The copies use fixed sizes of 32 bytes a vertex and 2 an index, which must match the
    // vertex layout and the index type. Both buffers are unlocked before drawing starts.
    void Draw(const Material& material, const VertexPCT2* vertices, int count,
              const uint16_t* indices, int indexCount)
    {
        BufferManager& buffers = d3d_.GetBufferManager();
        buffers.FlushAtFrameStart();
        unsigned vStart = 0;
        unsigned iStart = 0;
        DynamicVB* vb = nullptr;
        DynamicIB* ib = nullptr;
        void* p = buffers.LockDynamicVertexBuffer(count, VertexPCT2::GetFlags(), 32, vStart, vb);
        // A failed assertion leaves just this helper; the calling test carries on and reads
        // whatever the target holds.
        ASSERT_NE(p, nullptr);
        std::memcpy(p, vertices, static_cast<size_t>(count) * 32);
        buffers.UnlockDynamicVertexBuffer();
        p = buffers.LockDynamicIndexBuffer(indexCount, iStart, ib);
        ASSERT_NE(p, nullptr);
        std::memcpy(p, indices, static_cast<size_t>(indexCount) * 2);
        buffers.UnlockDynamicIndexBuffer();
        ASSERT_EQ(Device().BeginScene(), Gfx::kOk);
        material.Activate(&d3d_);
        Device().SetVertexFormat(VertexPCT2::GetFlags());
        Device().SetStreamSource(0, vb->GetVertexBuffer(), 32);
        Device().SetIndices(ib->GetIndexBuffer(), vStart);
        EXPECT_EQ(Device().DrawIndexedPrimitive(Gfx::PrimitiveType::TriangleList, 0,
                                                static_cast<uint32_t>(count), iStart,
                                                static_cast<uint32_t>(indexCount / 3)),
                  Gfx::kOk);
        material.Restore(&d3d_);
        ASSERT_EQ(Device().EndScene(), Gfx::kOk);
    }

    Gfx::Colour32 Pixel(uint32_t x, uint32_t y) const { return window_.ReadPixel(x, y); }

    // A 2 x 1 image file, left texel then right.
    std::string File(const char* name, uint32_t left, uint32_t right)
    {
        // PNG keeps the texels exactly, which the colour comparisons depend on.
        RenderTest::WriteImage(folder_ / name, RenderTest::ImageKind::Png, 2, 1, {left, right});
        return (folder_ / name).string();
    }

    TestSupport::TempFolder folder_;
};

TEST_F(MaterialOnGl, ANewMaterialAddsTheVertexColourAndDropsWhatIsTransparent)
{
    NoTexMaterial m;
    DrawQuad(m, 0x80102030u);
    // 0x20 + 0x10, 0x30 + 0x20, 0x40 + 0x30; the alpha of the target stays 1.
    EXPECT_TRUE(ColourNear(Pixel(8, 8), 0xFF305070u));
    // If it were drawn, white added to the background would saturate to white.
    DrawQuad(m, 0x00FFFFFFu);
    EXPECT_EQ(Pixel(8, 8), kBackground) << "alpha 0 fails the alpha test";

    // Culling: the same quad wound the other way is not drawn.
    NoTexMaterial shown;
    // The default drops counter-clockwise triangles; this drops clockwise ones, which is how the
    // quad is wound.
    shown.SetCullMode(Gfx::Cull::CW);
    DrawQuad(shown, 0x80102030u);
    EXPECT_EQ(Pixel(8, 8), kBackground);
}

TEST_F(MaterialOnGl, TextureMaterialsModulateAndBlendAsTheirStatesSay)
{
    std::vector<uint32_t> texels = {0xFF804020u, 0x80FFFFFFu};
    TextureMaterial additive;
    additive.SetMemoryTexture(reinterpret_cast<unsigned char*>(texels.data()), 2, 1, 1, false);
    // Pixel 2 of 16 has its centre at u = 2.5 / 16, about 0.16, in the left texel; pixel 13 is at
    // about 0.84, in the right one.
    DrawQuad(additive, 0xFF808080u);
    // Left texel x grey: 0x40, 0x20, 0x10 added to the background.
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFF605050u));
    // Right texel x grey: 0x80 in every channel, alpha 0x80: added as well.
    EXPECT_TRUE(ColourNear(Pixel(13, 8), 0xFFA0B0C0u));

    TextureMaterial over;
    over.SetMemoryTexture(reinterpret_cast<unsigned char*>(texels.data()), 2, 1, 1, false);
    over.SetSrcBlend(Gfx::Blend::SrcAlpha);
    over.SetDstBlend(Gfx::Blend::InvSrcAlpha);
    DrawQuad(over, 0xFFFFFFFFu);
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFF804020u)) << "opaque texel covers";
    // White at alpha 0x80 over the background: half way, rounded.
    EXPECT_TRUE(ColourNear(Pixel(13, 8), 0xFF90989Fu, 2));

    TextureMaterial untextured;
    untextured.SetZWrite(true);
    DrawQuad(untextured, 0x80102030u);
    EXPECT_TRUE(ColourNear(Pixel(8, 8), 0xFF305070u)) << "stage 0 off: the vertex colour alone";
}

TEST_F(MaterialOnGl, TheSecondPassCombinesItsOwnTextureAtItsOwnCoordinates)
{
    Texture2Material m;
    // One and zero replace the background, so the result is the product of the two textures alone.
    m.SetSrcBlend(Gfx::Blend::One);
    m.SetDstBlend(Gfx::Blend::Zero);
    m.SetTextureName(File("base.png", 0xFFFFFF80u, 0xFFFFFF80u).c_str());
    m.SetTexture1Name(File("pass.png", 0xFFFF0000u, 0xFF0000FFu).c_str());
    m.SetUseStage1(true);
    // The first pair stays on one texel; the second spans both texels of
    // the second texture.
    DrawQuad(m, 0xFFFFFFFFu, {0.25f, 0}, {0.25f, 0}, {0, 0}, {1, 0});
    // Stage 0: 0xFFFF80 x white; stage 1: texture x current.
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFFFF0000u));
    // Blue 0x80 from the first texture times 0xFF from the second leaves 0x80. Either texture
    // alone would give another colour here, so this pixel proves that both take part.
    EXPECT_TRUE(ColourNear(Pixel(13, 8), 0xFF000080u));

    m.SetUseStage1(false);
    DrawQuad(m, 0xFFFFFFFFu, {0.25f, 0}, {0.25f, 0}, {0, 0}, {1, 0});
    EXPECT_TRUE(ColourNear(Pixel(2, 8), 0xFFFFFF80u)) << "without the second pass";
    EXPECT_TRUE(ColourNear(Pixel(13, 8), 0xFFFFFF80u));
}

TEST_F(MaterialOnGl, RebindingAfterALostContextDrawsTheSamePixels)
{
    TextureMaterial m;
    m.SetSrcBlend(Gfx::Blend::One);
    m.SetDstBlend(Gfx::Blend::Zero);
    m.SetTextureName(File("a.png", 0xFF112233u, 0xFF445566u).c_str());
    DrawQuad(m, 0xFFFFFFFFu);
    const std::vector<Gfx::Colour32> before = window_.ReadPixels();
    // Entry 2 lies in the first row at x = 2, over the left texel.
    EXPECT_TRUE(ColourNear(before[2], 0xFF112233u));
    TextureManager& textures = *d3d_.GetTextureManager();
    textures.UnbindAll();
    // With the file gone, rebinding can succeed only from image data kept in memory.
    std::filesystem::remove(folder_ / "a.png");
    ASSERT_TRUE(textures.RebindAll());
    DrawQuad(m, 0xFFFFFFFFu);
    EXPECT_EQ(window_.ReadPixels(), before);
}

// 50,000 one-pixel sprites queued the way the draw queue queues them (all
// copies first, every draw afterwards), far more than one dynamic buffer
// holds: each lands on its own pixel in its own colour.
TEST_F(MaterialOnGl, FiftyThousandSpritesInOneFrameAreDrawnWhereTheyBelong)
{
    d3d_.Kill();
    // 250 x 200 gives one pixel for each of the 50,000 sprites.
    Start(250, 200);
    constexpr int kSprites = 50000;
    constexpr int kBatch = 250;
    auto colourOf = [](int i)
    {
        // The multiplication wraps at 32 bits and the shift leaves 24 bits of colour below an
        // opaque alpha, so neighbours differ widely: sprite 1 gets 0xFF9E3779.
        return 0xFF000000u | ((static_cast<uint32_t>(i) * 2654435761u) >> 8);
    };
    // Where one batch ended up. The draws come later, when the buffer manager may have moved on to
    // other buffers, so each batch needs its own pair and offsets.
    struct Queued
    {
        DynamicVB* vb;
        unsigned vStart;
        DynamicIB* ib;
        unsigned iStart;
    };
    std::vector<Queued> queue;
    BufferManager& buffers = d3d_.GetBufferManager();
    buffers.FlushAtFrameStart();
    std::vector<VertexScreen> v(kBatch * 4);
    std::vector<uint16_t> idx(kBatch * 6);
    for (int first = 0; first < kSprites; first += kBatch)
    {
        for (int k = 0; k < kBatch; ++k)
        {
            const int i = first + k;
            // A batch is as long as a row, so it fills one line of the target. Sprite 251 goes to
            // x = 1, y = 1.
            const float x = static_cast<float>(i % 250);
            const float y = static_cast<float>(i / 250);
            const float xs[4] = {x, x + 1, x, x + 1};
            const float ys[4] = {y, y, y + 1, y + 1};
            for (int c = 0; c < 4; ++c)
            {
                VertexScreen& s = v[static_cast<size_t>(k * 4 + c)];
                s.x = xs[c];
                s.y = ys[c];
                s.z = 0.5f;
                s.colour = Colour(colourOf(i));
            }
            const uint16_t q[6] = {0, 1, 2, 2, 1, 3};
            for (int n = 0; n < 6; ++n)
                idx[static_cast<size_t>(k * 6 + n)] = static_cast<uint16_t>(k * 4 + q[n]);
        }
        Queued item{};
        void* p = buffers.LockDynamicVertexBuffer(kBatch * 4, VertexScreen::GetFlags(), 28,
                                                  item.vStart, item.vb);
        ASSERT_NE(p, nullptr);
        std::memcpy(p, v.data(), v.size() * sizeof(VertexScreen));
        buffers.UnlockDynamicVertexBuffer();
        p = buffers.LockDynamicIndexBuffer(kBatch * 6, item.iStart, item.ib);
        ASSERT_NE(p, nullptr);
        std::memcpy(p, idx.data(), idx.size() * 2);
        buffers.UnlockDynamicIndexBuffer();
        queue.push_back(item);
    }
    NoTexMaterial plain;
    plain.SetAlphaBlend(false);
    plain.SetAlphaTest(false);
    plain.SetCullMode(Gfx::Cull::None);
    // The clear below leaves the depth buffer alone, so the depth test must pass whatever it
    // holds.
    plain.SetZFuncion(Gfx::Cmp::Always);
    Device().Clear(0, nullptr, Gfx::ClearFlags::Target, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(Device().BeginScene(), Gfx::kOk);
    plain.Activate(&d3d_);
    Device().SetVertexFormat(VertexScreen::GetFlags());
    // One activation serves all 200 batches; just the buffers and offsets change between draws.
    for (const Queued& q : queue)
    {
        Device().SetStreamSource(0, q.vb->GetVertexBuffer(), 28);
        Device().SetIndices(q.ib->GetIndexBuffer(), q.vStart);
        ASSERT_EQ(Device().DrawIndexedPrimitive(Gfx::PrimitiveType::TriangleList, 0, kBatch * 4,
                                                q.iStart, kBatch * 2),
                  Gfx::kOk);
    }
    ASSERT_EQ(Device().EndScene(), Gfx::kOk);
    const std::vector<Gfx::Colour32> pixels = window_.ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSprites));
    int wrong = 0;
    // Read back row by row, pixel i belongs to sprite i. Counting the misses gives one failure
    // message instead of thousands.
    for (int i = 0; i < kSprites; ++i)
        if (pixels[static_cast<size_t>(i)] != colourOf(i))
            ++wrong;
    EXPECT_EQ(wrong, 0);
    // Walks the linked buffers of this format and stride. With a single buffer the test would not
    // have covered a change of buffer between batches.
    int vbs = 0;
    for (BufferBase* r = buffers.GetVertexGroup(VertexScreen::GetFlags(), 28, true); r;
         r = r->GetNext())
        ++vbs;
    EXPECT_GT(vbs, 1) << "the frame needed more than one vertex buffer";
}

} // namespace
