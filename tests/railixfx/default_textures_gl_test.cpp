/*
 * Draws each built-in RailixMaterial on a quad that fills a small window, then reads pixels back
 * to see that its texture is a soft spot. The test chooses a material by index through its
 * property, draws it, and only then looks at the texture and the pixels. Draw clears to a known
 * background first, because the pixel checks measure how far a colour has moved from that
 * background.
 */
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "foundation/properties/property.h"
#include "platform/gfx/device.h"
#include "railixfx/railix_material.h"
#include "render/texture.h"
#include "render/texture_manager.h"
#include "render/vertex_layouts.h"
#include "tests/render/gl_d3d.h"

namespace
{

// The window's side in pixels. It equals the width the test expects of each texture's top level,
// so across the quad one texel falls on one pixel.
constexpr uint32_t kSize = 64;
constexpr Gfx::Colour32 kBackground = 0xFF203040u;

// The result is signed so that Distance can subtract two channels without wrapping below zero.
int Channel(Gfx::Colour32 c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// The largest difference of the colour channels.
int Distance(Gfx::Colour32 a, Gfx::Colour32 b)
{
    int largest = 0;
    // Shift 24, the top byte, is left out. For 0xFF203040 and 0xFF243041 the differences are 1, 0
    // and 4, so the distance is 4.
    for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(Channel(a, shift) - Channel(b, shift)));
    return largest;
}

// Each built-in material draws its texture from the Textures folder on one
// quad that fills a headless window: the particle is plainly visible in the
// middle and fades out before the quad's edge.
class DefaultTexturesTest : public RenderTest::GlD3D
{
protected:
    void SetUp() override { Start(kSize, kSize); }

    // The quad in clip space with identity transforms, wound and mapped as
    // the emitter's sprites are: corners bottom left, top left, bottom
    // right, top right, the image's top row at the top.
    void Draw(RailixMaterial& material)
    {
        Gfx::Device* device = d3d_.GetD3DDevice();
        // Both texture coordinate sets carry the same mapping, so a stage that reads the second
        // set samples the same place as one that reads the first.
        const Flarion::VertexPCT2 corners[4] = {
            {{-1, -1, 0.5f}, Colour(0xFFFFFFFFu), {{0, 1}, {0, 1}}},
            {{-1, 1, 0.5f}, Colour(0xFFFFFFFFu), {{0, 0}, {0, 0}}},
            {{1, -1, 0.5f}, Colour(0xFFFFFFFFu), {{1, 1}, {1, 1}}},
            {{1, 1, 0.5f}, Colour(0xFFFFFFFFu), {{1, 0}, {1, 0}}},
        };
        // Two triangles share the edge from top left to bottom right. Both run clockwise on
        // screen, so culling treats them alike and the quad stays whole.
        const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
        const uint32_t fvf = Flarion::VertexPCT2::GetFlags();
        Gfx::VertexBuffer* vertices = nullptr;
        Gfx::IndexBuffer* indices = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(sizeof corners, 0, fvf, Gfx::Pool::Managed, &vertices),
                  Gfx::kOk);
        ASSERT_EQ(device->CreateIndexBuffer(sizeof order, 0, Gfx::Format::Index16,
                                            Gfx::Pool::Managed, &indices),
                  Gfx::kOk);
        void* data = nullptr;
        ASSERT_EQ(vertices->Lock(0, 0, &data, 0), Gfx::kOk);
        std::memcpy(data, corners, sizeof corners);
        vertices->Unlock();
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), Gfx::kOk);
        std::memcpy(data, order, sizeof order);
        indices->Unlock();

        // With all three transforms at identity the corner positions reach clip space unchanged,
        // and -1 to 1 spans the whole window.
        const Gfx::Matrix identity = Gfx::Matrix::Identity();
        device->SetTransform(Gfx::TransformState::World, identity);
        device->SetTransform(Gfx::TransformState::View, identity);
        device->SetTransform(Gfx::TransformState::Projection, identity);
        // Depth is cleared to 1, behind the quad's 0.5, so nothing left from an earlier material
        // can hide it.
        ASSERT_EQ(device->Clear(0, nullptr, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer,
                                kBackground, 1.0f, 0),
                  Gfx::kOk);
        ASSERT_EQ(device->BeginScene(), Gfx::kOk);
        // The material's state has to surround the draw call: Activate before it, Restore after it
        // and still inside the scene.
        material.Activate(&d3d_);
        device->SetVertexFormat(fvf);
        device->SetStreamSource(0, vertices, sizeof(Flarion::VertexPCT2));
        device->SetIndices(indices, 0);
        EXPECT_EQ(device->DrawIndexedPrimitive(Gfx::PrimitiveType::TriangleList, 0, 4, 0, 2),
                  Gfx::kOk);
        material.Restore(&d3d_);
        ASSERT_EQ(device->EndScene(), Gfx::kOk);
        ASSERT_EQ(device->Present(), Gfx::kOk);
        vertices->Release();
        indices->Release();
    }
};

TEST_F(DefaultTexturesTest, EachBuiltInMaterialDrawsASoftParticle)
{
    for (uint32_t index = 0; index < RailixMaterial::kDefaultMaterialCount; ++index)
    {
        const char* file = RailixMaterial::GetDefaultTextureFile(index);
        SCOPED_TRACE(file);
        RailixMaterial material("Railix Material");
        uint32_t chosen = index;
        // The property takes the address of a 32-bit index, the same index that gave the file name
        // above.
        ASSERT_TRUE(material.FindProperty("Material")->SetValue(&chosen, nullptr));
        Draw(material);

        ASSERT_NE(material.GetTexture(), nullptr) << "loaded through the texture manager";
        EXPECT_TRUE(d3d_.GetTextureManager()->GetTextures().Contains(material.GetTexture()));
        EXPECT_EQ(material.GetTexture()->GetD3DTexture()->GetLevelWidth(0), 64u);
        EXPECT_FALSE(material.GetTextureName().GetAbsolute().IsEmpty())
            << "the file loaded, so its name stays";

        EXPECT_TRUE(SaveShot(FLARIONS_SHOT_DIR, std::string("default_material_") + file));
        const Gfx::Colour32 centre = window_.ReadPixel(kSize / 2, kSize / 2);
        // The background's channels are 32, 48 and 64. To be more than 60 away, a pixel needs red
        // of at least 93, green of at least 109, blue of at least 125, or blue of at most 3.
        EXPECT_GT(Distance(centre, kBackground), 60) << std::hex << centre;
        // One point near each side: left, right, top and bottom. A difference of up to 2 steps in
        // a channel still counts as background.
        for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0, kSize / 2},
                                   {kSize - 1, 10},
                                   {kSize / 2, 0},
                                   {3, kSize - 2}})
            EXPECT_LE(Distance(window_.ReadPixel(x, y), kBackground), 2)
                << std::hex << window_.ReadPixel(x, y) << " at " << std::dec << x << "," << y;
        // Between the middle and the edge the particle fades: some of it,
        // not all of it, covers the background.
        const Gfx::Colour32 between = window_.ReadPixel(kSize / 2 + 10, kSize / 2 + 3);
        // This pixel, (42, 35), is about 10 pixels from the middle, roughly a third of the way to
        // the edge.
        EXPECT_GT(Distance(between, kBackground), 1) << std::hex << between;
        EXPECT_LT(Distance(between, kBackground), Distance(centre, kBackground));
        material.InvalidateTexture();
    }
    // Checked once after the loop, so a message raised by any of the materials fails the test.
    EXPECT_TRUE(messages_.Messages().empty());
}

} // namespace
