/*
 * Turns a pipeline configuration into GLSL 3.30 text and builds a linked GL program from it. Build
 * drives the work: each source function writes the configuration as constants ahead of a fixed
 * shader body, both texts are compiled and linked, and the uniform locations are then handed back
 * to the caller. Values such as matrices, viewport, texture factor and alpha reference stay
 * uniforms, so changing them needs no new program. Equality and hashing work on the raw bytes of a
 * configuration, which lets it serve as a map key. Generating text touches no GL state, but
 * building needs a current context.
 */
#include "platform/gfx/gl/gl_program.h"

#include <cstdio>
#include <cstring>

namespace Gfx::GlProgram
{

namespace
{

// The configuration arrives as constants (c...) declared ahead of these
// bodies; the compiler then folds the cascade down to what the
// configuration runs.
const char* const kVertexBody = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec4 aTexCoord0;
layout(location = 4) in vec4 aTexCoord1;
layout(location = 5) in vec4 aTexCoord2;
layout(location = 6) in vec4 aTexCoord3;

// Row-vector matrices uploaded as they are: in GLSL terms they arrive
// transposed, so M * v computes the row-vector product v * M.
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uViewport;
uniform vec2 uDepthRange;
uniform mat4 uTexMatrix[3];

out vec4 vDiffuse;
flat out vec4 vDiffuseFlat;
out vec4 vSpecular;
flat out vec4 vSpecularFlat;
out vec4 vTexCoord0;
out vec4 vTexCoord1;
out vec4 vTexCoord2;

vec4 TexCoordSet(int set)
{
    if (set < 0)
        return vec4(0.0, 0.0, 1.0, 0.0);
    vec4 c = set == 0 ? aTexCoord0 : set == 1 ? aTexCoord1 : set == 2 ? aTexCoord2 : aTexCoord3;
    // The first missing component is 1, the others 0: a pair (u, v) meets
    // the texture matrix as (u, v, 1, 0), so its translation sits in row 2.
    int n = cTexCoordSize[set];
    if (n == 1)
        return vec4(c.x, 1.0, 0.0, 0.0);
    if (n == 2)
        return vec4(c.xy, 1.0, 0.0);
    if (n == 3)
        return vec4(c.xyz, 1.0);
    return c;
}

vec4 StageCoord(int stage)
{
    vec4 c = TexCoordSet(cTexCoordSet[stage]);
    return cTexTransform[stage] != 0 ? uTexMatrix[stage] * c : c;
}

void main()
{
    if (cTransformed)
    {
        // Pixels from the top left of the target, depth as it is, 1/w.
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = vec2((aPosition.x - uViewport.x) / uViewport.z * 2.0 - 1.0,
                        1.0 - (aPosition.y - uViewport.y) / uViewport.w * 2.0);
        float span = uDepthRange.y - uDepthRange.x;
        float z = span > 0.0 ? (aPosition.z - uDepthRange.x) / span * 2.0 - 1.0 : -1.0;
        gl_Position = vec4(ndc * w, z * w, w);
    }
    else
    {
        vec4 p = uProjection * (uView * (uWorld * vec4(aPosition.xyz, 1.0)));
        // Clip depth runs from 0 to w in the stored projections, -w to w in GL.
        gl_Position = vec4(p.xy, 2.0 * p.z - p.w, p.w);
    }
    // Colours are stored as the bytes blue, green, red, alpha.
    vDiffuse = aDiffuse.zyxw;
    vDiffuseFlat = vDiffuse;
    vSpecular = aSpecular.zyxw;
    vSpecularFlat = vSpecular;
    vTexCoord0 = StageCoord(0);
    vTexCoord1 = StageCoord(1);
    vTexCoord2 = StageCoord(2);
}
)";

// RunStage calls pass state along through their inout parameters. A bump stage sets an offset and
// a luminance that the next stage uses up and resets, and operation 17 makes the next stage
// multiply its texel into current before reading its arguments, so the stages must run in
// ascending order. In an argument code the low four bits pick the source, 32 spreads alpha and 16
// then complements: 50 is 32 + 16 + 2, giving 1 - texel.a in every channel. The alpha test
// compares on a 0 to 255 scale, so alpha 0.5 becomes 128 and uAlphaRef must use that scale too.
const char* const kFragmentBody = R"(
in vec4 vDiffuse;
flat in vec4 vDiffuseFlat;
in vec4 vSpecular;
flat in vec4 vSpecularFlat;
in vec4 vTexCoord0;
in vec4 vTexCoord1;
in vec4 vTexCoord2;

uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform vec4 uBumpMatrix[3];
uniform vec2 uBumpLuminance[3];
uniform vec4 uTextureFactor;
uniform float uAlphaRef;

out vec4 oColour;

vec4 Sample(int stage, vec2 offset)
{
    vec4 c = stage == 0 ? vTexCoord0 : stage == 1 ? vTexCoord1 : vTexCoord2;
    vec2 uv = c.xy;
    int d = cProjectDivisor[stage];
    if (d >= 0 && c[d] != 0.0)
        uv /= c[d];
    uv += offset;
    // Mirror once: the sampler clamps to the edge, the magnitude mirrors.
    if (cMirrorOnce[stage].x)
        uv.x = abs(uv.x);
    if (cMirrorOnce[stage].y)
        uv.y = abs(uv.y);
    if (stage == 0)
        return texture(uTexture0, uv);
    if (stage == 1)
        return texture(uTexture1, uv);
    return texture(uTexture2, uv);
}

vec4 Arg(int code, vec4 current, vec4 diffuse, vec4 specular, vec4 texel, vec4 temp)
{
    int source = code & 15;
    vec4 v = source == 0 ? diffuse
           : source == 1 ? current
           : source == 2 ? texel
           : source == 3 ? uTextureFactor
           : source == 4 ? specular
                         : temp;
    if ((code & 32) != 0)
        v = vec4(v.a);
    if ((code & 16) != 0)
        v = vec4(1.0) - v;
    return v;
}

vec4 Combine(int op, vec4 a0, vec4 a1, vec4 a2, vec4 diffuse, vec4 texel, vec4 current)
{
    switch (op)
    {
    case 2: return a1;
    case 3: return a2;
    case 4: return a1 * a2;
    case 5: return 2.0 * a1 * a2;
    case 6: return 4.0 * a1 * a2;
    case 7: return a1 + a2;
    case 8: return a1 + a2 - 0.5;
    case 9: return 2.0 * (a1 + a2 - 0.5);
    case 10: return a1 - a2;
    case 11: return a1 + a2 - a1 * a2;
    case 12: return mix(a2, a1, diffuse.a);
    case 13: return mix(a2, a1, texel.a);
    case 14: return mix(a2, a1, uTextureFactor.a);
    case 15: return a1 + a2 * (1.0 - texel.a);
    case 16: return mix(a2, a1, current.a);
    case 17: return a1;
    case 18: return a1 + a1.a * a2;
    case 19: return a1 * a2 + a1.a;
    case 20: return (1.0 - a1.a) * a2 + a1;
    case 21: return (1.0 - a1) * a2 + a1.a;
    case 24: return vec4(clamp(dot(a1.rgb * 2.0 - 1.0, a2.rgb * 2.0 - 1.0), 0.0, 1.0));
    case 25: return a0 + a1 * a2;
    case 26: return a0 * a1 + (1.0 - a0) * a2;
    }
    return current;
}

bool AlphaPasses(int func, float a, float ref)
{
    switch (func)
    {
    case 1: return false;
    case 2: return a < ref;
    case 3: return a == ref;
    case 4: return a <= ref;
    case 5: return a > ref;
    case 6: return a != ref;
    case 7: return a >= ref;
    }
    return true;
}

// One stage of the cascade; `s` is a literal in every call, so after
// inlining the stage's configuration folds to constants.
void RunStage(int s, vec4 diffuse, vec4 specular, inout vec4 current, inout vec4 temp,
              inout vec2 bump, inout float luminance, inout bool premodulate)
{
    // A stage without a texture samples a white one.
    vec4 texel = Sample(s, bump);
    texel.rgb = clamp(texel.rgb * luminance, 0.0, 1.0);
    bump = vec2(0.0);
    luminance = 1.0;
    if (premodulate)
        current *= texel;
    premodulate = false;
    ivec4 co = cColourOp[s];
    ivec4 ao = cAlphaOp[s];
    if (co.x == 22 || co.x == 23)
    {
        // Bump mapping: this stage's texel, read as signed (du, dv),
        // moves the next stage's coordinates; the colour passes on.
        vec2 d = texel.rg * 2.0 - 1.0;
        vec4 m = uBumpMatrix[s];
        bump = vec2(m.x * d.x + m.z * d.y, m.y * d.x + m.w * d.y);
        if (co.x == 23)
            luminance = clamp(texel.b * uBumpLuminance[s].x + uBumpLuminance[s].y, 0.0, 1.0);
        return;
    }
    vec4 colour = Combine(co.x, Arg(co.w, current, diffuse, specular, texel, temp),
                          Arg(co.y, current, diffuse, specular, texel, temp),
                          Arg(co.z, current, diffuse, specular, texel, temp), diffuse, texel,
                          current);
    float alpha = current.a;
    if (co.x == 24)
        alpha = colour.a;
    else if (ao.x != 1)
        alpha = Combine(ao.x, Arg(ao.w, current, diffuse, specular, texel, temp),
                        Arg(ao.y, current, diffuse, specular, texel, temp),
                        Arg(ao.z, current, diffuse, specular, texel, temp), diffuse, texel,
                        current).a;
    vec4 result = clamp(vec4(colour.rgb, alpha), 0.0, 1.0);
    premodulate = co.x == 17;
    if (cResultTemp[s] != 0)
        temp = result;
    else
        current = result;
}

void main()
{
    vec4 diffuse = cFlat ? vDiffuseFlat : vDiffuse;
    vec4 specular = cFlat ? vSpecularFlat : vSpecular;
    vec4 current = diffuse;
    vec4 temp = vec4(0.0);
    vec2 bump = vec2(0.0);
    float luminance = 1.0;
    bool premodulate = false;
    RUN_STAGES
    if (cAlphaTest)
    {
        float a = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);
        if (!AlphaPasses(cAlphaFunc, a, uAlphaRef))
            discard;
    }
    oColour = current;
}
)";

// "int[3](a, b, c)" and the like.
template <typename F>
std::string ArrayOf(const char* type, int count, F item)
{
    // The count written here has to match both the number of items and the size in the
    // declaration, since GLSL rejects an array initialiser of another size. The declarations spell
    // out 3, so a change of kStages means changing them and the shader bodies as well.
    std::string s = std::string(type) + "[" + std::to_string(count) + "](";
    for (int i = 0; i < count; ++i)
        s += (i ? ", " : "") + item(i);
    return s + ")";
}

// Taking an int widens the int8_t fields first, so they come out as decimal digits, with -1 as
// "-1", and not as characters.
std::string Int(int v)
{
    return std::to_string(v);
}

// GLSL does not convert an integer to bool in an initialiser, so the words are needed where 0 or 1
// would fail to compile.
std::string Bool(int v)
{
    return v ? "true" : "false";
}

// Reads exactly four values. For a stage they are the operation, then arguments 1, 2 and 0 in that
// order: RunStage takes the operation from x, a1 from y, a2 from z and a0 from w.
std::string IVec4(const int8_t* v)
{
    return "ivec4(" + Int(v[0]) + ", " + Int(v[1]) + ", " + Int(v[2]) + ", " + Int(v[3]) + ")";
}

// Serves shaders and programs alike, because the two pairs of GL query functions have the same
// signatures. A null log means the caller does not want the text. It appends, so whatever the
// string already held is kept.
void AppendInfoLog(GLuint object, PFNGLGETSHADERIVPROC getInteger, PFNGLGETSHADERINFOLOGPROC getLog,
                   std::string* log)
{
    if (!log)
        return;
    GLint length = 0;
    getInteger(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating null, so a buffer of this size takes the
    // whole message.
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, text.data());
    *log += text;
}

// Returns a shader the caller must delete, or 0 after adding the compiler's message to the log and
// deleting the failed object.
GLuint Compile(GLenum type, const std::string& source, std::string* log)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // With no length array GL reads up to the terminating null, and it copies the text during the
    // call, so the source may go away afterwards.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starting from false means that a query which writes nothing, as when no shader could be
    // created, counts as a failure.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        AppendInfoLog(shader, glGetShaderiv, glGetShaderInfoLog, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Compares every byte, including fields the generated shaders end up not using, such as those of
// stages past stageCount. Two configurations that differ only there count as different and would
// get a program each, so whoever fills one in should leave unused fields at a fixed value. The
// hash covers the same bytes, so equal configurations hash alike.
bool operator==(const ProgramConfig& a, const ProgramConfig& b)
{
    return std::memcmp(&a, &b, sizeof(ProgramConfig)) == 0;
}

size_t ProgramConfigHash::operator()(const ProgramConfig& config) const
{
    // FNV-1a over the bytes; the configuration has no padding.
    static_assert(sizeof(ProgramConfig) == 9 + kStages * sizeof(StageConfig));
    const auto* p = reinterpret_cast<const unsigned char*>(&config);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(ProgramConfig); ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
}

// The body it completes has two position paths. Transformed vertices go from pixels to -1..1 and
// are multiplied by w, which GL's later division undoes: in a viewport at 0 and 640 wide, x = 320
// gives 0, and x = 640 gives 1. Keeping w = 1 / aPosition.w preserves perspective-correct
// interpolation. Other vertices pass through the three matrices, and depth is remapped as 2z - w,
// so z = 0 lands on -w and z = w stays at w.
std::string VertexSource(const ProgramConfig& c)
{
    // The version directive has to come before any declaration, so it opens the text and the
    // constants follow it.
    std::string s = "#version 330 core\n";
    s += "const bool cTransformed = " + Bool(c.transformed) + ";\n";
    s += "const int cTexCoordSize[4] = " +
         ArrayOf("int", 4, [&](int i) { return Int(c.texCoordSize[i]); }) + ";\n";
    // A negative set reads no attribute and yields (0, 0, 1, 0). Other values also index
    // cTexCoordSize, so they must lie in 0 to 3.
    s += "const int cTexCoordSet[3] = " +
         ArrayOf("int", kStages, [&](int i) { return Int(c.stages[i].texCoordSet); }) + ";\n";
    s += "const int cTexTransform[3] = " +
         ArrayOf("int", kStages, [&](int i) { return Int(c.stages[i].transform); }) + ";\n";
    return s + kVertexBody;
}

std::string FragmentSource(const ProgramConfig& c)
{
    std::string s = "#version 330 core\n";
    s += "const int cStageCount = " + Int(c.stageCount) + ";\n";
    s += "const ivec4 cColourOp[3] = " +
         ArrayOf("ivec4", kStages, [&](int i) { return IVec4(c.stages[i].colour); }) + ";\n";
    s += "const ivec4 cAlphaOp[3] = " +
         ArrayOf("ivec4", kStages, [&](int i) { return IVec4(c.stages[i].alpha); }) + ";\n";
    // A stage that writes temp leaves current as it was. The final colour is taken from current,
    // so a result in temp shows only if a later stage reads it.
    s += "const int cResultTemp[3] = " +
         ArrayOf("int", kStages, [&](int i) { return Int(c.stages[i].resultTemp); }) + ";\n";
    // Index of the coordinate component to divide by, or negative for no division. With 2, the
    // coordinates (2, 4, 2, 1) sample at (1, 2); a component of zero skips the division.
    s += "const int cProjectDivisor[3] = " +
         ArrayOf("int", kStages, [&](int i) { return Int(c.stages[i].projectDivisor); }) + ";\n";
    s += "const bvec2 cMirrorOnce[3] = " +
         ArrayOf("bvec2", kStages,
                 [&](int i) {
                     return "bvec2(" + Bool(c.stages[i].mirrorOnceU) + ", " +
                            Bool(c.stages[i].mirrorOnceV) + ")";
                 }) +
         ";\n";
    s += "const bool cFlat = " + Bool(c.flat) + ";\n";
    s += "const bool cAlphaTest = " + Bool(c.alphaTest) + ";\n";
    s += "const int cAlphaFunc = " + Int(c.alphaFunc) + ";\n";
    // The stages that run, one call each with its number written out.
    s += "#define RUN_STAGES";
    // For a stageCount of 2 the macro becomes RunStage(0, ...); RunStage(1, ...); inside main, so
    // the argument names must match main's local variables. The second bound keeps the index
    // within the three-element arrays. With no stages the macro is empty and the diffuse colour
    // comes out unchanged, still subject to the alpha test.
    for (int i = 0; i < c.stageCount && i < kStages; ++i)
        s += " RunStage(" + Int(i) +
             ", diffuse, specular, current, temp, bump, luminance, premodulate);";
    // The newline ends the macro definition; without it the first line of the body would become
    // part of the macro.
    return s + "\n" + kFragmentBody;
}

// Returns a program the caller owns, or 0 on failure, in which case the uniform locations are left
// untouched. They are written without a null check on success, while the log may be null.
GLuint Build(const ProgramConfig& config, Uniforms* u, std::string* log)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(config), log);
    // The fragment shader is tried only once the vertex shader has compiled, so testing fs alone
    // covers both failures.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FragmentSource(config), log) : 0;
    if (!fs)
    {
        if (vs)
            glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program, so no later clean-up is needed on either path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        AppendInfoLog(program, glGetProgramiv, glGetProgramInfoLog, log);
        glDeleteProgram(program);
        return 0;
    }
    // A uniform the compiler has dropped, such as the matrices in a transformed configuration,
    // gives -1. GL silently ignores uploads to that location, so callers need not check which
    // uniforms a configuration kept.
    auto loc = [program](const char* name)
    {
        return glGetUniformLocation(program, name);
    };
    u->world = loc("uWorld");
    u->view = loc("uView");
    u->projection = loc("uProjection");
    u->viewport = loc("uViewport");
    u->depthRange = loc("uDepthRange");
    u->texMatrix = loc("uTexMatrix");
    u->bumpMatrix = loc("uBumpMatrix");
    u->bumpLuminance = loc("uBumpLuminance");
    u->textureFactor = loc("uTextureFactor");
    u->alphaRef = loc("uAlphaRef");

    // glUniform1i acts on the program in use, so this one is bound briefly and the earlier binding
    // put back, sparing the caller a hidden state change. The sampler units are stored in the
    // program and need setting only once: stage n reads texture unit n.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(loc("uTexture0"), 0);
    glUniform1i(loc("uTexture1"), 1);
    glUniform1i(loc("uTexture2"), 2);
    // The program that was in use may have been deleted in the meantime.
    glUseProgram(
        previous && glIsProgram(static_cast<GLuint>(previous)) ? static_cast<GLuint>(previous) : 0);
    return program;
}

} // namespace Gfx::GlProgram
