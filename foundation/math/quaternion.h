#pragma once

#include <type_traits>

#include "platform/export.h"

// A rotation quaternion (x, y, z, w), w being the scalar part. Default
// construction gives the identity. Rotations are kept at unit length by the
// code that builds them; nothing here renormalises behind the caller's back.
struct FOUNDATION_API Quaternion
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static const Quaternion Identity;

    constexpr bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion Quaternion::Identity{0, 0, 0, 1};

static_assert(sizeof(Quaternion) == 4 * sizeof(float) && std::is_standard_layout_v<Quaternion> &&
              std::is_trivially_copyable_v<Quaternion>);

// Four-component arithmetic, as used for blending.
constexpr Quaternion operator+(const Quaternion& a, const Quaternion& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

constexpr Quaternion operator-(const Quaternion& a, const Quaternion& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

constexpr Quaternion operator-(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, -q.w};
}

constexpr Quaternion operator*(const Quaternion& q, float s)
{
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

constexpr Quaternion operator*(float s, const Quaternion& q)
{
    return q * s;
}

constexpr float Dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The inverse rotation of a unit quaternion.
constexpr Quaternion Conjugate(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// Four-component length.
FOUNDATION_API float Length(const Quaternion& q);

// Divides by the four-component length; a zero-length quaternion becomes the
// identity, so a degenerate input still yields a usable rotation.
FOUNDATION_API Quaternion Normalise(const Quaternion& q);

// The Hamilton product a ⊗ b, `a` being the left (first) operand:
//   w = aw·bw − ax·bx − ay·by − az·bz
//   x = aw·bx + ax·bw + ay·bz − az·by
//   y = aw·by − ax·bz + ay·bw + az·bx
//   z = aw·bz + ax·by − ay·bx + az·bw
// As rotations, a ⊗ b turns by b first and then by a. With the row-vector
// matrices of QuaternionToMatrix4 that reads
//   QuaternionToMatrix4(a ⊗ b) == QuaternionToMatrix4(b) * QuaternionToMatrix4(a).
// There is deliberately no Quaternion * Quaternion operator: every caller
// names the product and writes its operands in the order it means.
FOUNDATION_API Quaternion HamiltonProduct(const Quaternion& a, const Quaternion& b);
