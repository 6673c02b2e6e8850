#pragma once

#include <cstdint>

// Render states and their values. The numbers are data: documents store
// blend factors, compare functions, cull and fill modes as these integers.
namespace Gfx
{

enum class RenderState : uint32_t
{
    ZEnable = 7,
    FillMode = 8,
    ShadeMode = 9,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    FogTableMode = 35,
    ZBias = 47,
    TextureFactor = 60,
    Lighting = 137,
    Ambient = 139,
    ColourVertex = 141,
    LocalViewer = 142,
    NormalizeNormals = 143,
    DiffuseMaterialSource = 145,
    SpecularMaterialSource = 146,
    AmbientMaterialSource = 147,
    EmissiveMaterialSource = 148,
    ColourWriteEnable = 168,
    BlendOp = 171,
};

// States are kept in a table indexed by their number; numbers at or above
// this are refused.
constexpr uint32_t kRenderStateCount = 256;

enum class ZBufferType : uint32_t
{
    False = 0,
    True = 1,
    UseW = 2,
};

enum class FillMode : uint32_t
{
    Point = 1,
    Wireframe = 2,
    Solid = 3,
};

enum class ShadeMode : uint32_t
{
    Flat = 1,
    Gouraud = 2,
    Phong = 3,
};

enum class Blend : uint32_t
{
    Zero = 1,
    One = 2,
    SrcColour = 3,
    InvSrcColour = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColour = 9,
    InvDestColour = 10,
    SrcAlphaSat = 11,
    // Source factor only: sets both factors at once.
    BothSrcAlpha = 12,
    BothInvSrcAlpha = 13,
};

enum class BlendOp : uint32_t
{
    Add = 1,
    Subtract = 2,
    RevSubtract = 3,
    Min = 4,
    Max = 5,
};

// Which triangles are dropped, by their winding as seen on the screen
// (y pointing down).
enum class Cull : uint32_t
{
    None = 1,
    CW = 2,
    CCW = 3,
};

enum class Cmp : uint32_t
{
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class FogMode : uint32_t
{
    None = 0,
    Exp = 1,
    Exp2 = 2,
    Linear = 3,
};

enum class MaterialSource : uint32_t
{
    Material = 0,
    Colour1 = 1,
    Colour2 = 2,
};

namespace ColourWrite
{
constexpr uint32_t Red = 0x1;
constexpr uint32_t Green = 0x2;
constexpr uint32_t Blue = 0x4;
constexpr uint32_t Alpha = 0x8;
constexpr uint32_t All = 0xF;
} // namespace ColourWrite

} // namespace Gfx
