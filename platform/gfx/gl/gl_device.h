#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdint>
#include <unordered_map>

#include "platform/export.h"
#include "platform/gfx/device_base.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/gl/gl_program.h"

namespace Gfx
{

class Window;

// The device on OpenGL 3.3 core, in whichever context is current when it is
// created and used (the program's view makes its widget's context current;
// tests use an EGL one). State calls only record; the GL state a draw needs
// is brought up to date just before it, group by group, and everything is
// applied afresh at each BeginScene in case others share the context. Each
// configuration of the texture stages gets a program of its own, made the
// first time it is drawn with and kept for the device's life.
class PLATFORM_API GlDevice : public DeviceBase
{
public:
    GlDevice(const PresentParameters& params, const Caps& caps);
    ~GlDevice() override;

    // Builds the fixed objects and the program of the default states;
    // false when GL refuses.
    bool Initialise();

    // Programs made so far, one per pipeline configuration drawn with.
    size_t GetProgramCount() const { return programs_.size(); }

    Window* GetWindow() const { return GetPresentParameters().deviceWindow; }

protected:
    HResult DoBeginScene() override;
    HResult DoClear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour32 colour, float z,
                    uint32_t stencil) override;
    HResult DoDraw(const DrawArgs& draw) override;
    HResult DoPresent() override;
    HResult DoReset() override;
    HResult DoCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                 VertexBuffer** buffer) override;
    HResult DoCreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                IndexBuffer** buffer) override;
    HResult DoCreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            Format format, Pool pool, Texture** texture) override;

    void OnRenderStateChanged(RenderState state) override;
    void OnStageStateChanged(uint32_t stage, StageState type) override;
    void OnTextureChanged(uint32_t stage) override;
    void OnTransformChanged(TransformState state) override;
    void OnViewportChanged() override;
    void OnVertexInputChanged() override;
    void OnIndicesChanged() override;

private:
    enum Dirty : uint32_t
    {
        kDirtyFixed = 1u << 0,
        kDirtyViewport = 1u << 1,
        kDirtyBlend = 1u << 2,
        kDirtyDepth = 1u << 3,
        kDirtyRaster = 1u << 4,
        kDirtyColourMask = 1u << 5,
        // Whatever shapes the program: stage operations and arguments,
        // coordinates, address modes, shading, the alpha test, the vertex
        // format.
        kDirtyProgram = 1u << 6,
        kDirtyAlphaRef = 1u << 7,
        kDirtyTextureFactor = 1u << 8,
        kDirtyBump = 1u << 9,
        kDirtyWorld = 1u << 10,
        kDirtyView = 1u << 11,
        kDirtyProjection = 1u << 12,
        kDirtyTexMatrices = 1u << 13,
        kDirtyVertexInput = 1u << 14,
        kDirtyIndices = 1u << 15,
        kDirtyTexture0 = 1u << 16,
        kDirtySampler0 = 1u << 19,
        // What a newly chosen program has to be told.
        kDirtyUniforms = kDirtyViewport | kDirtyAlphaRef | kDirtyTextureFactor | kDirtyBump |
                         kDirtyWorld | kDirtyView | kDirtyProjection | kDirtyTexMatrices,
        kDirtyAll = 0xFFFFFFFFu,
    };

    struct Program
    {
        GLuint name = 0;
        GlProgram::Uniforms uniforms;
    };

    // Brings the GL state up to date for a draw, one step per state group;
    // false when the program the states ask for cannot be made.
    bool Flush();
    void ApplyFixed();
    bool ApplyProgram(const VertexLayout& layout);
    void ApplyViewport();
    void ApplyBlend();
    void ApplyDepth();
    void ApplyRaster();
    void ApplyColourMask();
    void ApplyAlphaRef();
    void ApplyTextureFactor();
    void ApplyBump();
    void ApplyTransforms(uint32_t dirty);
    void ApplyVertexInput(const VertexLayout& layout);
    void ApplyIndices();
    void ApplyTextures(uint32_t dirty);
    void ApplySampler(uint32_t stage);

    // The program of a configuration, made on first use; null when GL
    // refuses it (the failure is remembered).
    const Program* FindProgram(const GlProgram::ProgramConfig& config);
    GLuint Framebuffer() const;
    // GL's row 0 is the bottom one.
    GLint FlipY(int32_t top, int32_t height) const;
    // Targets without alpha (X8R8G8B8 and the like) keep alpha at 1, so
    // blending reads destination alpha as 1 there.
    bool TargetHasAlpha() const;

    std::unordered_map<GlProgram::ProgramConfig, Program, GlProgram::ProgramConfigHash> programs_;
    const Program* program_ = nullptr;
    GlProgram::ProgramConfig config_{};
    GLuint vertexArray_ = 0;
    GLuint white_ = 0;
    GLuint samplers_[kMaxTextureStages] = {};
    uint32_t dirty_ = kDirtyAll;
};

} // namespace Gfx
