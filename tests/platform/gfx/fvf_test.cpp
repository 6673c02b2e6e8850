/*
 * Checks how a vertex format's flag bits become a layout: the total size and the byte offsets of
 * the diffuse colour and the first texture coordinates. An offset of -1 means that the format
 * lacks the field.
 */
#include <gtest/gtest.h>

#include "platform/gfx/fvf.h"

using namespace Gfx;

namespace
{

// In the case with normal and both colours, diffuse starts at 12 + 12 + 4 = 28, specular follows
// at 32 and the texture set at 36, whose two floats end at 44. With a first set of three floats,
// 16 + 12 + 8 gives 36.
TEST(VertexFormat, FieldsFollowEachOtherInTheFixedOrder)
{
    struct Case
    {
        const char* what;
        uint32_t fvf;
        uint32_t size;
        int32_t diffuse;
        int32_t texCoord0;
    };
    // Sizes counted by hand: 12 bytes of position, 4 per blend weight, 16
    // for a screen position, 12 for a normal, 4 per colour or point size,
    // 4 per texture coordinate float.
    const Case cases[] = {
        {"xyz", Fvf::Xyz, 12, -1, -1},
        {"screen", Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1, 28, 16, 20},
        {"one weight", Fvf::XyzB1, 16, -1, -1},
        {"two weights", Fvf::XyzB2 | Fvf::Diffuse, 24, 20, -1},
        {"three weights", Fvf::XyzB3, 24, -1, -1},
        {"four weights", Fvf::XyzB4 | Fvf::Tex1, 36, -1, 28},
        {"five weights", Fvf::XyzB5 | Fvf::Diffuse | Fvf::Tex1, 44, 32, 36},
        {"normal, size, both colours",
         Fvf::Xyz | Fvf::Normal | Fvf::PSize | Fvf::Diffuse | Fvf::Specular | Fvf::Tex1, 44, 28,
         36},
        {"two sets, the first of three floats",
         Fvf::Xyz | Fvf::Diffuse | Fvf::Tex2 | Fvf::TexCoordSize3(0), 36, 12, 16},
    };
    for (const Case& c : cases)
    {
        const VertexLayout layout = DescribeVertexFormat(c.fvf);
        ASSERT_TRUE(layout.valid) << c.what;
        EXPECT_EQ(layout.size, c.size) << c.what;
        EXPECT_EQ(VertexFormatSize(c.fvf), c.size) << c.what;
        EXPECT_EQ(layout.diffuse, c.diffuse) << c.what;
        EXPECT_EQ(layout.texCoord[0], c.texCoord0) << c.what;
    }
    EXPECT_FALSE(DescribeVertexFormat(Fvf::Diffuse).valid) << "no position";
    // A format that is not valid has size 0, not a partial sum.
    EXPECT_EQ(VertexFormatSize(Fvf::Xyz | (9u << Fvf::TexCountShift)), 0u) << "nine sets";
}

} // namespace
