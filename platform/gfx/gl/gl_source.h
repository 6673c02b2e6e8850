#pragma once

#include <GL/gl.h>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/adapter.h"

namespace Gfx
{

// The adapter source of the GL backend, answering for the context current
// when it is made: one adapter named after the GL renderer, the display
// modes its creator reports (GL cannot list them), one hardware device that
// renders into a window, the depth formats GL can attach, and devices that
// draw into whichever context is current.
class PLATFORM_API GlSource : public AdapterSource
{
public:
    // Null without a current context of GL 3.3 or later. The desktop mode
    // heads the mode list; further modes follow it.
    static std::unique_ptr<GlSource> Create(const DisplayMode& desktop,
                                            std::vector<DisplayMode> modes = {});

    uint32_t GetAdapterCount() override { return 1; }
    HResult GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                 AdapterIdentifier* identifier) override;
    uint32_t GetAdapterModeCount(uint32_t adapter) override;
    HResult EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* result) override;
    HResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode* result) override;
    HResult GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) override;
    HResult CheckDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                            Format backBufferFormat, bool windowed) override;
    HResult CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                              uint32_t usage, ResourceType resourceType,
                              Format checkFormat) override;
    HResult CheckDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                   Format renderTargetFormat, Format depthStencilFormat) override;
    HResult CreateDevice(uint32_t adapter, DeviceType type, Window* focusWindow,
                         uint32_t behaviourFlags, PresentParameters* params,
                         Device** device) override;

    bool IsDepthFormatAvailable(Format format) const;
    // The GL format of a depth format; 0 for one GL does not have.
    static GLenum DepthInternalFormat(Format format);

private:
    GlSource() = default;
    bool Hal(uint32_t adapter, DeviceType type) const
    {
        return adapter == 0 && type == DeviceType::Hal;
    }

    AdapterIdentifier identifier_;
    DisplayMode desktop_;
    std::vector<DisplayMode> modes_;
    std::vector<Format> depthFormats_;
    Caps caps_;
};

} // namespace Gfx
