/*
 * Draws through OpenGL on top of the state that DeviceBase keeps. The On* hooks only set bits in
 * dirty_; DoDraw calls Flush, which sends the marked groups to GL and then clears the bits. Shader
 * programs are built on demand from the state and kept in programs_, and program_ points at the
 * one in use. Initialise has to succeed before the first draw, and the GL context must be current
 * whenever the device makes GL calls, its destruction included.
 */
#include "platform/gfx/gl/gl_device.h"

#include <algorithm>
#include <memory>

#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/gl_errors.h"
#include "platform/gfx/gl/gl_resources.h"
#include "platform/gfx/gl/gl_state_map.h"
#include "platform/gfx/window.h"

namespace Gfx
{

namespace
{

GLenum PrimitiveMode(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    // An unknown type draws as a triangle list.
    case PrimitiveType::TriangleList:
    default:
        return GL_TRIANGLES;
    }
}

void SetEnabled(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

// Creates no GL objects here; Initialise does that, since it can report failure.
GlDevice::GlDevice(const PresentParameters& params, const Caps& caps) : DeviceBase(params, caps)
{
}

GlDevice::~GlDevice()
{
    DetachResources();
    // Objects still bound would live on after their deletion.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    for (const auto& entry : programs_)
        if (entry.second.name && static_cast<GLuint>(current) == entry.second.name)
            glUseProgram(0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &current);
    if (vertexArray_ && static_cast<GLuint>(current) == vertexArray_)
        glBindVertexArray(0);
    // A failed build stays in the cache with name 0 and has nothing to delete.
    for (const auto& entry : programs_)
        if (entry.second.name)
            glDeleteProgram(entry.second.name);
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (white_)
        glDeleteTextures(1, &white_);
    // GL ignores zero names here, so the samplers need no test.
    glDeleteSamplers(static_cast<GLsizei>(kMaxTextureStages), samplers_);
}

bool GlDevice::Initialise()
{
    // Old errors are cleared so that the glGetError at the end speaks only for the calls made
    // here.
    ClearGlErrors();
    // The program of the default states proves that GL takes the shaders.
    if (!FindProgram(GlMap::Program(GetState(), DescribeVertexFormat(GetState().fvf))))
        return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenSamplers(static_cast<GLsizei>(kMaxTextureStages), samplers_);

    // What a stage without a texture reads.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &white_);
    glActiveTexture(kUploadTextureUnit);
    glBindTexture(GL_TEXTURE_2D, white_);
    // With an unpack buffer bound, GL would read the pointer to white as an offset into that
    // buffer; a leftover row length would change how the source is read.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    // The texture has one level only. Without this limit a mipmapping filter would find it
    // incomplete and it would not read as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    if (Window* window = GetWindow())
        window->SetBackBufferSize(GetPresentParameters().backBufferWidth,
                                  GetPresentParameters().backBufferHeight);
    // Nothing has been sent to GL yet, so the first Flush has to apply every group.
    dirty_ = kDirtyAll;
    return glGetError() == GL_NO_ERROR;
}

// Returns null when the program cannot be built. The failure is cached too, so a bad configuration
// costs one build and not one per draw. program_ keeps the returned address, so entries must not
// move or be erased while the device lives.
const GlDevice::Program* GlDevice::FindProgram(const GlProgram::ProgramConfig& config)
{
    auto it = programs_.find(config);
    if (it == programs_.end())
    {
        Program p;
        p.name = GlProgram::Build(config, &p.uniforms, nullptr);
        it = programs_.emplace(config, p).first;
    }
    return it->second.name ? &it->second : nullptr;
}

// Formats without alpha still may have an alpha channel in the GL framebuffer. DoClear fills it
// with 1 and ApplyColourMask blocks writes to it, so that it stays opaque.
bool GlDevice::TargetHasAlpha() const
{
    switch (GetPresentParameters().backBufferFormat)
    {
    case Format::A8R8G8B8:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
        return true;
    default:
        return false;
    }
}

// Without a window, drawing goes to framebuffer 0, GL's default one. It is asked for anew at each
// use, not stored.
GLuint GlDevice::Framebuffer() const
{
    Window* window = GetWindow();
    return window ? window->GetFramebuffer() : 0;
}

// Device rectangles count y from the top, GL from the bottom. In a back buffer 600 high, a
// rectangle with top 100 and height 200 starts at 600 - 100 - 200 = 300 in GL.
GLint GlDevice::FlipY(int32_t top, int32_t height) const
{
    return static_cast<GLint>(GetPresentParameters().backBufferHeight) - top - height;
}

// Each state marks the whole group that its Apply method sends. A state that starts to affect
// drawing needs a case here, or a change to it reaches GL only when something else marks the
// group.
void GlDevice::OnRenderStateChanged(RenderState state)
{
    switch (state)
    {
    case RenderState::AlphaBlendEnable:
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
    case RenderState::BlendOp:
        dirty_ |= kDirtyBlend;
        break;
    case RenderState::ZEnable:
    case RenderState::ZFunc:
    case RenderState::ZWriteEnable:
    case RenderState::ZBias:
        dirty_ |= kDirtyDepth;
        break;
    case RenderState::CullMode:
    case RenderState::FillMode:
        dirty_ |= kDirtyRaster;
        break;
    case RenderState::ColourWriteEnable:
        dirty_ |= kDirtyColourMask;
        break;
    // These go into the choice of program, so Flush must pick one again.
    case RenderState::ShadeMode:
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaFunc:
        dirty_ |= kDirtyProgram;
        break;
    // The reference value is a uniform, so changing it does not need another program.
    case RenderState::AlphaRef:
        dirty_ |= kDirtyAlphaRef;
        break;
    case RenderState::TextureFactor:
        dirty_ |= kDirtyTextureFactor;
        break;
    default:
        // Lighting, fog and material sources: the frame draws with lighting
        // and fog off, and the vertex colours as they are.
        break;
    }
}

// Each stage has its own sampler bit, kDirtySampler0 shifted by the stage, so stage must stay
// below kMaxTextureStages or the shift would mark another group.
void GlDevice::OnStageStateChanged(uint32_t stage, StageState type)
{
    switch (type)
    {
    case StageState::AddressU:
    case StageState::AddressV:
        // Mirror once is the program's part.
        dirty_ |= (kDirtySampler0 << stage) | kDirtyProgram;
        break;
    case StageState::BumpEnvMat00:
    case StageState::BumpEnvMat01:
    case StageState::BumpEnvMat10:
    case StageState::BumpEnvMat11:
    case StageState::BumpEnvLScale:
    case StageState::BumpEnvLOffset:
        dirty_ |= kDirtyBump;
        break;
    case StageState::AddressW:
    case StageState::BorderColour:
    case StageState::MagFilter:
    case StageState::MinFilter:
    case StageState::MipFilter:
    case StageState::MipMapLodBias:
    case StageState::MaxMipLevel:
    case StageState::MaxAnisotropy:
        dirty_ |= kDirtySampler0 << stage;
        break;
    // What remains, such as the colour and alpha operations and their arguments, is treated as
    // part of the program configuration.
    default:
        dirty_ |= kDirtyProgram;
        break;
    }
}

void GlDevice::OnTextureChanged(uint32_t stage)
{
    dirty_ |= kDirtyTexture0 << stage;
}

void GlDevice::OnTransformChanged(TransformState state)
{
    switch (state)
    {
    case TransformState::World:
        dirty_ |= kDirtyWorld;
        break;
    case TransformState::View:
        dirty_ |= kDirtyView;
        break;
    case TransformState::Projection:
        dirty_ |= kDirtyProjection;
        break;
    // The texture matrices share one bit and are sent together.
    default:
        dirty_ |= kDirtyTexMatrices;
        break;
    }
}

void GlDevice::OnViewportChanged()
{
    dirty_ |= kDirtyViewport;
}

void GlDevice::OnVertexInputChanged()
{
    // The stages read the coordinate sets the vertex format offers.
    dirty_ |= kDirtyVertexInput | kDirtyProgram;
}

void GlDevice::OnIndicesChanged()
{
    dirty_ |= kDirtyIndices;
}

HResult GlDevice::DoBeginScene()
{
    // Whoever shares the context may have changed anything since last frame.
    dirty_ = kDirtyAll;
    return kOk;
}

// Sets what the other Apply methods take for granted. The vertex array must be bound before
// ApplyVertexInput and ApplyIndices, because GL stores attribute pointers and the index buffer
// binding in it.
void GlDevice::ApplyFixed()
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glBindVertexArray(vertexArray_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Colours are written as they are, without conversion to sRGB.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glFrontFace(GL_CCW);
    // Flat shading takes its colour from the first vertex of a primitive, where GL would use the
    // last by default.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

bool GlDevice::ApplyProgram(const VertexLayout& layout)
{
    const GlProgram::ProgramConfig config = GlMap::Program(GetState(), layout);
    // The same configuration needs no work, unless kDirtyFixed says that someone else may have put
    // another program in use.
    if (program_ && config == config_ && !(dirty_ & kDirtyFixed))
        return true;
    const Program* next = program_ && config == config_ ? program_ : FindProgram(config);
    if (!next)
    {
        // Forgetting the program makes the next attempt look it up again and send its uniforms in
        // full.
        program_ = nullptr;
        return false;
    }
    glUseProgram(next->name);
    // Uniforms belong to their program: a new one is told everything.
    if (next != program_)
        dirty_ |= kDirtyUniforms;
    program_ = next;
    config_ = config;
    return true;
}

void GlDevice::ApplyViewport()
{
    const Viewport& vp = GetState().viewport;
    glViewport(static_cast<GLint>(vp.x),
               FlipY(static_cast<int32_t>(vp.y), static_cast<int32_t>(vp.height)),
               static_cast<GLsizei>(vp.width), static_cast<GLsizei>(vp.height));
    glDepthRange(vp.minZ, vp.maxZ);
    // The shader gets the rectangle as the caller set it, with y from the top; only glViewport
    // gets the flipped one. The glUniform calls here and in the methods below write to the program
    // in use, so ApplyProgram must have run.
    const GlProgram::Uniforms& u = program_->uniforms;
    glUniform4f(u.viewport, static_cast<float>(vp.x), static_cast<float>(vp.y),
                static_cast<float>(vp.width), static_cast<float>(vp.height));
    glUniform2f(u.depthRange, vp.minZ, vp.maxZ);
}

void GlDevice::ApplyBlend()
{
    const DeviceState& s = GetState();
    SetEnabled(GL_BLEND, s.Get(RenderState::AlphaBlendEnable) != 0);
    // The factors and equation are sent even while blending is off.
    const GlMap::BlendFactors f =
        GlMap::Blend(s.Get(RenderState::SrcBlend), s.Get(RenderState::DestBlend));
    glBlendFunc(f.source, f.dest);
    glBlendEquation(GlMap::BlendEquation(s.Get(RenderState::BlendOp)));
}

void GlDevice::ApplyDepth()
{
    const DeviceState& s = GetState();
    // Depth tests need a depth buffer; GL ignores them without one.
    SetEnabled(GL_DEPTH_TEST, s.Get(RenderState::ZEnable) != 0);
    glDepthFunc(GlMap::DepthFunc(s.Get(RenderState::ZFunc)));
    glDepthMask(s.Get(RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
    // Higher biases draw in front of coplanar geometry with lower ones.
    const uint32_t bias = std::min(s.Get(RenderState::ZBias), 16u);
    SetEnabled(GL_POLYGON_OFFSET_FILL, bias != 0);
    SetEnabled(GL_POLYGON_OFFSET_LINE, bias != 0);
    SetEnabled(GL_POLYGON_OFFSET_POINT, bias != 0);
    glPolygonOffset(0.0f, -static_cast<float>(bias));
}

void GlDevice::ApplyRaster()
{
    const DeviceState& s = GetState();
    const GLenum face = GlMap::CullFace(s.Get(RenderState::CullMode));
    // A face of 0 stands for no culling and must not reach glCullFace, which would reject it.
    SetEnabled(GL_CULL_FACE, face != 0);
    if (face)
        glCullFace(face);
    glPolygonMode(GL_FRONT_AND_BACK, GlMap::PolygonMode(s.Get(RenderState::FillMode)));
}

void GlDevice::ApplyColourMask()
{
    const uint32_t m = GetState().Get(RenderState::ColourWriteEnable);
    glColorMask((m & ColourWrite::Red) != 0, (m & ColourWrite::Green) != 0,
                (m & ColourWrite::Blue) != 0, (m & ColourWrite::Alpha) != 0 && TargetHasAlpha());
}

void GlDevice::ApplyAlphaRef()
{
    // Only the low eight bits count, and they are sent on a scale of 0 to 255: 0x180 arrives as
    // 128.
    glUniform1f(program_->uniforms.alphaRef,
                static_cast<float>(GetState().Get(RenderState::AlphaRef) & 0xFF));
}

void GlDevice::ApplyTextureFactor()
{
    float f[4];
    GlMap::ColourToFloats(GetState().Get(RenderState::TextureFactor), f);
    glUniform4fv(program_->uniforms.textureFactor, 1, f);
}

// One bit covers the bump states of all stages, so they are packed and sent together. Stage 2
// fills bump[8] to bump[11] and luminance[4] and luminance[5].
void GlDevice::ApplyBump()
{
    const DeviceState& s = GetState();
    GLfloat bump[kMaxTextureStages * 4];
    GLfloat luminance[kMaxTextureStages * 2];
    for (uint32_t i = 0; i < kMaxTextureStages; ++i)
    {
        bump[i * 4 + 0] = GlMap::FloatState(s.Get(i, StageState::BumpEnvMat00));
        bump[i * 4 + 1] = GlMap::FloatState(s.Get(i, StageState::BumpEnvMat01));
        bump[i * 4 + 2] = GlMap::FloatState(s.Get(i, StageState::BumpEnvMat10));
        bump[i * 4 + 3] = GlMap::FloatState(s.Get(i, StageState::BumpEnvMat11));
        luminance[i * 2 + 0] = GlMap::FloatState(s.Get(i, StageState::BumpEnvLScale));
        luminance[i * 2 + 1] = GlMap::FloatState(s.Get(i, StageState::BumpEnvLOffset));
    }
    const GLsizei n = static_cast<GLsizei>(kMaxTextureStages);
    glUniform4fv(program_->uniforms.bumpMatrix, n, bump);
    glUniform2fv(program_->uniforms.bumpLuminance, n, luminance);
}

// Takes the caller's copy of the dirty bits and sends only the matrices marked in it. GL_FALSE
// means that GL takes the sixteen floats in the order they are stored, without transposing.
void GlDevice::ApplyTransforms(uint32_t d)
{
    const DeviceState& s = GetState();
    const GlProgram::Uniforms& u = program_->uniforms;
    if (d & kDirtyWorld)
        glUniformMatrix4fv(u.world, 1, GL_FALSE, s.Transform(TransformState::World).m);
    if (d & kDirtyView)
        glUniformMatrix4fv(u.view, 1, GL_FALSE, s.Transform(TransformState::View).m);
    if (d & kDirtyProjection)
        glUniformMatrix4fv(u.projection, 1, GL_FALSE, s.Transform(TransformState::Projection).m);
    if (d & kDirtyTexMatrices)
    {
        // The uniform array needs its matrices back to back, so they are copied together. Stage i
        // takes table slot 3 + i, which ties kMaxTextureStages to the eight texture slots.
        GLfloat m[kMaxTextureStages * 16];
        const int first = TransformSlot(TransformState::Texture0);
        for (uint32_t i = 0; i < kMaxTextureStages; ++i)
            std::copy_n(s.transforms[first + static_cast<int>(i)].m, 16, m + i * 16);
        glUniformMatrix4fv(u.texMatrix, static_cast<GLsizei>(kMaxTextureStages), GL_FALSE, m);
    }
}

// A bound sampler object overrides the texture's own filter and wrap parameters, so one texture
// can be used with different settings on two stages.
void GlDevice::ApplySampler(uint32_t stage)
{
    const DeviceState& s = GetState();
    const GLuint sampler = samplers_[stage];
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        static_cast<GLint>(GlMap::MagFilter(s.Get(stage, StageState::MagFilter))));
    // GL has one setting for minification and mipmapping, so both states go into it.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        static_cast<GLint>(GlMap::MinFilter(s.Get(stage, StageState::MinFilter),
                                                            s.Get(stage, StageState::MipFilter))));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S,
                        static_cast<GLint>(GlMap::Address(s.Get(stage, StageState::AddressU))));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T,
                        static_cast<GLint>(GlMap::Address(s.Get(stage, StageState::AddressV))));
    float border[4];
    GlMap::ColourToFloats(s.Get(stage, StageState::BorderColour), border);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS,
                        GlMap::FloatState(s.Get(stage, StageState::MipMapLodBias)));
    // MaxMipLevel names the most detailed level allowed: 2 keeps levels 0 and 1 from being used.
    // The cap of 1000 equals GL's default maximum level of detail, so the minimum cannot pass it.
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD,
                        static_cast<float>(std::min(s.Get(stage, StageState::MaxMipLevel), 1000u)));
}

void GlDevice::ApplyVertexInput(const VertexLayout& layout)
{
    const DeviceState& s = GetState();
    const auto* vb = static_cast<const GlVertexBuffer*>(s.streamSource);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the buffer
    // comes first.
    glBindBuffer(GL_ARRAY_BUFFER, vb ? vb->Name() : 0);
    const GLsizei stride = static_cast<GLsizei>(s.streamStride);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    auto offset = [](int32_t bytes)
    {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
    };
    // Points an attribute at the buffer, or gives it the constant d0 to d3 when there is no buffer
    // or the format lacks the field. Disabling the array matters: an array left on from an earlier
    // format would still be read.
    auto bind = [&](GLuint location, int32_t at, GLint size, GLenum type, GLboolean normalised,
                    float d0, float d1, float d2, float d3)
    {
        if (vb && at >= 0)
        {
            glVertexAttribPointer(location, size, type, normalised, stride, offset(at));
            glEnableVertexAttribArray(location);
        }
        else
        {
            glDisableVertexAttribArray(location);
            glVertexAttrib4f(location, d0, d1, d2, d3);
        }
    };
    // A transformed position has four floats; for three, GL supplies 1 as the fourth.
    bind(GlProgram::kPosition, layout.valid ? layout.position : -1, layout.transformed ? 4 : 3,
         GL_FLOAT, GL_FALSE, 0, 0, 0, 1);
    // Without colours in the vertices, the diffuse colour is opaque white.
    bind(GlProgram::kDiffuse, layout.diffuse, 4, GL_UNSIGNED_BYTE, GL_TRUE, 1, 1, 1, 1);
    bind(GlProgram::kSpecular, layout.specular, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, 0, 0, 0);
    for (uint32_t k = 0; k < GlProgram::kTexCoordSets; ++k)
    {
        // Sets beyond those in the format read as 0, 0, 0, 1, so the shader inputs are defined
        // whatever the format.
        const bool present = k < layout.texCoordSets;
        bind(GlProgram::kTexCoord0 + k, present ? layout.texCoord[k] : -1,
             present ? static_cast<GLint>(layout.texCoordFloats[k]) : 2, GL_FLOAT, GL_FALSE, 0, 0,
             0, 1);
    }
}

void GlDevice::ApplyIndices()
{
    const auto* ib = static_cast<const GlIndexBuffer*>(GetState().indices);
    // This binding is stored in the vertex array, so it has to be made after ApplyFixed has bound
    // ours.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib ? ib->Name() : 0);
}

// Texture and sampler have separate bits, so a new filter does not rebind the texture. The cast
// relies on the stages holding only textures made by DoCreateTexture.
void GlDevice::ApplyTextures(uint32_t d)
{
    const DeviceState& s = GetState();
    for (uint32_t i = 0; i < kMaxTextureStages; ++i)
    {
        if (d & (kDirtyTexture0 << i))
        {
            const auto* t = static_cast<const GlTexture*>(s.textures[i]);
            glActiveTexture(GL_TEXTURE0 + i);
            // A stage without a usable texture reads white, which leaves a colour unchanged when
            // multiplied.
            glBindTexture(GL_TEXTURE_2D, t && t->Name() ? t->Name() : white_);
            glBindSampler(i, samplers_[i]);
        }
        if (d & (kDirtySampler0 << i))
            ApplySampler(i);
    }
}

// Brings GL up to date with the state before a draw. Fixed settings come first, then the program,
// because the later steps write uniforms into it. On failure dirty_ is kept, so the next draw
// tries again.
bool GlDevice::Flush()
{
    if (dirty_ == 0)
        return true;
    // The program and the vertex input both follow the vertex format.
    const VertexLayout layout = dirty_ & (kDirtyProgram | kDirtyVertexInput | kDirtyFixed)
                                    ? DescribeVertexFormat(GetState().fvf)
                                    : VertexLayout{};
    if (dirty_ & kDirtyFixed)
        ApplyFixed();
    if ((dirty_ & (kDirtyProgram | kDirtyFixed)) && !ApplyProgram(layout))
        return false;
    // Choosing a program may have added the uniform groups.
    const uint32_t d = dirty_;
    if (d & kDirtyViewport)
        ApplyViewport();
    if (d & kDirtyBlend)
        ApplyBlend();
    if (d & kDirtyDepth)
        ApplyDepth();
    if (d & kDirtyRaster)
        ApplyRaster();
    if (d & kDirtyColourMask)
        ApplyColourMask();
    if (d & kDirtyAlphaRef)
        ApplyAlphaRef();
    if (d & kDirtyTextureFactor)
        ApplyTextureFactor();
    if (d & kDirtyBump)
        ApplyBump();
    ApplyTransforms(d);
    if (d & (kDirtyVertexInput | kDirtyFixed))
        ApplyVertexInput(layout);
    if (d & (kDirtyIndices | kDirtyFixed))
        ApplyIndices();
    ApplyTextures(d);
    dirty_ = 0;
    return true;
}

// Works without Flush, so it sets the GL state it depends on itself. glClear obeys the colour,
// depth and stencil masks, so each one is opened for the buffer it clears.
HResult GlDevice::DoClear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour,
                          float z, uint32_t stencil)
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    GLbitfield mask = 0;
    if (flags & ClearFlags::Target)
    {
        float c[4];
        GlMap::ColourToFloats(colour, c);
        glClearColor(c[0], c[1], c[2], TargetHasAlpha() ? c[3] : 1.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & ClearFlags::ZBuffer)
    {
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & ClearFlags::Stencil)
    {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFFFFFFFFu);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Clears reach the viewport only, or the parts of the rectangles in it.
    const Viewport& vp = GetState().viewport;
    const Rect view{static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y),
                    static_cast<int32_t>(vp.x + vp.width), static_cast<int32_t>(vp.y + vp.height)};
    // glClear ignores the viewport, so the scissor rectangle has to limit it.
    glEnable(GL_SCISSOR_TEST);
    // No rectangles means one pass over the whole viewport.
    const uint32_t count = rectCount ? rectCount : 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        Rect r = view;
        if (rectCount)
        {
            // With a 640 by 480 viewport at 0, 0, a rectangle from 600 to 700 across is cut to 600
            // to 640. One that lies outside is skipped, since GL rejects a negative scissor size.
            r.left = std::max(r.left, rects[i].left);
            r.top = std::max(r.top, rects[i].top);
            r.right = std::min(r.right, rects[i].right);
            r.bottom = std::min(r.bottom, rects[i].bottom);
            if (r.left >= r.right || r.top >= r.bottom)
                continue;
        }
        glScissor(r.left, FlipY(r.top, r.bottom - r.top), r.right - r.left, r.bottom - r.top);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    // The masks opened above no longer match the device state, so the next draw must send them
    // again.
    dirty_ |= kDirtyColourMask | kDirtyDepth;
    return kOk;
}

// Relies on checked arguments: an index buffer must be set, and vertexCount must be at least 1 or
// the end of the range would wrap below minIndex.
HResult GlDevice::DoDraw(const DrawArgs& draw)
{
    if (!Flush())
        return kNotAvailable;
    const DeviceState& s = GetState();
    const uint32_t indexSize = s.indices->GetIndexSize();
    // The range is inclusive and counts before the base vertex is added: minIndex 0 with 4
    // vertices gives 0 to 3. The start is a byte offset, so startIndex 6 with 16-bit indices
    // becomes 12.
    glDrawRangeElementsBaseVertex(
        PrimitiveMode(draw.type), draw.minIndex, draw.minIndex + draw.vertexCount - 1,
        static_cast<GLsizei>(draw.indexCount), indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.startIndex) * indexSize),
        static_cast<GLint>(s.baseVertexIndex));
    return kOk;
}

HResult GlDevice::DoPresent()
{
    // Hands the queued commands to GL before the window is told to show the result.
    glFlush();
    if (Window* window = GetWindow())
        window->Present();
    return kOk;
}

// Runs after the base has stored the new parameters, so the size read here is the new one. Without
// windowed mode and a device window it fails and leaves dirty_ as it was.
HResult GlDevice::DoReset()
{
    const PresentParameters& p = GetPresentParameters();
    if (!p.windowed || !p.deviceWindow)
        return kNotAvailable;
    p.deviceWindow->SetBackBufferSize(p.backBufferWidth, p.backBufferHeight);
    // The base has put the state back to its defaults, so every group is sent again.
    dirty_ = kDirtyAll;
    return kOk;
}

// The unique_ptr owns the buffer until Create succeeds, so a failure destroys it and leaves
// *buffer untouched. On success, release hands the object to the caller. The other two create
// methods work the same way.
HResult GlDevice::DoCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                       VertexBuffer** buffer)
{
    auto b = std::make_unique<GlVertexBuffer>(this, length, usage, fvf, pool);
    const HResult hr = b->Create();
    if (Failed(hr))
        return hr;
    *buffer = b.release();
    return kOk;
}

HResult GlDevice::DoCreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                      IndexBuffer** buffer)
{
    auto b = std::make_unique<GlIndexBuffer>(this, length, usage, format, pool);
    const HResult hr = b->Create();
    if (Failed(hr))
        return hr;
    *buffer = b.release();
    return kOk;
}

HResult GlDevice::DoCreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  Format format, Pool pool, Texture** texture)
{
    // Unlike the buffers, a texture gets its dimensions in Create and not in the constructor.
    auto t = std::make_unique<GlTexture>(this, usage, format, pool);
    const HResult hr = t->Create(width, height, levels);
    if (Failed(hr))
        return hr;
    *texture = t.release();
    return kOk;
}

} // namespace Gfx
