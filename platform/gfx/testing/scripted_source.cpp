/*
 * Answers adapter, mode, format and device queries from the tables in script_, so results depend
 * on the script and not on the graphics hardware of the machine. Queries about a device type go
 * through Find, which turns an adapter number and a type into a table entry; the format checks
 * then search the lists of that entry. CreateDevice uses the same lookup but also changes state:
 * it makes a RecordingDevice with the scripted caps, logs the call in createCalls_ and updates
 * lastDevice_.
 */
#include "platform/gfx/testing/scripted_source.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/gfx/testing/recording_device.h"

namespace Gfx
{

namespace
{

bool Contains(const std::vector<Format>& formats, Format f)
{
    return std::find(formats.begin(), formats.end(), f) != formats.end();
}

} // namespace

ScriptedSource::ScriptedSource(Script script) : script_(std::move(script))
{
}

ScriptedSource::DeviceScript ScriptedSource::HalDevice(std::vector<Format> displayFormats,
                                                       std::vector<Format> depthFormats)
{
    DeviceScript d;
    d.type = DeviceType::Hal;
    d.caps = RecordingDevice::DefaultCaps();
    d.caps.deviceType = DeviceType::Hal;
    d.displayFormats = std::move(displayFormats);
    d.depthFormats = std::move(depthFormats);
    return d;
}

ScriptedSource::DeviceScript ScriptedSource::RefDevice(std::vector<Format> displayFormats,
                                                       std::vector<Format> depthFormats)
{
    DeviceScript d = HalDevice(std::move(displayFormats), std::move(depthFormats));
    // The type is stored twice and both copies must agree: Find matches on d.type, while
    // GetDeviceCaps hands out caps.deviceType.
    d.type = DeviceType::Ref;
    d.caps.deviceType = DeviceType::Ref;
    d.caps.devCaps = 0;
    return d;
}

std::unique_ptr<AdapterSource> ScriptedSource::CreateStandard()
{
    return std::make_unique<ScriptedSource>(StandardScript());
}

ScriptedSource::Script ScriptedSource::StandardScript()
{
    AdapterScript a;
    std::snprintf(a.identifier.description, sizeof(a.identifier.description), "%s",
                  "Scripted adapter");
    std::snprintf(a.identifier.driver, sizeof(a.identifier.driver), "%s", "scripted");
    a.desktop = DisplayMode{1024, 768, 60, Format::X8R8G8B8};
    // The format is the outer loop, so mode indices are grouped by format: 0 to 2 are X8R8G8B8 and
    // 3 to 5 are R5G6B5. Index 4, for example, is 800 x 600 in R5G6B5.
    for (Format f : {Format::X8R8G8B8, Format::R5G6B5})
        for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}})
            a.modes.push_back(DisplayMode{w, h, 60, f});
    a.devices.push_back(
        HalDevice({Format::X8R8G8B8, Format::R5G6B5}, {Format::D16, Format::D24S8}));
    Script s;
    s.adapters.push_back(std::move(a));
    return s;
}

// Gives null both for an adapter number past the end and for a type the adapter does not list. If
// a type is listed twice, the first entry wins. The result points into script_, so it must not
// outlive this source.
const ScriptedSource::DeviceScript* ScriptedSource::Find(uint32_t adapter, DeviceType type) const
{
    if (adapter >= script_.adapters.size())
        return nullptr;
    for (const DeviceScript& d : script_.adapters[adapter].devices)
        if (d.type == type)
            return &d;
    return nullptr;
}

uint32_t ScriptedSource::GetAdapterCount()
{
    return static_cast<uint32_t>(script_.adapters.size());
}

HResult ScriptedSource::GetAdapterIdentifier(uint32_t adapter, uint32_t,
                                             AdapterIdentifier* identifier)
{
    if (!identifier || adapter >= script_.adapters.size())
        return kInvalidCall;
    *identifier = script_.adapters[adapter].identifier;
    return kOk;
}

uint32_t ScriptedSource::GetAdapterModeCount(uint32_t adapter)
{
    return adapter < script_.adapters.size()
               ? static_cast<uint32_t>(script_.adapters[adapter].modes.size())
               : 0;
}

HResult ScriptedSource::EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* result)
{
    if (!result || adapter >= script_.adapters.size() ||
        mode >= script_.adapters[adapter].modes.size())
        return kInvalidCall;
    *result = script_.adapters[adapter].modes[mode];
    return kOk;
}

HResult ScriptedSource::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* result)
{
    if (!result || adapter >= script_.adapters.size())
        return kInvalidCall;
    *result = script_.adapters[adapter].desktop;
    return kOk;
}

HResult ScriptedSource::GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps)
{
    const DeviceScript* d = Find(adapter, type);
    // Tested before the lookup result, so a null caps pointer gives kInvalidCall even when the
    // device type is not scripted either.
    if (!caps)
        return kInvalidCall;
    if (!d)
        return kNotAvailable;
    *caps = d->caps;
    return kOk;
}

HResult ScriptedSource::CheckDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                        Format backBufferFormat, bool)
{
    const DeviceScript* d = Find(adapter, type);
    // The two formats must be identical, not merely compatible: an X8R8G8B8 display with an
    // A8R8G8B8 back buffer is refused. The windowed flag plays no part in the answer.
    if (!d || displayFormat != backBufferFormat || !Contains(d->displayFormats, displayFormat))
        return kNotAvailable;
    return kOk;
}

HResult ScriptedSource::CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                          uint32_t usage, ResourceType resourceType,
                                          Format checkFormat)
{
    const DeviceScript* d = Find(adapter, type);
    if (!d || !Contains(d->displayFormats, adapterFormat))
        return kNotAvailable;
    // A depth request is answered from depthFormats alone, and just for surfaces; a depth texture
    // is refused even in a listed format.
    if (usage & Usage::DepthStencil)
        return resourceType == ResourceType::Surface && Contains(d->depthFormats, checkFormat)
                   ? kOk
                   : kNotAvailable;
    // Without depth usage the answer ignores the resource type and the script: the two 32-bit
    // colour formats pass, while R5G6B5 fails even where it is a display format.
    return checkFormat == Format::A8R8G8B8 || checkFormat == Format::X8R8G8B8 ? kOk : kNotAvailable;
}

HResult ScriptedSource::CheckDepthStencilMatch(uint32_t adapter, DeviceType type,
                                               Format adapterFormat, Format renderTargetFormat,
                                               Format depthStencilFormat)
{
    const DeviceScript* d = Find(adapter, type);
    // The exclusion list is searched for the adapter format, not the render target format, and
    // overrides a match in depthFormats.
    if (!d || !Contains(d->displayFormats, adapterFormat) ||
        !Contains(d->displayFormats, renderTargetFormat) ||
        !Contains(d->depthFormats, depthStencilFormat) ||
        Contains(d->formatsWithoutDepth, adapterFormat))
        return kNotAvailable;
    return kOk;
}

HResult ScriptedSource::CreateDevice(uint32_t adapter, DeviceType type, Window* focusWindow,
                                     uint32_t behaviourFlags, PresentParameters* params,
                                     Device** device)
{
    // The parameters are copied before anything is written back through params, so the log keeps
    // what the caller asked for. Null parameters are logged as defaults.
    CreateCall call{
        adapter, type, focusWindow, behaviourFlags, params ? *params : PresentParameters{}, kOk};
    const DeviceScript* d = Find(adapter, type);
    if (!device || !params)
        call.result = kInvalidCall;
    else if (!d)
        call.result = kNotAvailable;
    else
        call.result = d->createResult;
    // Cleared before the outcome is acted on, so a failed call leaves the caller with null and not
    // a stale pointer.
    if (device)
        *device = nullptr;
    if (Succeeded(call.result))
    {
        // Getting here means params and device are both non-null and the type was found. The
        // parameters the device settled on are then copied back to the caller.
        auto* created = new RecordingDevice(*params, d->caps);
        *params = created->GetPresentParameters();
        *device = created;
        // A borrowed pointer: it dangles once the caller has destroyed the device, and a later
        // failed call leaves it unchanged.
        lastDevice_ = created;
    }
    // Failed calls are logged too, with their result.
    createCalls_.push_back(call);
    return call.result;
}

} // namespace Gfx
