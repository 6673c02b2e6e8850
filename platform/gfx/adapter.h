#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/export.h"
#include "platform/gfx/formats.h"
#include "platform/gfx/result.h"

namespace Gfx
{

class Device;
class Window;

enum class DeviceType : uint32_t
{
    // Hardware rasterisation.
    Hal = 1,
    // The reference rasteriser: complete and slow.
    Ref = 2,
    Sw = 3,
};

struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// Flags of AdapterSource::GetAdapterIdentifier.
namespace Enum
{
constexpr uint32_t NoWhqlLevel = 0x2;
} // namespace Enum

struct AdapterIdentifier
{
    char driver[512] = {};
    char description[512] = {};
    uint64_t driverVersion = 0;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
    uint32_t revision = 0;
    uint8_t deviceIdentifier[16] = {};
    uint32_t whqlLevel = 0;
};

namespace Caps2
{
constexpr uint32_t CanRenderWindowed = 0x00080000;
} // namespace Caps2

namespace DevCaps
{
constexpr uint32_t HwTransformAndLight = 0x00010000;
constexpr uint32_t PureDevice = 0x00100000;
} // namespace DevCaps

namespace PrimitiveMiscCaps
{
constexpr uint32_t MaskZ = 0x2;
constexpr uint32_t CullNone = 0x10;
constexpr uint32_t CullCW = 0x20;
constexpr uint32_t CullCCW = 0x40;
constexpr uint32_t ColourWriteEnable = 0x80;
constexpr uint32_t BlendOp = 0x800;
// The device exists but renders nothing.
constexpr uint32_t NullReference = 0x1000;
} // namespace PrimitiveMiscCaps

// Behaviour flags of CreateDevice.
namespace Create
{
constexpr uint32_t FpuPreserve = 0x2;
constexpr uint32_t Multithreaded = 0x4;
constexpr uint32_t PureDevice = 0x10;
constexpr uint32_t SoftwareVertexProcessing = 0x20;
constexpr uint32_t HardwareVertexProcessing = 0x40;
constexpr uint32_t MixedVertexProcessing = 0x80;
} // namespace Create

// What a device type can do.
struct Caps
{
    DeviceType deviceType = DeviceType::Hal;
    uint32_t adapterOrdinal = 0;
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    uint32_t caps3 = 0;
    uint32_t devCaps = 0;
    uint32_t primitiveMiscCaps = 0;
    uint32_t rasterCaps = 0;
    uint32_t textureCaps = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t maxPrimitiveCount = 0;
    uint32_t maxVertexIndex = 0;
    uint32_t maxStreams = 0;
    uint32_t maxStreamStride = 0;
};

enum class SwapEffect : uint32_t
{
    None = 0,
    Discard = 1,
    Flip = 2,
    Copy = 3,
    CopyVSync = 4,
};

// Multisample types: 0 is none, 2 to 16 the number of samples.
constexpr uint32_t kMultisampleNone = 0;

struct PresentParameters
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = kMultisampleNone;
    SwapEffect swapEffect = SwapEffect::None;
    Window* deviceWindow = nullptr;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRateInHz = 0;
    uint32_t fullScreenPresentationInterval = 0;
};

// What the machine offers: its adapters, their display modes, the device
// types each can run and the formats those accept; and the creation of a
// device. One source stands for the whole rendering system of the process.
class PLATFORM_API AdapterSource
{
public:
    virtual ~AdapterSource() = default;

    virtual uint32_t GetAdapterCount() = 0;
    virtual HResult GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                         AdapterIdentifier* identifier) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter) = 0;
    virtual HResult EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* result) = 0;
    virtual HResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode* result) = 0;
    virtual HResult GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) = 0;
    virtual HResult CheckDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                    Format backBufferFormat, bool windowed) = 0;
    virtual HResult CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                      uint32_t usage, ResourceType resourceType,
                                      Format checkFormat) = 0;
    virtual HResult CheckDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                           Format renderTargetFormat,
                                           Format depthStencilFormat) = 0;
    // The device renders into params->deviceWindow (or the focus window when
    // that is null). On success the caller owns *device; the sizes chosen
    // for the back buffer are written back into params.
    virtual HResult CreateDevice(uint32_t adapter, DeviceType type, Window* focusWindow,
                                 uint32_t behaviourFlags, PresentParameters* params,
                                 Device** device) = 0;
};

// How the process makes its adapter source: the program installs the GL
// one, tests install scripted ones. Without a factory no source is made.
using SourceFactory = std::function<std::unique_ptr<AdapterSource>()>;

PLATFORM_API void SetSourceFactory(SourceFactory factory);
// Null when no factory is installed or the factory fails.
PLATFORM_API std::unique_ptr<AdapterSource> CreateSource();

// Installs a factory for the lifetime of the object and restores the
// previous one.
class PLATFORM_API ScopedSourceFactory
{
public:
    explicit ScopedSourceFactory(SourceFactory factory);
    ~ScopedSourceFactory();
    ScopedSourceFactory(const ScopedSourceFactory&) = delete;
    ScopedSourceFactory& operator=(const ScopedSourceFactory&) = delete;

private:
    SourceFactory previous_;
};

} // namespace Gfx
