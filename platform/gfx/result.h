#pragma once

#include <cstdint>

// Result codes of the device layer. They are 32-bit signed on every platform,
// so failures stay negative wherever a caller tests them with `< 0`, and the
// numbers match the ones older documents and tools know.
namespace Gfx
{

using HResult = int32_t;

constexpr HResult MakeResult(uint32_t code)
{
    return static_cast<HResult>(code);
}

constexpr HResult kOk = 0;
constexpr HResult kFail = MakeResult(0x80004005u);
constexpr HResult kOutOfMemory = MakeResult(0x8007000Eu);
constexpr HResult kInvalidCall = MakeResult(0x8876086Cu);
constexpr HResult kNotAvailable = MakeResult(0x8876086Au);
constexpr HResult kOutOfVideoMemory = MakeResult(0x8876017Cu);
constexpr HResult kDeviceLost = MakeResult(0x88760868u);
// An image that cannot be decoded.
constexpr HResult kInvalidData = MakeResult(0x88760B59u);

constexpr bool Succeeded(HResult hr)
{
    return hr >= 0;
}

constexpr bool Failed(HResult hr)
{
    return hr < 0;
}

} // namespace Gfx
