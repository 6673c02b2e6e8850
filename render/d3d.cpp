/*
 * Sets up Direct3D rendering in two stages. Create makes the adapter source, fills the tables of
 * adapters, devices and modes and picks a device that can render into a window; Init turns that
 * choice into presentation parameters, a device and the two managers. The current adapter, device
 * and mode indices carry the result from one stage to the other, so Init can make a device only
 * after Create has succeeded. Resize reuses the stored parameters for a reset, and Kill releases
 * the managers, the device and the source in that order.
 */
#include "render/d3d.h"

#include <algorithm>
#include <cstdio>

#include "platform/message_box.h"

namespace Flarion
{

namespace
{

// In order of preference.
constexpr Gfx::Format kDepthCandidates[] = {Gfx::Format::D16,     Gfx::Format::D15S1,
                                            Gfx::Format::D24X8,   Gfx::Format::D24S8,
                                            Gfx::Format::D24X4S4, Gfx::Format::D32};

// Only these three formats count as 16-bit for the choice of the default mode; a format not named
// here is treated as something else.
bool IsSixteenBit(Gfx::Format f)
{
    return f == Gfx::Format::R5G6B5 || f == Gfx::Format::X1R5G5B5 || f == Gfx::Format::A1R5G5B5;
}

// 640 x 480 by default, in 16 bits where the device offers it; otherwise the
// first mode.
uint32_t DefaultMode(const D3DDeviceInfo& device)
{
    // The search stops at the first 16-bit 640 x 480 mode but otherwise runs on. With a 32-bit one
    // at index 0 and an R5G6B5 one at index 4, chosen goes from 0 to 4; without the second it
    // stays 0. Several matches with no 16-bit one among them leave the last.
    uint32_t chosen = device.currentMode;
    for (uint32_t m = 0; m < device.modeCount; ++m)
    {
        const D3DModeInfo& mode = device.modes[m];
        if (mode.width == 640 && mode.height == 480)
        {
            chosen = m;
            if (IsSixteenBit(mode.format))
                break;
        }
    }
    return chosen;
}

} // namespace

D3D::D3D() = default;

D3D::~D3D()
{
    Kill();
}

Gfx::HResult D3D::Create()
{
    // The source pointer doubles as the mark of a finished enumeration. That is why a failed one
    // resets it below: the next call then starts again instead of returning success with no usable
    // device.
    if (d3d_)
        return Gfx::kOk;
    d3d_ = Gfx::CreateSource();
    if (!d3d_)
        return DisplayErrorMsg(D3DError::NoDirect3D, MsgFatal);
    const Gfx::HResult hr = BuildDeviceList();
    if (Gfx::Failed(hr))
    {
        d3d_.reset();
        return DisplayErrorMsg(hr, MsgFatal);
    }
    return Gfx::kOk;
}

bool D3D::FindDepthStencilFormat(unsigned adapter, Gfx::DeviceType deviceType,
                                 Gfx::Format targetFormat, Gfx::Format* depthStencilFormat)
{
    if (!d3d_ || !depthStencilFormat)
        return false;
    // The first candidate that passes all three tests wins, so the order of the table decides. The
    // output is written only on success; on false the caller's value is unchanged.
    for (Gfx::Format candidate : kDepthCandidates)
    {
        const Gfx::DepthBits bits = Gfx::GetDepthBits(candidate);
        // With the default minimums of 16 and 0, a format with 15 depth bits is skipped before the
        // device is asked, while stencil bits exclude nothing.
        if (minDepthBits_ > bits.depth || minStencilBits_ > bits.stencil)
            continue;
        if (Gfx::Failed(d3d_->CheckDeviceFormat(adapter, deviceType, targetFormat,
                                                Gfx::Usage::DepthStencil,
                                                Gfx::ResourceType::Surface, candidate)))
            continue;
        // Support for the depth format alone is not enough: it must also work together with the
        // render target. The target format is passed twice because display and back buffer share
        // one format here.
        if (Gfx::Failed(d3d_->CheckDepthStencilMatch(adapter, deviceType, targetFormat,
                                                     targetFormat, candidate)))
            continue;
        *depthStencilFormat = candidate;
        return true;
    }
    return false;
}

void D3D::BuildDevice(uint32_t adapter, Gfx::DeviceType type, const Gfx::DisplayMode* modes,
                      uint32_t modeCount, const Gfx::Format* formats, uint32_t formatCount,
                      D3DDeviceInfo& device)
{
    const bool hal = type == Gfx::DeviceType::Hal;
    device = D3DDeviceInfo{};
    device.deviceType = type;
    // A failed query may leave the structure partly filled, so it is reset before the capability
    // bits are tested.
    if (Gfx::Failed(d3d_->GetDeviceCaps(adapter, type, &device.caps)))
        device.caps = Gfx::Caps{};
    device.description = hal ? "HAL" : "REF";

    // checks runs parallel to formats: entry k holds the answer for formats[k]. GatherModes keeps
    // formatCount within kMaxFormats, and entry 0 is the desktop format, which the windowed test
    // below relies on.
    FormatChecks checks[kMaxFormats] = {};
    for (uint32_t k = 0; k < formatCount; ++k)
        checks[k] = CheckFormat(adapter, device, formats[k], k == 0);

    for (uint32_t m = 0; m < modeCount; ++m)
    {
        for (uint32_t k = 0; k < formatCount; ++k)
        {
            // A mode is kept only when its own format was confirmed. One whose format found no
            // room in the format list matches no entry and is dropped here, as are modes beyond
            // the record's capacity.
            if (!checks[k].confirmed || formats[k] != modes[m].format ||
                device.modeCount >= kMaxModesPerDevice)
                continue;
            device.modes[device.modeCount++] =
                D3DModeInfo{modes[m].width, modes[m].height, modes[m].format, checks[k].behavior,
                            checks[k].depthStencilFormat};
            if (hal)
                halIsSampleCompatible_ = true;
        }
    }
    device.currentMode = DefaultMode(device);

    // A window shares the desktop's display format, so confirmation of another format does not
    // help: entry 0 has to pass, and the device must report that it can render windowed.
    if (formatCount > 0 && checks[0].confirmed &&
        (device.caps.caps2 & Gfx::Caps2::CanRenderWindowed))
    {
        device.canDoWindowed = true;
        device.windowed = true;
    }
}

D3D::FormatChecks D3D::CheckFormat(uint32_t adapter, const D3DDeviceInfo& device,
                                   Gfx::Format format, bool isDesktopFormat)
{
    FormatChecks checks;
    if (Gfx::Failed(d3d_->CheckDeviceType(adapter, device.deviceType, format, format, false)))
        return checks;
    if (device.deviceType == Gfx::DeviceType::Hal)
    {
        // These flags are raised before the depth-buffer test, so WhyReference can tell a missing
        // hardware device from one that exists but lacks something. They gather over all adapters
        // and are cleared only by BuildDeviceList.
        halExists_ = true;
        if (device.caps.caps2 & Gfx::Caps2::CanRenderWindowed)
        {
            halIsWindowedCompatible_ = true;
            if (isDesktopFormat)
                halIsDesktopCompatible_ = true;
        }
    }
    if (device.caps.devCaps & Gfx::DevCaps::HwTransformAndLight)
    {
        checks.behavior = Gfx::Create::HardwareVertexProcessing;
        // Direct3D accepts a pure device only together with hardware vertex processing, so the
        // flag is added inside this branch.
        if (device.caps.devCaps & Gfx::DevCaps::PureDevice)
            checks.behavior |= Gfx::Create::PureDevice;
    }
    else
    {
        checks.behavior = Gfx::Create::SoftwareVertexProcessing;
    }
    checks.confirmed = true;
    if (useDepthBuffer_)
        checks.confirmed =
            FindDepthStencilFormat(adapter, device.deviceType, format, &checks.depthStencilFormat);
    return checks;
}

Gfx::HResult D3D::BuildDeviceList()
{
    if (!d3d_)
        return Gfx::kFail;
    // The list is rebuilt from scratch, so a repeated enumeration never
    // appends past the capacities.
    adapterCount_ = 0;
    currentAdapter_ = 0;
    windowed_ = false;
    halExists_ = halIsWindowedCompatible_ = halIsDesktopCompatible_ = halIsSampleCompatible_ =
        false;

    const uint32_t sourceAdapters = d3d_->GetAdapterCount();
    for (uint32_t i = 0; i < sourceAdapters && adapterCount_ < kMaxAdapters; ++i)
    {
        // The slot index moves on only when the adapter turns out to have a usable device, so it
        // can differ from the source's index. If source adapter 0 has none, adapter 1 fills slot 0
        // with ordinal 1, and calls to the source must use the ordinal.
        D3DAdapterInfo& adapter = adapters_[adapterCount_];
        adapter = D3DAdapterInfo{};
        adapter.ordinal = i;
        d3d_->GetAdapterIdentifier(i, Gfx::Enum::NoWhqlLevel, &adapter.identifier);
        d3d_->GetAdapterDisplayMode(i, &adapter.desktopDisplayMode);

        Gfx::Format formats[kMaxFormats];
        uint32_t formatCount = 0;
        formats[formatCount++] = adapter.desktopDisplayMode.format;
        Gfx::DisplayMode modes[kMaxGatheredModes];
        uint32_t modeCount = 0;
        GatherModes(i, modes, modeCount, formats, formatCount);

        // Hardware comes first, so within an adapter ChooseWindowedDevice meets it before the
        // reference device. A type without modes leaves deviceCount alone, and the next type
        // overwrites its record.
        for (Gfx::DeviceType type : {Gfx::DeviceType::Hal, Gfx::DeviceType::Ref})
        {
            if (adapter.deviceCount >= kMaxDevicesPerAdapter)
                break;
            D3DDeviceInfo& device = adapter.devices[adapter.deviceCount];
            BuildDevice(i, type, modes, modeCount, formats, formatCount, device);
            if (device.modeCount > 0)
                ++adapter.deviceCount;
        }
        if (adapter.deviceCount > 0)
            ++adapterCount_;
    }

    if (adapterCount_ == 0)
        return D3DError::NoCompatibleDevices;
    return ChooseWindowedDevice();
}

void D3D::GatherModes(uint32_t adapter, Gfx::DisplayMode* modes, uint32_t& modeCount,
                      Gfx::Format* formats, uint32_t& formatCount)
{
    const uint32_t sourceModes = d3d_->GetAdapterModeCount(adapter);
    for (uint32_t m = 0; m < sourceModes; ++m)
    {
        Gfx::DisplayMode mode;
        if (Gfx::Failed(d3d_->EnumAdapterModes(adapter, m, &mode)))
            continue;
        // Both sides must reach their minimum: 640 x 400 stays, 640 x 350 goes.
        if (mode.width < 640 || mode.height < 400)
            continue;
        // The refresh rate is left out of the comparison, so 800 x 600 at 60 Hz and at 85 Hz in
        // one format become a single entry.
        const bool known = std::any_of(modes, modes + modeCount,
                                       [&mode](const Gfx::DisplayMode& g) {
                                           return g.width == mode.width &&
                                                  g.height == mode.height &&
                                                  g.format == mode.format;
                                       });
        if (known || modeCount >= kMaxGatheredModes)
            continue;
        mode.refreshRate = 0;
        modes[modeCount++] = mode;
        if (std::find(formats, formats + formatCount, mode.format) == formats + formatCount &&
            formatCount < kMaxFormats)
            formats[formatCount++] = mode.format;
    }
    // The device's mode table inherits this order, and currentMode is an index into it. Sorting
    // has to come before BuildDevice copies the modes.
    std::sort(modes, modes + modeCount,
              [](const Gfx::DisplayMode& a, const Gfx::DisplayMode& b)
              {
                  if (a.format != b.format)
                      return static_cast<uint32_t>(a.format) > static_cast<uint32_t>(b.format);
                  if (a.width != b.width)
                      return a.width < b.width;
                  return a.height < b.height;
              });
}

Gfx::HResult D3D::ChooseWindowedDevice()
{
    // The first windowed device in table order is taken, so a lower adapter goes before a higher
    // one whatever the device type. The message about the reference device is only a warning, and
    // the result is still success.
    for (uint32_t a = 0; a < adapterCount_; ++a)
    {
        D3DAdapterInfo& adapter = adapters_[a];
        for (uint32_t d = 0; d < adapter.deviceCount; ++d)
        {
            if (!adapter.devices[d].windowed)
                continue;
            adapter.currentDevice = d;
            currentAdapter_ = a;
            windowed_ = true;
            if (adapter.devices[d].deviceType == Gfx::DeviceType::Ref)
                DisplayErrorMsg(WhyReference(), MsgSwitchedToRef);
            return Gfx::kOk;
        }
    }
    return D3DError::NoWindowableDevices;
}

Gfx::HResult D3D::WhyReference() const
{
    // The tests run from the broadest cause to the narrowest, and the first flag not set names the
    // reason. Hardware with usable modes but no windowed rendering passes the first two and gives
    // NoWindowedHal.
    if (!halExists_)
        return D3DError::NoHardwareDevice;
    if (!halIsSampleCompatible_)
        return D3DError::HalNotCompatible;
    if (!halIsWindowedCompatible_)
        return D3DError::NoWindowedHal;
    if (!halIsDesktopCompatible_)
        return D3DError::NoDesktopHal;
    return D3DError::NoHalThisMode;
}

Gfx::HResult D3D::Init(Gfx::Window* window, int width, int height, Gfx::Window* focus)
{
    // A repeated call replaces what the last one made.
    ReleaseDevice();

    deviceWindow_ = window;
    // The stored focus window changes only when one is given; the call below uses the device
    // window in its place.
    if (focus)
        focusWindow_ = focus;
    Gfx::Window* focusForCall = focus ? focus : window;

    // This code is returned unchanged when there is no source or no enumerated adapter, because
    // creation is then never tried.
    Gfx::HResult hr = Gfx::kInvalidCall;
    bool triedHal = false;
    if (d3d_ && currentAdapter_ < adapterCount_)
    {
        const D3DAdapterInfo& adapter = adapters_[currentAdapter_];
        const D3DDeviceInfo& device = adapter.devices[adapter.currentDevice];
        const D3DModeInfo& mode = device.modes[device.currentMode];
        FillPresentParameters(adapter, device, mode, window, width, height);

        if (device.caps.primitiveMiscCaps & Gfx::PrimitiveMiscCaps::NullReference)
            DisplayErrorMsg(D3DError::NullRefDevice, MsgWarning);

        // The raw pointer passes to device_ only on success, so after a failure GetD3DDevice
        // returns null.
        Gfx::Device* created = nullptr;
        hr = d3d_->CreateDevice(adapter.ordinal, device.deviceType, focusForCall, mode.behavior,
                                &present_, &created);
        if (Gfx::Succeeded(hr))
            device_.reset(created);
        triedHal = device.deviceType == Gfx::DeviceType::Hal;
    }

    // The managers are made even when device creation failed, so GetBufferManager has an object to
    // return after Init.
    bufferManager_ = std::make_unique<BufferManager>();
    bufferManager_->Init(this, nullptr);
    textureManager_ = std::make_unique<TextureManager>(this);

    // This changes only the selection. The failure is still returned, and the caller has to call
    // Init again to get the reference device.
    if (Gfx::Failed(hr) && triedHal)
        FallBackToReference();
    return hr;
}

void D3D::FillPresentParameters(const D3DAdapterInfo& adapter, const D3DDeviceInfo& device,
                                const D3DModeInfo& mode, Gfx::Window* window, int width, int height)
{
    present_ = Gfx::PresentParameters{};
    present_.backBufferCount = 1;
    present_.windowed = device.windowed;
    present_.multiSampleType =
        device.windowed ? device.multiSampleTypeWindowed : device.multiSampleTypeFullscreen;
    present_.swapEffect = Gfx::SwapEffect::Discard;
    present_.deviceWindow = window;
    present_.enableAutoDepthStencil = useDepthBuffer_;
    present_.autoDepthStencilFormat = mode.depthStencilFormat;
    // A window takes the caller's size and the desktop's format, full screen takes all three from
    // the mode. Negative sizes become 0 first, since a cast of -1 would give 4294967295.
    if (windowed_)
    {
        present_.backBufferWidth = static_cast<uint32_t>(std::max(width, 0));
        present_.backBufferHeight = static_cast<uint32_t>(std::max(height, 0));
        present_.backBufferFormat = adapter.desktopDisplayMode.format;
    }
    else
    {
        present_.backBufferWidth = mode.width;
        present_.backBufferHeight = mode.height;
        present_.backBufferFormat = mode.format;
    }
}

void D3D::FallBackToReference()
{
    // Next time, the reference device of the first adapter, if it has one.
    D3DAdapterInfo& first = adapters_[0];
    // If the first adapter has no reference device, the loop ends without touching the selection
    // and the next Init tries the same device again.
    for (uint32_t d = 0; d < first.deviceCount; ++d)
    {
        if (first.devices[d].deviceType == Gfx::DeviceType::Ref)
        {
            currentAdapter_ = 0;
            first.currentDevice = d;
            windowed_ = first.devices[d].windowed;
            break;
        }
    }
}

Gfx::HResult D3D::Resize(Gfx::Window* window, int width, int height)
{
    // The check comes before the buffers are released, so a refused call leaves them and the
    // stored parameters as they were.
    if (!device_ || !window)
        return Gfx::kInvalidCall;
    // Buffers in the default pool must not exist across a reset.
    if (bufferManager_)
        bufferManager_->ReleaseAll();
    // Sizes are raised to at least 1, so a view collapsed to 0 x 0 asks for a 1 x 1 back buffer.
    // The remaining parameters stay as Init set them.
    present_.backBufferWidth = static_cast<uint32_t>(std::max(width, 1));
    present_.backBufferHeight = static_cast<uint32_t>(std::max(height, 1));
    present_.deviceWindow = window;
    return device_->Reset(&present_);
}

void D3D::ReleaseDevice()
{
    // Resetting an empty pointer does nothing, so this can run before the first Init and more than
    // once.
    bufferManager_.reset();
    textureManager_.reset();
    device_.reset();
}

void D3D::Kill()
{
    ReleaseDevice();
    d3d_.reset();
}

Gfx::HResult D3D::DisplayErrorMsg(Gfx::HResult code, unsigned long kind)
{
    char text[512];
    // snprintf cuts the text to 511 characters and a terminator, so an overlong message loses its
    // end but cannot overrun the buffer.
    std::snprintf(text, sizeof(text), "%s%s", D3DErrorText(code),
                  D3DMessageSuffix(static_cast<uint32_t>(kind)));
    const bool fatal = kind == MsgFatal;
    Platform::ShowMessage(text, "Window",
                          Platform::MsgOk |
                              (fatal ? Platform::MsgIconError : Platform::MsgIconWarning));
    // Until Init has stored a window there is nothing to close, so a fatal problem in the first
    // Create is shown and reported through the returned code alone.
    if (fatal && deviceWindow_)
        deviceWindow_->RequestClose();
    return code;
}

} // namespace Flarion
