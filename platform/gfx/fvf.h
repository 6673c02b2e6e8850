#pragma once

#include <cstdint>

#include "platform/export.h"

// Flexible vertex formats: a set of bits naming the fields of a vertex, laid
// out in a fixed order (position, normal, point size, diffuse, specular,
// texture coordinate sets).
namespace Gfx
{

namespace Fvf
{
constexpr uint32_t PositionMask = 0x00E;
// Position x, y, z in model space.
constexpr uint32_t Xyz = 0x002;
// Position already on the screen: x, y in pixels, z depth, 1/w.
constexpr uint32_t XyzRhw = 0x004;
constexpr uint32_t XyzB1 = 0x006;
constexpr uint32_t XyzB2 = 0x008;
constexpr uint32_t XyzB3 = 0x00A;
constexpr uint32_t XyzB4 = 0x00C;
constexpr uint32_t XyzB5 = 0x00E;
constexpr uint32_t Normal = 0x010;
constexpr uint32_t PSize = 0x020;
// 32-bit colour, bytes blue, green, red, alpha.
constexpr uint32_t Diffuse = 0x040;
constexpr uint32_t Specular = 0x080;
constexpr uint32_t TexCountMask = 0xF00;
constexpr uint32_t TexCountShift = 8;
constexpr uint32_t Tex0 = 0x000;
constexpr uint32_t Tex1 = 0x100;
constexpr uint32_t Tex2 = 0x200;
constexpr uint32_t Tex3 = 0x300;
constexpr uint32_t Tex4 = 0x400;
constexpr uint32_t Tex5 = 0x500;
constexpr uint32_t Tex6 = 0x600;
constexpr uint32_t Tex7 = 0x700;
constexpr uint32_t Tex8 = 0x800;
constexpr uint32_t kMaxTexCoordSets = 8;

// Two bits per set, from bit 16: how many floats the set has.
constexpr uint32_t TexCoordSize2(uint32_t set)
{
    return 0u << (set * 2 + 16);
}
constexpr uint32_t TexCoordSize3(uint32_t set)
{
    return 1u << (set * 2 + 16);
}
constexpr uint32_t TexCoordSize4(uint32_t set)
{
    return 2u << (set * 2 + 16);
}
constexpr uint32_t TexCoordSize1(uint32_t set)
{
    return 3u << (set * 2 + 16);
}
} // namespace Fvf

// Where each field of a vertex of a format sits, in bytes; -1 when absent.
struct VertexLayout
{
    bool valid = false;
    bool transformed = false;
    uint32_t size = 0;
    int32_t position = -1;
    int32_t diffuse = -1;
    int32_t specular = -1;
    uint32_t texCoordSets = 0;
    int32_t texCoord[Fvf::kMaxTexCoordSets] = {-1, -1, -1, -1, -1, -1, -1, -1};
    uint32_t texCoordFloats[Fvf::kMaxTexCoordSets] = {};
};

// An invalid layout for a format without a position, or with more than
// eight coordinate sets.
PLATFORM_API VertexLayout DescribeVertexFormat(uint32_t fvf);

// The size of one vertex in bytes; 0 for an invalid format.
PLATFORM_API uint32_t VertexFormatSize(uint32_t fvf);

} // namespace Gfx
