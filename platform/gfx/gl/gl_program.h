#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/export.h"

// The shader programs of the GL device. One program is made for each
// configuration of the pipeline the stored states ask for (which texture
// stages run which operations on which arguments, where their coordinates
// come from, the alpha test, flat shading, screen-space vertices): the
// configuration is compiled in as constants, so the common material states
// run short shaders. What changes from draw to draw without changing the
// shape of the pipeline (matrices, the texture factor, the alpha reference,
// bump matrices) stays in uniforms. Fixed attribute locations match the
// vertex layout binding.
namespace Gfx::GlProgram
{

enum Attribute : GLuint
{
    kPosition = 0,
    kDiffuse = 1,
    kSpecular = 2,
    kTexCoord0 = 3,
    kTexCoordSets = 4,
};

constexpr int kStages = 3;

// One texture stage. Stages past the configuration's stage count are all
// zero, so configurations that differ only there are the same.
struct StageConfig
{
    // Operation, argument 1, argument 2, argument 0 (Gfx::TextureOp and
    // TextureArg codes).
    int8_t colour[4];
    int8_t alpha[4];
    // The result goes to the temporary register instead of the current one.
    int8_t resultTemp;
    // The coordinate set read (-1: none), whether the texture transform
    // applies, and which transformed component divides (-1: none).
    int8_t texCoordSet;
    int8_t transform;
    int8_t projectDivisor;
    // Mirror once on u and v: the coordinate's magnitude, clamped.
    int8_t mirrorOnceU;
    int8_t mirrorOnceV;
};

struct PLATFORM_API ProgramConfig
{
    int8_t transformed;
    int8_t flat;
    int8_t alphaTest;
    // 1 to 8, as the compare functions (0 without the test).
    int8_t alphaFunc;
    int8_t stageCount;
    // Floats of each coordinate set a stage reads (0 for the others).
    int8_t texCoordSize[4];
    StageConfig stages[kStages];

    friend bool operator==(const ProgramConfig& a, const ProgramConfig& b);
};

struct PLATFORM_API ProgramConfigHash
{
    size_t operator()(const ProgramConfig& config) const;
};

struct Uniforms
{
    GLint world = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint viewport = -1;
    GLint depthRange = -1;
    GLint texMatrix = -1;
    GLint bumpMatrix = -1;
    GLint bumpLuminance = -1;
    GLint textureFactor = -1;
    GLint alphaRef = -1;
};

// Compiles and links the program of a configuration and binds its samplers
// to units 0 to 2; 0 on failure, with the compiler's words in `log`.
PLATFORM_API GLuint Build(const ProgramConfig& config, Uniforms* uniforms, std::string* log);

// The source text of the configuration's two shaders, for tests and for
// reading what the device compiles.
PLATFORM_API std::string VertexSource(const ProgramConfig& config);
PLATFORM_API std::string FragmentSource(const ProgramConfig& config);

} // namespace Gfx::GlProgram
