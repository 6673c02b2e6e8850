/*
 * Blends two key values at a fraction t, colours through a temporary LinearColourBlend and
 * rotations by weighting both quaternions.
 */
#include "foundation/math/interpolation.h"

#include <cmath>

void InterpolateLinearColour(Colour& out, const Colour& a, const Colour& b, float t)
{
    out = LinearColourBlend(a, b).At(t);
}

void InterpolateSlerpQuaternion(Quaternion& out, const Quaternion& a, const Quaternion& b, float t)
{
    const Quaternion from = a;
    Quaternion to = b;
    if (from == to)
    {
        out = from;
        return;
    }
    float c = Dot(from, to);
    if (c < 0)
    {
        to = -to;
        c = -c;
    }
    float k0 = 1 - t;
    float k1 = t;
    // For nearly equal rotations sin(theta) approaches 0, so the linear weights stay instead of
    // being divided by it.
    if (1 - c > 0.0001f)
    {
        const float theta = std::acos(c);
        const float sinTheta = std::sin(theta);
        k0 = std::sin((1 - t) * theta) / sinTheta;
        k1 = std::sin(t * theta) / sinTheta;
    }
    out = from * k0 + to * k1;
}
