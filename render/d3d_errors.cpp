/*
 * Turns result codes and message kinds into the English text shown to the user.
 * D3D::DisplayErrorMsg prints the problem's text and directly after it the suffix for the kind, so
 * the two functions supply the halves of one message. Both return string literals, which stay
 * valid for the whole run and must not be freed or changed.
 */
#include "render/d3d_errors.h"

namespace Flarion
{

const char* D3DErrorText(Gfx::HResult code)
{
    // The line breaks inside the texts shape the message box. A text and its suffix share a
    // 512-byte buffer in DisplayErrorMsg, so longer wording has to leave room for both.
    switch (code)
    {
    case D3DError::NoDirect3D:
        return "Could not initialize Direct3D. You may\n"
               "want to check that the latest version of\n"
               "DirectX is correctly installed on your\n"
               "system.  Also make sure that this program\n"
               "was compiled with header files that match\n"
               "the installed DirectX DLLs.";
    case D3DError::NoCompatibleDevices:
        return "Could not find any compatible Direct3D\n"
               "devices.";
    case D3DError::NoWindowableDevices:
        return "This sample cannot run in a desktop\n"
               "window with the current display settings.\n"
               "Please change your desktop settings to a\n"
               "16- or 32-bit display mode and re-run this\n"
               "sample.";
    case D3DError::NoHardwareDevice:
        return "No hardware-accelerated Direct3D devices\n"
               "were found.";
    case D3DError::HalNotCompatible:
        return "This sample requires functionality that is\n"
               "not available on your Direct3D hardware\n"
               "accelerator.";
    case D3DError::NoWindowedHal:
        return "Your Direct3D hardware accelerator cannot\n"
               "render into a window.\n"
               "Press F2 while the app is running to see a\n"
               "list of available devices and modes.";
    case D3DError::NoDesktopHal:
        return "Your Direct3D hardware accelerator cannot\n"
               "render into a window with the current\n"
               "desktop display settings.\n"
               "Press F2 while the app is running to see a\n"
               "list of available devices and modes.";
    case D3DError::NoHalThisMode:
        return "This sample requires functionality that is\n"
               "not available on your Direct3D hardware\n"
               "accelerator with the current desktop display\n"
               "settings.\n"
               "Press F2 while the app is running to see a\n"
               "list of available devices and modes.";
    case D3DError::NonZeroRefCount:
        return "A D3D object has a non-zero reference\n"
               "count (meaning things were not properly\n"
               "cleaned up).";
    case D3DError::MediaNotFound:
        return "Could not load required media.";
    case D3DError::ResizeFailed:
        return "Could not reset the Direct3D device.";
    case D3DError::NullRefDevice:
        return "Warning: Nothing will be rendered.\n"
               "The reference rendering device was selected, but your\n"
               "computer only has a reduced-functionality reference device\n"
               "installed.  Install the DirectX SDK to get the full\n"
               "reference device.\n";
    // These two codes come from the graphics layer, not from D3DError. Sharing one switch requires
    // their values to differ from those of the other cases, or it would not compile.
    case Gfx::kOutOfMemory:
        return "Not enough memory.";
    case Gfx::kOutOfVideoMemory:
        return "Not enough video memory.";
    // Codes without a case of their own, such as other failures passed on from the device, get
    // this text, so the result is never null.
    default:
        return "Generic application error. Enable\n"
               "debug output for detailed information.";
    }
}

const char* D3DMessageSuffix(uint32_t kind)
{
    // A suffix opens with two line breaks because the caller adds no separator: NoHardwareDevice
    // with MsgSwitchedToRef gives "were found.", an empty line, then "Switching to the reference
    // rasterizer,".
    switch (kind)
    {
    case MsgFatal:
        return "\n\nThis sample will now exit.";
    case MsgSwitchedToRef:
        return "\n\nSwitching to the reference rasterizer,\n"
               "a software device that implements the entire\n"
               "Direct3D feature set, but runs very slowly.";
    // An empty string, not null, because the caller prints the result with %s.
    default:
        return "";
    }
}

} // namespace Flarion
