#pragma once

#include <cstdint>

#include "platform/export.h"

namespace Gfx
{

// The surface a device presents into. The device layer never looks inside
// it: the program's 3D view supplies one backed by its GL widget, tests use
// an offscreen one, and the recording device only passes it along.
class PLATFORM_API Window
{
public:
    virtual ~Window() = default;

    // The framebuffer object holding the back buffer in the current GL
    // context; 0 is the context's default framebuffer.
    virtual uint32_t GetFramebuffer() const { return 0; }
    // The device's back buffer has this size (at creation and after each
    // reset). A window that owns its framebuffer resizes it here.
    virtual void SetBackBufferSize(uint32_t width, uint32_t height)
    {
        (void)width;
        (void)height;
    }
    // Shows the finished frame.
    virtual void Present() {}
    // A fatal start-up error asks the window to close.
    virtual void RequestClose() {}
};

} // namespace Gfx
