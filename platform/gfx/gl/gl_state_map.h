#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/gl_program.h"

// Translation of stored state values into GL terms. Documents carry these
// values as plain numbers, so anything unknown maps to the state's default
// instead of reaching GL as an invalid enum.
namespace Gfx::GlMap
{

struct BlendFactors
{
    GLenum source = GL_ONE;
    GLenum dest = GL_ZERO;
};

PLATFORM_API BlendFactors Blend(uint32_t source, uint32_t dest);
PLATFORM_API GLenum BlendEquation(uint32_t op);
// Depth test function; unknown values test less-or-equal.
PLATFORM_API GLenum DepthFunc(uint32_t cmp);
// Alpha test function as the shader evaluates it (1 to 8; unknown: 8, always).
PLATFORM_API int AlphaFunc(uint32_t cmp);
// Which GL face to cull, with GL's front faces wound counter-clockwise as
// seen on the screen (the image is not mirrored, only the y axis of the
// numbers turned); 0 for no culling.
PLATFORM_API GLenum CullFace(uint32_t cull);
PLATFORM_API GLenum PolygonMode(uint32_t fill);
PLATFORM_API GLenum MagFilter(uint32_t filter);
PLATFORM_API GLenum MinFilter(uint32_t minFilter, uint32_t mipFilter);
// Mirror once clamps here; the program mirrors the coordinate first.
PLATFORM_API GLenum Address(uint32_t address);

// Uniforms of one stage of the texture cascade, cleaned of values the
// shader does not know.
struct StageProgram
{
    int colour[4] = {}; // operation, argument 1, argument 2, argument 0
    int alpha[4] = {};
    int resultTemp = 0;
    // Texture coordinates: the set the stage reads (-1: none), whether the
    // texture transform applies, and which transformed component divides
    // the others (-1: none).
    int texCoordSet = -1;
    int transform = 0;
    int projectDivisor = -1;
    float bump[4] = {};      // 00, 01, 10, 11
    float luminance[2] = {}; // scale, offset
};

PLATFORM_API StageProgram Stage(const DeviceState& state, uint32_t stage,
                                const VertexLayout& layout);
// Stages before the first disabled one (0 to 3).
PLATFORM_API int ActiveStages(const DeviceState& state);

// The program configuration the states ask for with vertices of `layout`.
PLATFORM_API GlProgram::ProgramConfig Program(const DeviceState& state, const VertexLayout& layout);

// A state that holds the bits of a float (bump matrix, level-of-detail
// bias); 0 for bits that are no finite number.
PLATFORM_API float FloatState(uint32_t bits);

// A 0xAARRGGBB value as r, g, b, a in 0 to 1.
PLATFORM_API void ColourToFloats(uint32_t argb, float out[4]);

} // namespace Gfx::GlMap
