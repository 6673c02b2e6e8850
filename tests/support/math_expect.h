#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"

// Approximate comparisons of the maths types, element by element.
namespace TestSupport
{

inline ::testing::AssertionResult Near(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::abs(a.m[i] - b.m[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-5f)
{
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
        std::abs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Component by component: q and −q count as different here.
inline ::testing::AssertionResult Near(const Quaternion& a, const Quaternion& b,
                                       float tolerance = 1e-5f)
{
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
        std::abs(a.z - b.z) <= tolerance && std::abs(a.w - b.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
           << b.y << ", " << b.z << ", " << b.w << ")";
}

// q and −q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                               float tolerance = 1e-5f)
{
    if (std::min(Length(a - b), Length(a + b)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
           << b.y << ", " << b.z << ", " << b.w << ")";
}

// Rotations written out here, so that the tests of code that composes
// rotations do not take their expectations from the library functions that
// code uses: a library product with its operands swapped would pass them.
//
// The Hamilton product a ⊗ b in its textbook form: the scalar
// aw·bw − a·b, the vector aw·b + bw·a + a × b.
inline Quaternion ReferenceProduct(const Quaternion& a, const Quaternion& b)
{
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return {a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y),
            a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
            a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x), a.w * b.w - dot};
}

// The turn by `angle` about the unit `axis`: (axis · sin(angle / 2),
// cos(angle / 2)).
inline Quaternion ReferenceAxisAngle(const Vector3& axis, float angle)
{
    const float s = std::sin(angle / 2);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

// Floats and vectors at random for tests that compare two forms of a
// computation over many inputs.
class RandomValues
{
public:
    explicit RandomValues(uint32_t seed) : engine(seed) {}
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine); }
    // Each component in [-r, r].
    Vector3 InCube(float r) { return {Uniform(-r, r), Uniform(-r, r), Uniform(-r, r)}; }

    std::mt19937 engine;
};

} // namespace TestSupport
