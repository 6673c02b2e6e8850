#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <string>

// The one shader program of the GL device: it transforms vertices (model
// space or already on the screen), runs the texture-stage cascade and the
// alpha test. Fixed attribute locations match the vertex layout binding.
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

struct Uniforms
{
    GLint world = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint transformed = -1;
    GLint viewport = -1;
    GLint depthRange = -1;
    GLint texMatrix = -1;
    GLint texCoordSet = -1;
    GLint texCoordSize = -1;
    GLint texTransform = -1;
    GLint stageCount = -1;
    GLint colourOp = -1;
    GLint alphaOp = -1;
    GLint resultTemp = -1;
    GLint projectDivisor = -1;
    GLint bumpMatrix = -1;
    GLint bumpLuminance = -1;
    GLint textureFactor = -1;
    GLint flat = -1;
    GLint alphaTest = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
};

// Compiles and links the program and binds its samplers to units 0 to 2;
// 0 on failure, with the compiler's words in `log`.
GLuint Build(Uniforms* uniforms, std::string* log);

} // namespace Gfx::GlProgram
