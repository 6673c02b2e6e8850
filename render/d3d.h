#pragma once

#include <cstdint>
#include <memory>

#include "platform/export.h"
#include "platform/gfx/adapter.h"
#include "platform/gfx/device.h"
#include "platform/gfx/window.h"
#include "render/buffer_manager.h"
#include "render/d3d_errors.h"
#include "render/d3d_records.h"
#include "render/texture_manager.h"

namespace Flarion
{

// The rendering system and device of the editor's 3D view: it enumerates
// adapters, device types and modes, picks a device that renders into a
// window, creates it for the view, resets it when the view is resized,
// reports start-up problems to the user, and owns the buffer and texture
// managers. Create once, Init when the window exists, Resize with the
// window, Kill at shut-down.
class FLARX_API D3D
{
public:
    D3D();
    virtual ~D3D();
    // One object owns the device; a copy would release it twice.
    D3D(const D3D&) = delete;
    D3D& operator=(const D3D&) = delete;

    // Makes the adapter source and enumerates it; 0, or the code of the
    // problem after showing it as fatal. Once it has succeeded, further
    // calls do nothing and return 0.
    Gfx::HResult Create();
    // Creates the device for the window with a back buffer of width x
    // height; a null focus window means the window itself. A second call
    // replaces the device and the managers the first made.
    Gfx::HResult Init(Gfx::Window* window, int width, int height, Gfx::Window* focus);
    // Resets the device to the new size; kInvalidCall without a device or a window.
    Gfx::HResult Resize(Gfx::Window* window, int width, int height);
    // Releases everything; harmless when repeated.
    void Kill();

    Gfx::AdapterSource* GetD3D() const { return d3d_.get(); }
    Gfx::Device* GetD3DDevice() const { return device_.get(); }
    Gfx::PresentParameters& GetD3DPresent() { return present_; }
    // Both exist once Init has run.
    BufferManager& GetBufferManager() { return *bufferManager_; }
    TextureManager* GetTextureManager() { return textureManager_.get(); }

    // The enumeration.
    uint32_t GetAdapterCount() const { return adapterCount_; }
    const D3DAdapterInfo& GetAdapter(uint32_t index) const { return adapters_[index]; }
    uint32_t GetCurrentAdapter() const { return currentAdapter_; }
    bool IsWindowed() const { return windowed_; }

protected:
    Gfx::HResult BuildDeviceList();
    bool FindDepthStencilFormat(unsigned adapter, Gfx::DeviceType deviceType,
                                Gfx::Format targetFormat, Gfx::Format* depthStencilFormat);
    // Shows the code's message in the given kind (D3DMessageKind) and returns the code.
    Gfx::HResult DisplayErrorMsg(Gfx::HResult code, unsigned long kind);

    D3DAdapterInfo adapters_[kMaxAdapters];
    uint32_t adapterCount_ = 0;
    uint32_t currentAdapter_ = 0;
    bool windowed_ = false;
    Gfx::PresentParameters present_;
    Gfx::Window* deviceWindow_ = nullptr;
    Gfx::Window* focusWindow_ = nullptr;
    std::unique_ptr<Gfx::AdapterSource> d3d_;
    std::unique_ptr<Gfx::Device> device_;
    bool useDepthBuffer_ = true;
    uint32_t minDepthBits_ = 16;
    uint32_t minStencilBits_ = 0;
    std::unique_ptr<BufferManager> bufferManager_;
    std::unique_ptr<TextureManager> textureManager_;

private:
    // Releases the managers, then the device their buffers and textures
    // belong to.
    void ReleaseDevice();
    // What one back-buffer format allows on a device: whether the device
    // renders to it (with a depth buffer, when one is used), its creation
    // behaviour and its depth-stencil format.
    struct FormatChecks
    {
        bool confirmed = false;
        uint32_t behavior = 0;
        Gfx::Format depthStencilFormat = Gfx::Format::Unknown;
    };

    // The adapter's modes of at least 640 x 400, each size and format once,
    // refresh rates dropped, sorted by format (highest first), width and
    // height; their formats are added to `formats` (the desktop's first).
    void GatherModes(uint32_t adapter, Gfx::DisplayMode* modes, uint32_t& modeCount,
                     Gfx::Format* formats, uint32_t& formatCount);
    // Fills the device record of one type from the gathered modes and formats.
    void BuildDevice(uint32_t adapter, Gfx::DeviceType type, const Gfx::DisplayMode* modes,
                     uint32_t modeCount, const Gfx::Format* formats, uint32_t formatCount,
                     D3DDeviceInfo& device);
    // Checks one format on the device and notes what hardware devices can do.
    FormatChecks CheckFormat(uint32_t adapter, const D3DDeviceInfo& device, Gfx::Format format,
                             bool isDesktopFormat);
    // Makes the first device that renders into a window the current one,
    // warning when that is the reference device.
    Gfx::HResult ChooseWindowedDevice();
    // Why the hardware device cannot render into a window.
    Gfx::HResult WhyReference() const;
    // The presentation of the current device and mode, for Init.
    void FillPresentParameters(const D3DAdapterInfo& adapter, const D3DDeviceInfo& device,
                               const D3DModeInfo& mode, Gfx::Window* window, int width, int height);
    // After the hardware device failed: the reference device of the first
    // adapter, if it has one, for the next Init.
    void FallBackToReference();

    // What the enumeration learnt about hardware devices, for the warning
    // when only the reference device can render into a window.
    bool halExists_ = false;
    bool halIsWindowedCompatible_ = false;
    bool halIsDesktopCompatible_ = false;
    bool halIsSampleCompatible_ = false;
};

} // namespace Flarion
