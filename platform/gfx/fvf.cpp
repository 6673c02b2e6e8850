/*
 * Turns the bits of a vertex format into byte offsets by walking the fields in their fixed order
 * and adding up their sizes.
 */
#include "platform/gfx/fvf.h"

namespace Gfx
{

VertexLayout DescribeVertexFormat(uint32_t fvf)
{
    VertexLayout layout;
    uint32_t offset = 0;
    const uint32_t position = fvf & Fvf::PositionMask;
    if (position == 0)
        return layout;
    layout.position = 0;
    if (position == Fvf::XyzRhw)
    {
        layout.transformed = true;
        offset = 16;
    }
    else
    {
        // Xyz, then zero to five blend weights that this layer does not use:
        // XyzB1 (0x6) has one, each step of two adds another.
        const uint32_t weights = position == Fvf::Xyz ? 0 : (position - Fvf::XyzRhw) / 2;
        // XyzB2 (0x8) has two weights, so the next field starts at 12 + 8 = 20.
        offset = 12 + 4 * weights;
    }
    // Normal and point size get no offset in the layout, but their bytes still push the later
    // fields back.
    if (fvf & Fvf::Normal)
        offset += 12;
    if (fvf & Fvf::PSize)
        offset += 4;
    if (fvf & Fvf::Diffuse)
    {
        layout.diffuse = static_cast<int32_t>(offset);
        offset += 4;
    }
    if (fvf & Fvf::Specular)
    {
        layout.specular = static_cast<int32_t>(offset);
        offset += 4;
    }
    const uint32_t sets = (fvf & Fvf::TexCountMask) >> Fvf::TexCountShift;
    // The mask lets through counts up to 15. A fresh layout drops the offsets already filled in.
    if (sets > Fvf::kMaxTexCoordSets)
        return VertexLayout{};
    // Code 0 means two floats, so Xyz | Diffuse | Tex1 puts the colour at 12, the coordinates at
    // 16 and the size at 24.
    static constexpr uint32_t kFloatsByCode[4] = {2, 3, 4, 1};
    for (uint32_t i = 0; i < sets; ++i)
    {
        const uint32_t floats = kFloatsByCode[(fvf >> (16 + 2 * i)) & 3];
        layout.texCoord[i] = static_cast<int32_t>(offset);
        layout.texCoordFloats[i] = floats;
        offset += 4 * floats;
    }
    layout.texCoordSets = sets;
    layout.size = offset;
    layout.valid = true;
    return layout;
}

uint32_t VertexFormatSize(uint32_t fvf)
{
    return DescribeVertexFormat(fvf).size;
}

} // namespace Gfx
