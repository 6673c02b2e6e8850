/*
 * Create probes the current GL context once and stores what it finds: the identifier, the mode
 * list, the depth formats that can be attached and the caps. The query methods answer from those
 * stored results without calling GL. The same depth format list decides CheckDeviceFormat,
 * CheckDepthStencilMatch and CreateDevice, so their answers agree. CreateDevice is the one later
 * step that needs a context again; it fills in missing parameters, builds a GlDevice and hands it
 * to the caller.
 */
#include "platform/gfx/gl/gl_source.h"

#include <GL/glext.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_errors.h"

namespace Gfx
{

namespace
{

bool IsDisplayFormat(Format f)
{
    return f == Format::X8R8G8B8 || f == Format::R5G6B5 || f == Format::X1R5G5B5;
}

// A back buffer has the display's format, with one exception: an X8R8G8B8 display also takes
// A8R8G8B8. An R5G6B5 display takes R5G6B5 alone.
bool IsBackBufferFor(Format display, Format backBuffer)
{
    return backBuffer == display || (display == Format::X8R8G8B8 && backBuffer == Format::A8R8G8B8);
}

// Whether a framebuffer with this depth attachment is complete, leaving the
// bindings of the context as they were.
bool DepthAttachable(GLenum internalFormat)
{
    GLint oldFramebuffer = 0;
    GLint oldRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    GLuint fbo = 0;
    GLuint rb[2] = {};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    // A plain colour attachment completes the framebuffer, so the outcome hangs on the depth
    // format alone.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, 4, 4);
    // A packed format is attached to the depth and stencil points together, which tests both uses
    // at once.
    const GLenum attachment =
        internalFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb[1]);
    // The error check matters too: GL reports a storage format it refuses as an error.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                          glGetError() == GL_NO_ERROR;
    // The old bindings come back before the deletes, because deleting a bound object resets its
    // binding to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFramebuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderbuffer));
    glDeleteRenderbuffers(2, rb);
    glDeleteFramebuffers(1, &fbo);
    return complete;
}

// Cuts text that is too long and always terminates it; glGetString may return null, which %s must
// not receive.
void CopyText(char* out, size_t size, const GLubyte* text)
{
    std::snprintf(out, size, "%s", text ? reinterpret_cast<const char*>(text) : "");
}

} // namespace

// D15S1 and D24X4S4 end in the default case, so Create leaves them out without probing.
GLenum GlSource::DepthInternalFormat(Format format)
{
    switch (format)
    {
    case Format::D16:
        return GL_DEPTH_COMPONENT16;
    case Format::D24X8:
        return GL_DEPTH_COMPONENT24;
    case Format::D24S8:
        return GL_DEPTH24_STENCIL8;
    case Format::D32:
        return GL_DEPTH_COMPONENT32;
    default:
        return 0;
    }
}

std::unique_ptr<GlSource> GlSource::Create(const DisplayMode& desktop,
                                           std::vector<DisplayMode> modes)
{
    // Without a current context GL answers nothing.
    if (!glGetString(GL_VERSION))
        return nullptr;
    // Contexts before 3.0 do not know these two queries; the numbers then stay 0 and the version
    // test turns them down.
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
        return nullptr;
    // DepthAttachable counts any pending error as failure, so one left from before would rule out
    // the first format probed.
    ClearGlErrors();

    std::unique_ptr<GlSource> s(new GlSource);
    CopyText(s->identifier_.description, sizeof(s->identifier_.description),
             glGetString(GL_RENDERER));
    CopyText(s->identifier_.driver, sizeof(s->identifier_.driver), glGetString(GL_VERSION));
    // The major version fills the top 16 bits and the minor the next 16: GL 4.6 gives
    // 0x0004000600000000.
    s->identifier_.driverVersion =
        (static_cast<uint64_t>(major) << 48) | (static_cast<uint64_t>(minor) << 32);
    s->desktop_ = desktop;
    s->modes_.push_back(desktop);
    // The desktop mode is already at index 0, so repeats of it are skipped; repeats among the
    // other modes are kept.
    for (const DisplayMode& m : modes)
        if (!(m == desktop))
            s->modes_.push_back(m);
    for (Format f :
         {Format::D16, Format::D15S1, Format::D24X8, Format::D24S8, Format::D24X4S4, Format::D32})
    {
        const GLenum internal = DepthInternalFormat(f);
        if (internal && DepthAttachable(internal))
            s->depthFormats_.push_back(f);
    }

    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The texture size limit is the only value from GL that goes into the caps.
    s->caps_ = DeviceBase::BackendCaps(static_cast<uint32_t>(maxTexture));
    return s;
}

// True for the formats that passed the probe in Create; the list does not change afterwards.
bool GlSource::IsDepthFormatAvailable(Format format) const
{
    return std::find(depthFormats_.begin(), depthFormats_.end(), format) != depthFormats_.end();
}

HResult GlSource::GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* identifier)
{
    if (adapter != 0 || !identifier)
        return kInvalidCall;
    *identifier = identifier_;
    return kOk;
}

uint32_t GlSource::GetAdapterModeCount(uint32_t adapter)
{
    return adapter == 0 ? static_cast<uint32_t>(modes_.size()) : 0;
}

HResult GlSource::EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* result)
{
    if (adapter != 0 || !result || mode >= modes_.size())
        return kInvalidCall;
    *result = modes_[mode];
    return kOk;
}

HResult GlSource::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* result)
{
    if (adapter != 0 || !result)
        return kInvalidCall;
    *result = desktop_;
    return kOk;
}

// A wrong adapter is an invalid call, while a device type other than hardware on adapter 0 is
// merely not available. The Check methods below answer kNotAvailable to both.
HResult GlSource::GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps)
{
    if (adapter != 0 || !caps)
        return kInvalidCall;
    if (!Hal(adapter, type))
        return kNotAvailable;
    *caps = caps_;
    return kOk;
}

HResult GlSource::CheckDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                  Format backBufferFormat, bool)
{
    if (!Hal(adapter, type) || !IsDisplayFormat(displayFormat) ||
        !IsBackBufferFor(displayFormat, backBufferFormat))
        return kNotAvailable;
    return kOk;
}

// Usage is tested before the resource type. Depth formats are offered for surfaces only, and a
// request with both the depth and the render target bits is judged as depth. Render targets are
// otherwise refused.
HResult GlSource::CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                    uint32_t usage, ResourceType resourceType, Format checkFormat)
{
    if (!Hal(adapter, type) || !IsDisplayFormat(adapterFormat))
        return kNotAvailable;
    if (usage & Usage::DepthStencil)
        return resourceType == ResourceType::Surface && IsDepthFormatAvailable(checkFormat)
                   ? kOk
                   : kNotAvailable;
    if (usage & Usage::RenderTarget)
        return kNotAvailable;
    // These are the 4-byte formats that GlTexture can upload as GL_BGRA bytes.
    if (resourceType == ResourceType::Texture || resourceType == ResourceType::Surface)
        return checkFormat == Format::A8R8G8B8 || checkFormat == Format::X8R8G8B8 ? kOk
                                                                                  : kNotAvailable;
    return kNotAvailable;
}

// Colour and depth formats are judged separately: each available depth format goes with each
// permitted back buffer, and no pair is probed.
HResult GlSource::CheckDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                         Format renderTargetFormat, Format depthStencilFormat)
{
    if (!Hal(adapter, type) || !IsDisplayFormat(adapterFormat) ||
        !IsBackBufferFor(adapterFormat, renderTargetFormat) ||
        !IsDepthFormatAvailable(depthStencilFormat))
        return kNotAvailable;
    return kOk;
}

// Clears `*device` before the other checks, so a later failure leaves it null. `params` is
// completed in place, and a window or format filled in stays there even when a later step fails.
HResult GlSource::CreateDevice(uint32_t adapter, DeviceType type, Window* focusWindow, uint32_t,
                               PresentParameters* params, Device** device)
{
    if (!device || !params)
        return kInvalidCall;
    *device = nullptr;
    if (!Hal(adapter, type))
        return kNotAvailable;
    // Full-screen modes belong to the window system, not to GL.
    if (!params->windowed)
        return kNotAvailable;
    if (!params->deviceWindow)
        params->deviceWindow = focusWindow;
    if (!params->deviceWindow)
        return kInvalidCall;
    if (params->backBufferFormat == Format::Unknown)
        params->backBufferFormat = desktop_.format;
    if (params->enableAutoDepthStencil && !IsDepthFormatAvailable(params->autoDepthStencilFormat))
        return kInvalidCall;
    // The context seen in Create may no longer be current, and the device needs one to initialise.
    if (!glGetString(GL_VERSION))
        return kNotAvailable;
    auto created = std::make_unique<GlDevice>(*params, caps_);
    // On failure the unique_ptr destroys the half-made device. On success the caller gets
    // ownership, and `params` receives the values the device settled on.
    if (!created->Initialise())
        return kNotAvailable;
    *params = created->GetPresentParameters();
    *device = created.release();
    return kOk;
}

} // namespace Gfx
