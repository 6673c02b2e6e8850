#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/interpolation.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

// The interpolators of the key-frame tracks: out = the value at fraction t
// between a (t = 0) and b (t = 1). `out` may be the same object as a or b.
//
// The linear ones blend each component as a + (b − a)·t (vectors as
// t·b − t·a + a). In floats that sum can miss b by a rounding step at t = 1,
// so t = 1 gives b itself: a time on a key always yields that key's value.
FOUNDATION_API void InterpolateLinearFloat(float& out, const float& a, const float& b, float t);
FOUNDATION_API void InterpolateLinearVector2(Vector2& out, const Vector2& a, const Vector2& b,
                                             float t);
FOUNDATION_API void InterpolateLinearVector3(Vector3& out, const Vector3& a, const Vector3& b,
                                             float t);
FOUNDATION_API void InterpolateLinearVector4(Vector4& out, const Vector4& a, const Vector4& b,
                                             float t);

// The function a track of T takes from its owner: linear for float and the
// vectors, InterpolateLinearColour for colours, InterpolateSlerpQuaternion
// for rotations.
template <typename T>
using KeyFrameInterpolator = void (*)(T& out, const T& a, const T& b, float t);

template <typename T>
KeyFrameInterpolator<T> StandardInterpolator();

template <>
inline KeyFrameInterpolator<float> StandardInterpolator<float>()
{
    return &InterpolateLinearFloat;
}

template <>
inline KeyFrameInterpolator<Vector2> StandardInterpolator<Vector2>()
{
    return &InterpolateLinearVector2;
}

template <>
inline KeyFrameInterpolator<Vector3> StandardInterpolator<Vector3>()
{
    return &InterpolateLinearVector3;
}

template <>
inline KeyFrameInterpolator<Vector4> StandardInterpolator<Vector4>()
{
    return &InterpolateLinearVector4;
}

template <>
inline KeyFrameInterpolator<Colour> StandardInterpolator<Colour>()
{
    return &InterpolateLinearColour;
}

template <>
inline KeyFrameInterpolator<Quaternion> StandardInterpolator<Quaternion>()
{
    return &InterpolateSlerpQuaternion;
}
