/*
 * Provides the quaternion operations kept out of the header: length, normalising and the Hamilton
 * product.
 */
#include "foundation/math/quaternion.h"

#include <cmath>

float Length(const Quaternion& q)
{
    return std::sqrt(Dot(q, q));
}

Quaternion Normalise(const Quaternion& q)
{
    const float length = Length(q);
    // Only an exact zero is caught, avoiding 0/0; a tiny nonzero length is still divided by.
    if (length == 0)
        return Quaternion::Identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion HamiltonProduct(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
