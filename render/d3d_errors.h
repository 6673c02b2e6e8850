#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/result.h"

namespace Flarion
{

// Start-up problems of the 3D device, shown to the user by D3D.
namespace D3DError
{
constexpr Gfx::HResult NoDirect3D = Gfx::MakeResult(0x82000001u);
constexpr Gfx::HResult NoCompatibleDevices = Gfx::MakeResult(0x82000003u);
constexpr Gfx::HResult NoWindowableDevices = Gfx::MakeResult(0x82000004u);
constexpr Gfx::HResult NoHardwareDevice = Gfx::MakeResult(0x82000005u);
constexpr Gfx::HResult HalNotCompatible = Gfx::MakeResult(0x82000006u);
constexpr Gfx::HResult NoWindowedHal = Gfx::MakeResult(0x82000007u);
constexpr Gfx::HResult NoDesktopHal = Gfx::MakeResult(0x82000008u);
constexpr Gfx::HResult NoHalThisMode = Gfx::MakeResult(0x82000009u);
constexpr Gfx::HResult NonZeroRefCount = Gfx::MakeResult(0x8200000Au);
constexpr Gfx::HResult MediaNotFound = Gfx::MakeResult(0x8200000Bu);
constexpr Gfx::HResult ResizeFailed = Gfx::MakeResult(0x8200000Cu);
constexpr Gfx::HResult NullRefDevice = Gfx::MakeResult(0x8200000Du);
} // namespace D3DError

// How a message is shown.
enum D3DMessageKind : uint32_t
{
    MsgWarning = 0,
    // The program cannot go on.
    MsgFatal = 1,
    // The reference device was chosen instead of the hardware.
    MsgSwitchedToRef = 2,
};

// The message of a code; codes without one of their own get the generic text.
FLARX_API const char* D3DErrorText(Gfx::HResult code);
// What a message kind appends to the text ("" for plain warnings).
FLARX_API const char* D3DMessageSuffix(uint32_t kind);

} // namespace Flarion
