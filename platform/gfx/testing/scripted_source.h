#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/adapter.h"
#include "platform/gfx/device.h"

namespace Gfx
{

class RecordingDevice;

// An adapter source that answers from a script: the adapters, modes, device
// types and formats a test wants, including machines that do not exist.
// The devices it creates are recording devices.
class PLATFORM_API ScriptedSource : public AdapterSource
{
public:
    struct DeviceScript
    {
        DeviceType type = DeviceType::Hal;
        Caps caps;
        // Formats CheckDeviceType accepts as display and back-buffer format.
        std::vector<Format> displayFormats;
        // Depth formats CheckDeviceFormat and CheckDepthStencilMatch accept.
        std::vector<Format> depthFormats;
        // Display formats with which no depth format matches.
        std::vector<Format> formatsWithoutDepth;
        // What CreateDevice answers for this type.
        HResult createResult = kOk;
    };

    struct AdapterScript
    {
        AdapterIdentifier identifier;
        DisplayMode desktop;
        std::vector<DisplayMode> modes;
        std::vector<DeviceScript> devices;
    };

    struct Script
    {
        std::vector<AdapterScript> adapters;
    };

    // The arguments of the last CreateDevice call.
    struct CreateCall
    {
        uint32_t adapter = 0;
        DeviceType type = DeviceType::Hal;
        Window* focusWindow = nullptr;
        uint32_t behaviourFlags = 0;
        PresentParameters params;
        HResult result = kOk;
    };

    explicit ScriptedSource(Script script);

    // One adapter with a windowed hardware device: desktop 1024 x 768 in
    // X8R8G8B8, modes 640 x 480, 800 x 600 and 1024 x 768 in X8R8G8B8 and
    // R5G6B5, depth formats D16 and D24S8.
    static Script StandardScript();
    // A source of the standard script: the source factory most tests
    // install.
    static std::unique_ptr<AdapterSource> CreateStandard();
    static DeviceScript HalDevice(std::vector<Format> displayFormats,
                                  std::vector<Format> depthFormats);
    static DeviceScript RefDevice(std::vector<Format> displayFormats,
                                  std::vector<Format> depthFormats);

    uint32_t GetAdapterCount() override;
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

    const Script& GetScript() const { return script_; }
    const std::vector<CreateCall>& GetCreateCalls() const { return createCalls_; }
    // The device of the last successful CreateDevice (owned by the caller).
    RecordingDevice* GetLastDevice() const { return lastDevice_; }

private:
    const DeviceScript* Find(uint32_t adapter, DeviceType type) const;

    Script script_;
    std::vector<CreateCall> createCalls_;
    RecordingDevice* lastDevice_ = nullptr;
};

} // namespace Gfx
