#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/adapter.h"

namespace Flarion
{

// Capacities of the device enumeration.
constexpr uint32_t kMaxAdapters = 10;
constexpr uint32_t kMaxDevicesPerAdapter = 5;
constexpr uint32_t kMaxModesPerDevice = 150;
// Distinct display modes gathered per adapter before filtering.
constexpr uint32_t kMaxGatheredModes = 100;
// Distinct back-buffer formats per adapter; the desktop format comes first.
constexpr uint32_t kMaxFormats = 20;

// One usable full-screen mode of a device.
struct FLARX_API D3DModeInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    Gfx::Format format = Gfx::Format::Unknown;
    // Gfx::Create::* flags for device creation.
    uint32_t behavior = 0;
    // Gfx::Format::Unknown when no depth buffer is used.
    Gfx::Format depthStencilFormat = Gfx::Format::Unknown;
};

// One device type on one adapter.
struct FLARX_API D3DDeviceInfo
{
    Gfx::DeviceType deviceType = Gfx::DeviceType::Hal;
    Gfx::Caps caps;
    // "HAL" or "REF".
    const char* description = nullptr;
    bool canDoWindowed = false;
    uint32_t modeCount = 0;
    D3DModeInfo modes[kMaxModesPerDevice];
    uint32_t currentMode = 0;
    bool windowed = false;
    uint32_t multiSampleTypeWindowed = Gfx::kMultisampleNone;
    uint32_t multiSampleTypeFullscreen = Gfx::kMultisampleNone;
};

// One adapter and the devices it can run.
struct FLARX_API D3DAdapterInfo
{
    Gfx::AdapterIdentifier identifier;
    Gfx::DisplayMode desktopDisplayMode;
    uint32_t deviceCount = 0;
    D3DDeviceInfo devices[kMaxDevicesPerAdapter];
    uint32_t currentDevice = 0;
    // The adapter's number in the system, which devices are created on:
    // adapters without a usable device are not kept, so it can differ from
    // the record's index.
    uint32_t ordinal = 0;
};

} // namespace Flarion
