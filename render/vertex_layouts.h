#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/math/colour.h"
#include "foundation/math/vector.h"
#include "platform/gfx/fvf.h"

namespace Flarion
{

// The vertex layouts of the rendering layer. Their sizes are part of the
// format: the draw queue and the sprite functions take them as strides.

// Position, colour, one texture coordinate pair: 24 bytes.
struct VertexPCT
{
    Vector3 position;
    Colour colour;
    Vector2 uv;

    static constexpr uint32_t GetFlags()
    {
        return Gfx::Fvf::Xyz | Gfx::Fvf::Diffuse | Gfx::Fvf::Tex1;
    }
};

// Position, colour, two texture coordinate pairs (the second feeds the
// second pass of a two-texture material): 32 bytes.
struct VertexPCT2
{
    Vector3 position;
    Colour colour;
    Vector2 uv[2];

    static constexpr uint32_t GetFlags()
    {
        return Gfx::Fvf::Xyz | Gfx::Fvf::Diffuse | Gfx::Fvf::Tex2;
    }
};

// A vertex already on the screen: x, y in pixels from the top left, depth
// z, reciprocal w, colour and one texture coordinate pair: 28 bytes.
struct VertexScreen
{
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    Colour colour;
    float u = 0;
    float v = 0;

    static constexpr uint32_t GetFlags()
    {
        return Gfx::Fvf::XyzRhw | Gfx::Fvf::Diffuse | Gfx::Fvf::Tex1;
    }
};

static_assert(sizeof(VertexPCT) == 24 && std::is_standard_layout_v<VertexPCT>);
static_assert(sizeof(VertexPCT2) == 32 && std::is_standard_layout_v<VertexPCT2>);
static_assert(sizeof(VertexScreen) == 28 && std::is_standard_layout_v<VertexScreen>);
static_assert(VertexPCT::GetFlags() == 0x142 && VertexPCT2::GetFlags() == 0x242 &&
              VertexScreen::GetFlags() == 0x144);

} // namespace Flarion
