/*
 * Creates an OpenGL context that needs no window or display server and makes it current on the
 * calling thread. Create goes through extension check, display, API, configuration and context in
 * that order, and a failing step reports its reason through Fail. The context belongs to the
 * EglContext object, while the display is left initialised for the process.
 */
#include "platform/gfx/gl/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

namespace Gfx
{

namespace
{

bool HasExtension(const char* list, const char* name)
{
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    // A match counts only as a whole word, so a name that is the start of a longer extension name
    // is passed over. Testing p == list first keeps p[-1] from reading before the string.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

// The error pointer may be null. Callers in Create discard the false with a comma and return
// nullptr.
bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error)
{
    // Client extensions are asked for without a display; EGL returns null if it cannot list them,
    // which HasExtension takes as absent.
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS),
                      "EGL_MESA_platform_surfaceless"))
        return Fail(error, "EGL has no surfaceless platform"), nullptr;
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return Fail(error, "cannot initialise the surfaceless EGL display"), nullptr;
    // eglCreateContext makes a context for the API bound on this thread, so this has to come
    // before it.
    if (!eglBindAPI(EGL_OPENGL_API))
        return Fail(error, "EGL does not offer desktop OpenGL"), nullptr;

    // With EGL_KHR_no_config_context the context needs no configuration; otherwise the first one
    // that suits OpenGL is taken.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(extensions, "EGL_KHR_no_config_context"))
    {
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1)
            return Fail(error, "no EGL configuration for OpenGL"), nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return Fail(error, "cannot create an OpenGL 3.3 core context"), nullptr;

    // From here the object owns the context, so a failing MakeCurrent destroys it on return.
    std::unique_ptr<EglContext> result(new EglContext);
    result->display_ = display;
    result->context_ = context;
    if (!result->MakeCurrent())
        return Fail(error, "cannot make the context current without a surface"), nullptr;
    return result;
}

EglContext::~EglContext()
{
    if (context_)
    {
        // EGL puts off destroying a context that is still current, so it is released first.
        if (eglGetCurrentContext() == context_)
            ReleaseCurrent();
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: it is shared by every context of the
    // process, and terminating it would unload the driver under the others.
}

bool EglContext::MakeCurrent()
{
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

void EglContext::ReleaseCurrent()
{
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace Gfx
