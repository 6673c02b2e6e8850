/*
 * Stored state numbers become GL enums here, and the texture stage states become the configuration
 * a shader program is built from. Program counts the active stages with ActiveStages and runs
 * Stage on those, which cleans operations and arguments through ColourOp, AlphaOp and CleanArg.
 * ActiveStages and Stage share ColourOp, so both see the same operation after an unknown number is
 * replaced. The functions keep no state of their own: the result depends only on the arguments.
 */
#include "platform/gfx/gl/gl_state_map.h"

#include <cmath>
#include <cstring>

namespace Gfx::GlMap
{

namespace
{

// The caller picks the fallback because the two sides differ: GL_ONE for the source and GL_ZERO
// for the destination, which together replace the target's colour.
GLenum Factor(uint32_t v, GLenum fallback)
{
    switch (static_cast<Gfx::Blend>(v))
    {
    case Gfx::Blend::Zero:
        return GL_ZERO;
    case Gfx::Blend::One:
        return GL_ONE;
    case Gfx::Blend::SrcColour:
        return GL_SRC_COLOR;
    case Gfx::Blend::InvSrcColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case Gfx::Blend::SrcAlpha:
        return GL_SRC_ALPHA;
    case Gfx::Blend::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case Gfx::Blend::DestAlpha:
        return GL_DST_ALPHA;
    case Gfx::Blend::InvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case Gfx::Blend::DestColour:
        return GL_DST_COLOR;
    case Gfx::Blend::InvDestColour:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return fallback;
    }
}

// A range test, so it relies on the order of the enum: what lies between Disable and Lerp counts
// as known.
bool KnownOp(uint32_t op)
{
    return op >= static_cast<uint32_t>(TextureOp::Disable) &&
           op <= static_cast<uint32_t>(TextureOp::Lerp);
}

// Only the source is replaced when unknown; the complement and alpha-replicate bits survive, so an
// unknown source with Complement reads the complement of the fallback. Other bits are dropped.
int CleanArg(uint32_t arg, uint32_t fallback)
{
    const uint32_t source = arg & TextureArg::SelectMask;
    const uint32_t modifiers = arg & (TextureArg::Complement | TextureArg::AlphaReplicate);
    return static_cast<int>((source <= TextureArg::Temp ? source : fallback) | modifiers);
}

// An unknown operation modulates in stage 0 and disables any later stage, which ends the cascade
// there.
uint32_t ColourOp(const DeviceState& state, uint32_t stage)
{
    const uint32_t op = state.Get(stage, StageState::ColourOp);
    if (KnownOp(op))
        return op;
    return static_cast<uint32_t>(stage == 0 ? TextureOp::Modulate : TextureOp::Disable);
}

// The colour-only range is tested first because KnownOp would accept those codes as well. They
// become SelectArg1, so the stage passes on its first alpha argument.
uint32_t AlphaOp(const DeviceState& state, uint32_t stage)
{
    const uint32_t op = state.Get(stage, StageState::AlphaOp);
    // The operations that mix a colour with an alpha, and bump mapping,
    // exist for colours only.
    if (op >= static_cast<uint32_t>(TextureOp::ModulateAlphaAddColour) &&
        op <= static_cast<uint32_t>(TextureOp::BumpEnvMapLuminance))
        return static_cast<uint32_t>(TextureOp::SelectArg1);
    if (KnownOp(op))
        return op;
    return static_cast<uint32_t>(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable);
}

} // namespace

// The two Both modes set source and destination together and ignore `dest`. SrcAlphaSat is taken
// for the source only; as a destination it falls back to GL_ZERO.
BlendFactors Blend(uint32_t source, uint32_t dest)
{
    if (source == static_cast<uint32_t>(Gfx::Blend::BothSrcAlpha))
        return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    if (source == static_cast<uint32_t>(Gfx::Blend::BothInvSrcAlpha))
        return {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    BlendFactors f;
    f.source = source == static_cast<uint32_t>(Gfx::Blend::SrcAlphaSat) ? GL_SRC_ALPHA_SATURATE
                                                                        : Factor(source, GL_ONE);
    f.dest = Factor(dest, GL_ZERO);
    return f;
}

GLenum BlendEquation(uint32_t op)
{
    switch (static_cast<Gfx::BlendOp>(op))
    {
    case Gfx::BlendOp::Subtract:
        return GL_FUNC_SUBTRACT;
    case Gfx::BlendOp::RevSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case Gfx::BlendOp::Min:
        return GL_MIN;
    case Gfx::BlendOp::Max:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum DepthFunc(uint32_t cmp)
{
    // Ordered by the compare codes, which start at 1: code 4 reads entry 3, GL_LEQUAL, while 0 and
    // 9 are out of range and get the same default.
    static constexpr GLenum kFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return cmp >= 1 && cmp <= 8 ? kFuncs[cmp - 1] : GL_LEQUAL;
}

// Keeps the code itself instead of a GL enum, since the shader does this test: 5 stays 5, and 0 or
// 9 becomes 8.
int AlphaFunc(uint32_t cmp)
{
    return cmp >= 1 && cmp <= 8 ? static_cast<int>(cmp) : 8;
}

// Values other than None and CW cull GL_FRONT, so an unknown number still culls.
GLenum CullFace(uint32_t cull)
{
    switch (static_cast<Cull>(cull))
    {
    case Cull::None:
        return 0;
    case Cull::CW:
        return GL_BACK;
    default:
        return GL_FRONT;
    }
}

GLenum PolygonMode(uint32_t fill)
{
    switch (static_cast<FillMode>(fill))
    {
    case FillMode::Point:
        return GL_POINT;
    case FillMode::Wireframe:
        return GL_LINE;
    default:
        return GL_FILL;
    }
}

// GL magnifies with nearest or linear only, so the anisotropic and cubic filters become linear.
GLenum MagFilter(uint32_t filter)
{
    switch (static_cast<TextureFilter>(filter))
    {
    case TextureFilter::Linear:
    case TextureFilter::Anisotropic:
    case TextureFilter::FlatCubic:
    case TextureFilter::GaussianCubic:
        return GL_LINEAR;
    default:
        return GL_NEAREST;
    }
}

// MagFilter decides what counts as linear within a level, so both filters group the modes alike.
// The mip filter then picks between levels: Anisotropic with mip Point gives
// GL_LINEAR_MIPMAP_NEAREST. A mip filter not listed turns mipmaps off.
GLenum MinFilter(uint32_t minFilter, uint32_t mipFilter)
{
    const bool linear = MagFilter(minFilter) == GL_LINEAR;
    switch (static_cast<TextureFilter>(mipFilter))
    {
    case TextureFilter::Point:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Linear:
    case TextureFilter::Anisotropic:
    case TextureFilter::FlatCubic:
    case TextureFilter::GaussianCubic:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLenum Address(uint32_t address)
{
    switch (static_cast<TextureAddress>(address))
    {
    case TextureAddress::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureAddress::MirrorOnce:
    case TextureAddress::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// The arrays follow the order of StageConfig, so Program can copy them index by index. An unknown
// first argument falls back to the texture, the other two to the current value.
StageProgram Stage(const DeviceState& state, uint32_t stage, const VertexLayout& layout)
{
    StageProgram p;
    p.colour[0] = static_cast<int>(ColourOp(state, stage));
    p.colour[1] = CleanArg(state.Get(stage, StageState::ColourArg1), TextureArg::Texture);
    p.colour[2] = CleanArg(state.Get(stage, StageState::ColourArg2), TextureArg::Current);
    p.colour[3] = CleanArg(state.Get(stage, StageState::ColourArg0), TextureArg::Current);
    p.alpha[0] = static_cast<int>(AlphaOp(state, stage));
    p.alpha[1] = CleanArg(state.Get(stage, StageState::AlphaArg1), TextureArg::Texture);
    p.alpha[2] = CleanArg(state.Get(stage, StageState::AlphaArg2), TextureArg::Current);
    p.alpha[3] = CleanArg(state.Get(stage, StageState::AlphaArg0), TextureArg::Current);
    p.resultTemp =
        (state.Get(stage, StageState::ResultArg) & TextureArg::SelectMask) == TextureArg::Temp;

    // The high bits would ask for generated coordinates, which this layer
    // does not make: the set number alone counts.
    const uint32_t set = state.Get(stage, StageState::TexCoordIndex) & 0xFFFF;
    // The set must exist in the vertices and stay below 4, because Program uses it as an index
    // into texCoordSize. An index state of 0x10001 reads set 1.
    p.texCoordSet = set < layout.texCoordSets && set < 4 ? static_cast<int>(set) : -1;
    const uint32_t flags = state.Get(stage, StageState::TextureTransformFlags);
    const uint32_t count = flags & 0xFF;
    p.transform = count >= 1 && count <= 4 ? 1 : 0;
    // The last transformed component divides: a count of 3 with Projected gives 2, a count of 4
    // gives 3. Without a valid count there is no transform, and the Projected flag has no effect.
    p.projectDivisor =
        p.transform && (flags & TextureTransform::Projected) ? static_cast<int>(count) - 1 : -1;

    // Program does not copy these values into the configuration, so changing them never asks for
    // another program.
    p.bump[0] = FloatState(state.Get(stage, StageState::BumpEnvMat00));
    p.bump[1] = FloatState(state.Get(stage, StageState::BumpEnvMat01));
    p.bump[2] = FloatState(state.Get(stage, StageState::BumpEnvMat10));
    p.bump[3] = FloatState(state.Get(stage, StageState::BumpEnvMat11));
    p.luminance[0] = FloatState(state.Get(stage, StageState::BumpEnvLScale));
    p.luminance[1] = FloatState(state.Get(stage, StageState::BumpEnvLOffset));
    return p;
}

// Stops at the first disabled stage even when later ones are set: modulate, disable, modulate
// gives 1.
int ActiveStages(const DeviceState& state)
{
    for (uint32_t s = 0; s < kMaxTextureStages; ++s)
        if (ColourOp(state, s) == static_cast<uint32_t>(TextureOp::Disable))
            return static_cast<int>(s);
    return static_cast<int>(kMaxTextureStages);
}

GlProgram::ProgramConfig Program(const DeviceState& state, const VertexLayout& layout)
{
    // Zeroing the whole configuration gives the fields that are not set below a fixed value, so
    // equal requests compare equal.
    GlProgram::ProgramConfig c{};
    c.transformed = layout.transformed ? 1 : 0;
    c.flat = state.Get(RenderState::ShadeMode) == static_cast<uint32_t>(ShadeMode::Flat);
    c.alphaTest = state.Get(RenderState::AlphaTestEnable) != 0;
    // Stays 0 while the test is off, so a changed compare function does not lead to a second,
    // identical program.
    c.alphaFunc =
        c.alphaTest ? static_cast<int8_t>(AlphaFunc(state.Get(RenderState::AlphaFunc))) : int8_t{0};
    c.stageCount = static_cast<int8_t>(ActiveStages(state));
    const auto mirrorOnce = static_cast<uint32_t>(TextureAddress::MirrorOnce);
    for (int i = 0; i < GlProgram::kStages; ++i)
    {
        GlProgram::StageConfig& stage = c.stages[i];
        // In these two fields 0 means a real set or component, so none is -1. Stages past the
        // count keep these values and zeros elsewhere, whatever their states hold.
        stage.texCoordSet = -1;
        stage.projectDivisor = -1;
        if (i >= c.stageCount)
            continue;
        const auto s = static_cast<uint32_t>(i);
        const StageProgram p = Stage(state, s, layout);
        for (int k = 0; k < 4; ++k)
        {
            stage.colour[k] = static_cast<int8_t>(p.colour[k]);
            stage.alpha[k] = static_cast<int8_t>(p.alpha[k]);
        }
        stage.resultTemp = static_cast<int8_t>(p.resultTemp);
        stage.texCoordSet = static_cast<int8_t>(p.texCoordSet);
        stage.transform = static_cast<int8_t>(p.transform);
        stage.projectDivisor = static_cast<int8_t>(p.projectDivisor);
        // Address turns MirrorOnce into a plain edge clamp, so these flags are what carries the
        // mirroring to the shader.
        stage.mirrorOnceU = state.Get(s, StageState::AddressU) == mirrorOnce;
        stage.mirrorOnceV = state.Get(s, StageState::AddressV) == mirrorOnce;
        // Sizes are recorded only for sets an active stage reads, so an unread set in the vertices
        // does not change the configuration. Two stages reading one set store the same size.
        if (p.texCoordSet >= 0)
            c.texCoordSize[p.texCoordSet] =
                static_cast<int8_t>(layout.texCoordFloats[p.texCoordSet]);
    }
    return c;
}

// Copying the bytes reinterprets the bits without breaking the aliasing rules: 0x3F800000 gives
// 1.0, while 0x7F800000, infinity, gives 0.
float FloatState(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return std::isfinite(f) ? f : 0.0f;
}

// Alpha moves from the top byte to the last place: 0x80FF4000 gives 1.0, about 0.251, 0.0 and
// about 0.502.
void ColourToFloats(uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

} // namespace Gfx::GlMap
