#pragma once

#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

// Conversions between quaternions, rotation matrices and angles (radians).

// The rotation matrix of q for row vectors (v·M rotates v by q):
//   m00 = 1 − 2(y² + z²)  m01 = 2(xy + zw)      m02 = 2(xz − yw)
//   m10 = 2(xy − zw)      m11 = 1 − 2(x² + z²)  m12 = 2(yz + xw)
//   m20 = 2(xz + yw)      m21 = 2(yz − xw)      m22 = 1 − 2(x² + y²)
// with zero translation and m33 = 1. q is used as it is, not normalised.
FOUNDATION_API Matrix4 QuaternionToMatrix4(const Quaternion& q);

// The rotation of q followed by the translation t (in row 3).
FOUNDATION_API Matrix4 Matrix4FromRotationTranslation(const Quaternion& q, const Vector3& t);

// The inverse of QuaternionToMatrix4, from the upper-left 3×3 block. When
// the trace is not negative it works from the trace; otherwise from the
// largest diagonal element (ties go to the lower index), which keeps the
// square root away from zero. The result is normalised when `normalise` is
// set, and is otherwise as long as the matrix's rotation is pure.
FOUNDATION_API Quaternion QuaternionFromMatrix4(const Matrix4& m, bool normalise);
FOUNDATION_API Quaternion QuaternionFromMatrix3(const Matrix3& m, bool normalise);

// The axis-angle matrix of a unit axis (x, y, z), with c = cos angle,
// s = sin angle and t = 1 − c:
//   m00 = c + t·x²     m01 = t·xy − s·z   m02 = t·xz + s·y
//   m10 = t·xy + s·z   m11 = c + t·y²     m12 = t·yz − s·x
//   m20 = t·xz − s·y   m21 = t·yz + s·x   m22 = c + t·z²
FOUNDATION_API Matrix3 Matrix3FromAxisAngle(const Vector3& axis, float angle);

// w = cos(angle/2), (x, y, z) = sin(angle/2)·axis; normalised when asked.
FOUNDATION_API Quaternion QuaternionFromAxisAngle(const Vector3& axis, float angle, bool normalise);

// Angles (x, y, z) such that the rotation is Rx(x)·Ry(y)·Rz(z) with the
// matrices of Matrix4RotationX/Y/Z, y in [−π/2, π/2]. The pole y = +π/2 is
// recognised when the matrix puts X exactly on −Z; there the x and z turns
// share one axis, x is 0 and z takes the whole turn. Close to either pole the
// float matrix limits y to about 3e−4 short of π/2.
FOUNDATION_API Vector3 QuaternionToEuler(const Quaternion& q);
