#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

// Plain value types of the device layer. They share their memory layout with
// the foundation's maths types, so callers pass those by reinterpretation:
// a Matrix is 16 row-major floats for row vectors (translation in elements
// 12 to 14), a Colour32 is 0xAARRGGBB, stored as the bytes B, G, R, A.
namespace Gfx
{

using Colour32 = uint32_t;

struct Matrix
{
    float m[16];

    static Matrix Identity() { return Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
    // From any 16 contiguous floats in the same layout.
    static Matrix FromFloats(const float* values)
    {
        Matrix r;
        std::memcpy(r.m, values, sizeof(r.m));
        return r;
    }
    float& operator()(int row, int column) { return m[row * 4 + column]; }
    float operator()(int row, int column) const { return m[row * 4 + column]; }
    friend bool operator==(const Matrix& a, const Matrix& b)
    {
        return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
    }
};
static_assert(sizeof(Matrix) == 64);

// A pixel rectangle: left and top inclusive, right and bottom exclusive.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The pixel region drawn into (origin at the top left) and the depth range.
struct Viewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Zeroed memory for texels and buffer contents; null when there is none.
struct FreeBytes
{
    void operator()(uint8_t* p) const { std::free(p); }
};
using ByteBlock = std::unique_ptr<uint8_t[], FreeBytes>;

inline ByteBlock AllocateZeroed(size_t size)
{
    return ByteBlock(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1)));
}

} // namespace Gfx
