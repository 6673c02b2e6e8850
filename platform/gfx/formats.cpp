/*
 * Answers size questions about primitives, pixels and depth buffers from switch tables, with zero
 * for a value that a table does not list.
 */
#include "platform/gfx/formats.h"

namespace Gfx
{

// The arithmetic wraps in 32 bits: a triangle list overflows above 1431655765 primitives, so a
// caller has to bound the count first. Zero primitives still give 1 for a line strip and 2 for a
// triangle strip or fan.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t primitives)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return primitives;
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::LineStrip:
        return primitives + 1;
    case PrimitiveType::TriangleList:
        return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    }
    return 0;
}

uint32_t FormatBytesPerPixel(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::D32:
    case Format::D24S8:
    case Format::D24X8:
    case Format::D24X4S4:
        return 4;
    case Format::R8G8B8:
        return 3;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
    case Format::X4R4G4B4:
    case Format::D16:
    case Format::D16Lockable:
    case Format::D15S1:
        return 2;
    case Format::A8:
        return 1;
    // The vertex and index buffer formats end here as well.
    default:
        return 0;
    }
}

DepthBits GetDepthBits(Format format)
{
    switch (format)
    {
    case Format::D16:
    case Format::D16Lockable:
        return {16, 0};
    case Format::D15S1:
        return {15, 1};
    case Format::D24X8:
        return {24, 0};
    case Format::D24S8:
        return {24, 8};
    case Format::D24X4S4:
        return {24, 4};
    case Format::D32:
        return {32, 0};
    default:
        return {};
    }
}

bool IsDepthFormat(Format format)
{
    // A new depth format must be listed in GetDepthBits to be recognised here.
    return GetDepthBits(format).depth != 0;
}

} // namespace Gfx
