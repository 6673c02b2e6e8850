#pragma once

#include <cstddef>
#include <type_traits>

#include "foundation/math/vector.h"
#include "platform/export.h"

// Row-major matrices for row vectors: a point is transformed as v·M, so
// "apply A, then B" is the product A * B. Rows 0-2 hold the images of the X,
// Y and Z axes; in a Matrix4, row 3 (elements 12, 13, 14) holds the
// translation and element 15 is 1 for affine transforms. This is the layout
// the graphics device takes directly.
//
// Default construction gives the identity.

struct Matrix3
{
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static const Matrix3 Identity;
    static const Matrix3 Zero;

    constexpr float& operator()(int row, int col) { return m[row * 3 + col]; }
    constexpr float operator()(int row, int col) const { return m[row * 3 + col]; }

    constexpr bool operator==(const Matrix3&) const = default;
};

struct Matrix4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4 Identity;
    static const Matrix4 Zero;

    constexpr float& operator()(int row, int col) { return m[row * 4 + col]; }
    constexpr float operator()(int row, int col) const { return m[row * 4 + col]; }

    // The first three elements of a row: an axis for rows 0-2, the
    // translation for row 3.
    constexpr Vector3 GetRow(int row) const { return {m[row * 4], m[row * 4 + 1], m[row * 4 + 2]}; }
    constexpr void SetRow(int row, const Vector3& v)
    {
        m[row * 4] = v.x;
        m[row * 4 + 1] = v.y;
        m[row * 4 + 2] = v.z;
    }
    constexpr Vector3 GetTranslation() const { return GetRow(3); }
    constexpr void SetTranslation(const Vector3& t) { SetRow(3, t); }

    constexpr bool operator==(const Matrix4&) const = default;
};

inline constexpr Matrix3 Matrix3::Identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
inline constexpr Matrix3 Matrix3::Zero{{0, 0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr Matrix4 Matrix4::Identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4 Matrix4::Zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// A pure translation by t.
constexpr Matrix4 Matrix4Translation(const Vector3& t)
{
    Matrix4 r;
    r.SetTranslation(t);
    return r;
}

static_assert(sizeof(Matrix3) == 9 * sizeof(float) && std::is_standard_layout_v<Matrix3> &&
              std::is_trivially_copyable_v<Matrix3> && offsetof(Matrix3, m) == 0);
static_assert(sizeof(Matrix4) == 16 * sizeof(float) && std::is_standard_layout_v<Matrix4> &&
              std::is_trivially_copyable_v<Matrix4> && offsetof(Matrix4, m) == 0);
static_assert(Matrix4Translation({2, 3, 4}).m[12] == 2 &&
                  Matrix4Translation({2, 3, 4}).m[13] == 3 &&
                  Matrix4Translation({2, 3, 4}).m[14] == 4 &&
                  Matrix4Translation({2, 3, 4}).m[15] == 1 &&
                  Matrix4Translation({2, 3, 4})(3, 0) == 2,
              "the translation lives in row 3, elements 12 to 14");

// Row-by-column products: (A * B)(r, c) = sum over k of A(r, k)·B(k, c),
// summed in increasing k.
constexpr Matrix3 operator*(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r = Matrix3::Zero;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col);
    return r;
}

constexpr Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r = Matrix4::Zero;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
    return r;
}

constexpr Matrix3 Transpose(const Matrix3& a)
{
    Matrix3 r = Matrix3::Zero;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r(row, col) = a(col, row);
    return r;
}

constexpr Matrix4 Transpose(const Matrix4& a)
{
    Matrix4 r = Matrix4::Zero;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(col, row);
    return r;
}

// v·M for a full four-component row vector.
constexpr Vector4 operator*(const Vector4& v, const Matrix4& a)
{
    return {v.x * a(0, 0) + v.y * a(1, 0) + v.z * a(2, 0) + v.w * a(3, 0),
            v.x * a(0, 1) + v.y * a(1, 1) + v.z * a(2, 1) + v.w * a(3, 1),
            v.x * a(0, 2) + v.y * a(1, 2) + v.z * a(2, 2) + v.w * a(3, 2),
            v.x * a(0, 3) + v.y * a(1, 3) + v.z * a(2, 3) + v.w * a(3, 3)};
}

// v·M for a Matrix3 (a rotation).
constexpr Vector3 operator*(const Vector3& v, const Matrix3& a)
{
    return {v.x * a(0, 0) + v.y * a(1, 0) + v.z * a(2, 0),
            v.x * a(0, 1) + v.y * a(1, 1) + v.z * a(2, 1),
            v.x * a(0, 2) + v.y * a(1, 2) + v.z * a(2, 2)};
}

// A point: (v, 1)·M, translation included, no division by w (the matrices
// of the scene are affine).
constexpr Vector3 TransformPoint(const Vector3& v, const Matrix4& a)
{
    return {v.x * a(0, 0) + v.y * a(1, 0) + v.z * a(2, 0) + a(3, 0),
            v.x * a(0, 1) + v.y * a(1, 1) + v.z * a(2, 1) + a(3, 1),
            v.x * a(0, 2) + v.y * a(1, 2) + v.z * a(2, 2) + a(3, 2)};
}

// A direction: (v, 0)·M, the translation left out.
constexpr Vector3 TransformDirection(const Vector3& v, const Matrix4& a)
{
    return {v.x * a(0, 0) + v.y * a(1, 0) + v.z * a(2, 0),
            v.x * a(0, 1) + v.y * a(1, 1) + v.z * a(2, 1),
            v.x * a(0, 2) + v.y * a(1, 2) + v.z * a(2, 2)};
}

// The upper-left 3×3 block (the rotation and scale of an affine matrix).
constexpr Matrix3 Matrix4ToMatrix3(const Matrix4& a)
{
    return {{a(0, 0), a(0, 1), a(0, 2), a(1, 0), a(1, 1), a(1, 2), a(2, 0), a(2, 1), a(2, 2)}};
}

// General inverse: the cofactors divided by the determinant. There is no
// singularity test; a singular matrix gives infinities or NaNs.
FOUNDATION_API Matrix4 Matrix4Inverse(const Matrix4& a);

// Inverse of a rotation plus translation: the 3×3 block transposed, the
// translation −t·Rᵀ, elements 3, 7, 11 = 0 and 15 = 1. Only right when the
// block is orthonormal.
FOUNDATION_API Matrix4 Matrix4RigidInverse(const Matrix4& a);

// Rotations by an angle in radians about one axis, c = cos, s = sin:
//   X: m11 = c, m12 = s, m21 = −s, m22 = c
//   Y: m00 = c, m02 = −s, m20 = s, m22 = c
//   Z: m00 = c, m01 = s, m10 = −s, m11 = c
FOUNDATION_API Matrix4 Matrix4RotationX(float angle);
FOUNDATION_API Matrix4 Matrix4RotationY(float angle);
FOUNDATION_API Matrix4 Matrix4RotationZ(float angle);

// An object standing at `eye` and facing `target`:
//   forward = Normalise(target − eye), side = Normalise(forward × up),
//   third = side × forward (not normalised);
// rows 0 = side, 1 = forward, 2 = third, 3 = eye; column 3 = (0, 0, 0, 1).
FOUNDATION_API Matrix4 Matrix4LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
