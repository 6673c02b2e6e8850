#pragma once

#include <cstdint>

#include "platform/export.h"

// Surface, buffer and vertex formats, memory pools, usages and lock flags.
namespace Gfx
{

enum class Format : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,
    X4R4G4B4 = 30,
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
    VertexData = 100,
    Index16 = 101,
    Index32 = 102,
};

enum class Pool : uint32_t
{
    // Lost by a reset: must be released before one.
    Default = 0,
    // Kept in memory and restored by the device as needed; survives resets.
    Managed = 1,
    // Memory only; cannot be drawn from.
    SystemMem = 2,
    Scratch = 3,
};

enum class ResourceType : uint32_t
{
    Surface = 1,
    Volume = 2,
    Texture = 3,
    VolumeTexture = 4,
    CubeTexture = 5,
    VertexBuffer = 6,
    IndexBuffer = 7,
};

namespace Usage
{
constexpr uint32_t RenderTarget = 0x1;
constexpr uint32_t DepthStencil = 0x2;
constexpr uint32_t WriteOnly = 0x8;
constexpr uint32_t SoftwareProcessing = 0x10;
constexpr uint32_t DoNotClip = 0x20;
constexpr uint32_t Points = 0x40;
constexpr uint32_t Dynamic = 0x200;
} // namespace Usage

namespace Lock
{
constexpr uint32_t ReadOnly = 0x10;
constexpr uint32_t NoSysLock = 0x800;
// The caller promises not to touch data that queued draws still use.
constexpr uint32_t NoOverwrite = 0x1000;
// The old contents may be thrown away.
constexpr uint32_t Discard = 0x2000;
constexpr uint32_t NoDirtyUpdate = 0x8000;
} // namespace Lock

enum class PrimitiveType : uint32_t
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Number of indices (or vertices) that `primitives` primitives of the type
// take; 0 for an unknown type.
PLATFORM_API uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t primitives);

// Bytes per pixel of a texture or back-buffer format; 0 when unknown.
PLATFORM_API uint32_t FormatBytesPerPixel(Format format);
PLATFORM_API bool IsDepthFormat(Format format);

// Depth and stencil bits of a depth format (0, 0 otherwise).
struct DepthBits
{
    uint32_t depth = 0;
    uint32_t stencil = 0;
};
PLATFORM_API DepthBits GetDepthBits(Format format);

} // namespace Gfx
