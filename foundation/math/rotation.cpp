#include "foundation/math/rotation.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/constants.h"

namespace
{

// Shared by the Matrix3 and Matrix4 forms; `at(row, col)` reads the 3×3
// rotation block.
template <typename At>
Quaternion FromRotationBlock(const At& at, bool normalise)
{
    Quaternion q;
    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace >= 0)
    {
        const float s = std::sqrt(trace + 1);
        q.w = s * 0.5f;
        q.x = (at(1, 2) - at(2, 1)) * 0.5f / s;
        q.y = (at(2, 0) - at(0, 2)) * 0.5f / s;
        q.z = (at(0, 1) - at(1, 0)) * 0.5f / s;
    }
    else
    {
        int i = 0;
        if (at(1, 1) > at(0, 0))
            i = 1;
        if (at(2, 2) > at(i, i))
            i = 2;
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        const float s = std::sqrt(at(i, i) - at(j, j) - at(k, k) + 1);
        float* const xyz[3] = {&q.x, &q.y, &q.z};
        *xyz[i] = s * 0.5f;
        q.w = (at(j, k) - at(k, j)) * 0.5f / s;
        *xyz[j] = (at(i, j) + at(j, i)) * 0.5f / s;
        *xyz[k] = (at(i, k) + at(k, i)) * 0.5f / s;
    }
    return normalise ? Normalise(q) : q;
}

} // namespace

Matrix4 QuaternionToMatrix4(const Quaternion& q)
{
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    Matrix4 m;
    m(0, 0) = 1 - 2 * (y * y + z * z);
    m(0, 1) = 2 * (x * y + z * w);
    m(0, 2) = 2 * (x * z - y * w);
    m(1, 0) = 2 * (x * y - z * w);
    m(1, 1) = 1 - 2 * (x * x + z * z);
    m(1, 2) = 2 * (y * z + x * w);
    m(2, 0) = 2 * (x * z + y * w);
    m(2, 1) = 2 * (y * z - x * w);
    m(2, 2) = 1 - 2 * (x * x + y * y);
    return m;
}

Matrix4 Matrix4FromRotationTranslation(const Quaternion& q, const Vector3& t)
{
    Matrix4 m = QuaternionToMatrix4(q);
    m.SetTranslation(t);
    return m;
}

Quaternion QuaternionFromMatrix4(const Matrix4& m, bool normalise)
{
    return FromRotationBlock([&m](int row, int col) { return m(row, col); }, normalise);
}

Quaternion QuaternionFromMatrix3(const Matrix3& m, bool normalise)
{
    return FromRotationBlock([&m](int row, int col) { return m(row, col); }, normalise);
}

Matrix3 Matrix3FromAxisAngle(const Vector3& a, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    Matrix3 m;
    m(0, 0) = c + t * a.x * a.x;
    m(0, 1) = t * a.x * a.y - s * a.z;
    m(0, 2) = t * a.x * a.z + s * a.y;
    m(1, 0) = t * a.x * a.y + s * a.z;
    m(1, 1) = c + t * a.y * a.y;
    m(1, 2) = t * a.y * a.z - s * a.x;
    m(2, 0) = t * a.x * a.z - s * a.y;
    m(2, 1) = t * a.y * a.z + s * a.x;
    m(2, 2) = c + t * a.z * a.z;
    return m;
}

Quaternion QuaternionFromAxisAngle(const Vector3& axis, float angle, bool normalise)
{
    const float half = angle / 2;
    const float s = std::sin(half);
    const Quaternion q{s * axis.x, s * axis.y, s * axis.z, std::cos(half)};
    return normalise ? Normalise(q) : q;
}

Vector3 QuaternionToEuler(const Quaternion& q)
{
    const Matrix4 m = QuaternionToMatrix4(Normalise(q));
    // The pole is recognised only when asin gives exactly π/2, that is when
    // −m02 reaches 1; the test runs in double so that float rounding of the
    // angle cannot hide it.
    const double y = std::asin(std::clamp(-static_cast<double>(m(0, 2)), -1.0, 1.0));
    constexpr double halfPi = 1.5707963267948966;
    if (std::fabs(y - halfPi) >= 1e-12)
        return {std::atan2(m(1, 2), m(2, 2)), static_cast<float>(y), std::atan2(m(0, 1), m(0, 0))};
    // At the pole the x and z turns share one axis; z takes the whole turn.
    // Row 1 is then (−sin z, cos z, 0): acos gives the size of the turn and
    // m10 its sense, without which the angles would rebuild the mirrored
    // rotation.
    const float z = std::acos(std::clamp(m(1, 1), -1.0f, 1.0f));
    return {0, Pi * 0.5f, m(1, 0) > 0 ? -z : z};
}
