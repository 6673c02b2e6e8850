/*
 * Float vectors of two, three and four components with value semantics throughout. The compound
 * operators inside each struct do the component work; the free templates below copy the left
 * operand, apply the matching compound operator and return the copy, so a change to one form
 * carries over to the other. Lengths all come down to Dot of a vector with itself, and Normalise
 * divides by that length. The static_asserts pin the memory layout that raw copies of these
 * structs depend on.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/export.h"

// Plain float vectors. Default construction gives the zero vector; the
// components are public and laid out in order with no padding, so arrays of
// vectors can be handed to the graphics device as they are.
//
// Normalising a zero-length vector is not guarded: callers avoid it.

struct FOUNDATION_API Vector2
{
    float x = 0;
    float y = 0;

    // Declared const here and defined as inline constexpr after the structs, because a class is
    // incomplete inside its own braces and cannot hold a constexpr member of its own type.
    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 UnitX;
    static const Vector2 UnitY;

    constexpr Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor is taken by value, so v /= v.x is well defined: with {2, 4} both components are
    // divided by 2, although x has already become 1 when y is computed. A zero divisor is not
    // checked and gives infinities or NaNs.
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison, component by component, with no tolerance: 0 and -0 are equal, and a
    // vector holding a NaN is not equal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
};

struct FOUNDATION_API Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 UnitX;
    static const Vector3 UnitY;
    static const Vector3 UnitZ;

    constexpr Vector3& operator+=(const Vector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
};

// Also carries two texture-coordinate pairs (x, y) and (z, w).
struct FOUNDATION_API Vector4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4& operator+=(const Vector4& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    constexpr bool operator==(const Vector4&) const = default;
};

inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::UnitX{1, 0};
inline constexpr Vector2 Vector2::UnitY{0, 1};

inline constexpr Vector3 Vector3::Zero{0, 0, 0};
inline constexpr Vector3 Vector3::One{1, 1, 1};
inline constexpr Vector3 Vector3::UnitX{1, 0, 0};
inline constexpr Vector3 Vector3::UnitY{0, 1, 0};
inline constexpr Vector3 Vector3::UnitZ{0, 0, 1};

// An added member, a virtual function or padding would break the size or the layout traits and
// stop the build here, before a raw copy could go wrong.
static_assert(sizeof(Vector2) == 2 * sizeof(float) && std::is_standard_layout_v<Vector2> &&
              std::is_trivially_copyable_v<Vector2>);
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_standard_layout_v<Vector3> &&
              std::is_trivially_copyable_v<Vector3>);
static_assert(sizeof(Vector4) == 4 * sizeof(float) && std::is_standard_layout_v<Vector4> &&
              std::is_trivially_copyable_v<Vector4>);
// Fixes the outer components in place, which the size check alone would not notice if the members
// were reordered.
static_assert(offsetof(Vector4, x) == 0 && offsetof(Vector4, w) == 3 * sizeof(float));

// Arithmetic. Binary operators take a copy of the left operand, so
// `a = a - b` and the compound forms are safe with aliased arguments.

template <typename V>
concept FloatVector =
    std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4>;

// Both operands deduce the same V, so adding a Vector2 to a Vector3 does not compile. The concept
// also keeps these templates from matching unrelated types.
template <FloatVector V>
constexpr V operator+(V a, const V& b)
{
    return a += b;
}

template <FloatVector V>
constexpr V operator-(V a, const V& b)
{
    return a -= b;
}

template <FloatVector V>
constexpr V operator*(V a, float s)
{
    return a *= s;
}

template <FloatVector V>
constexpr V operator*(float s, V a)
{
    return a *= s;
}

template <FloatVector V>
constexpr V operator/(V a, float s)
{
    return a /= s;
}

// Multiplying by -1 turns a 0 component into -0, which still compares equal to 0.
template <FloatVector V>
constexpr V operator-(V a)
{
    return a *= -1.0f;
}

constexpr float Dot(const Vector2& a, const Vector2& b)
{
    return a.x * b.x + a.y * b.y;
}

constexpr float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float Dot(const Vector4& a, const Vector4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Right-handed: Cross(UnitX, UnitY) == UnitZ.
constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
{
    // Swapping the operands flips the sign: for UnitY and UnitX, z is 0·0 − 1·1 = -1. Parallel or
    // zero inputs give the zero vector, which must not go on to Normalise.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Enough for comparing distances without a square root, as long as the other side is squared too:
// {3, 4} gives 25, to be compared with a limit of 5 as 5·5.
template <FloatVector V>
constexpr float LengthSquared(const V& v)
{
    return Dot(v, v);
}

// The squares are summed in float, so a component beyond about 1.8e19 overflows and the length
// comes out infinite.
template <FloatVector V>
float Length(const V& v)
{
    return std::sqrt(Dot(v, v));
}

// Divides by the length.
template <FloatVector V>
V Normalise(const V& v)
{
    return v / Length(v);
}
