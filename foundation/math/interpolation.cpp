#include "foundation/math/interpolation.h"

#include <cmath>

namespace
{

// The float nearest 1/255 is slightly above it, so every channel c maps to a
// unit value whose product with 255 is a hair above c and truncates back to
// c. The blend runs in double: in float, fa + (fb − fa)·1 can land just
// below fb and truncate to one less, and a key would not give back its own
// colour.
constexpr double ChannelToUnit = 0.003921569f;

std::uint8_t BlendChannel(std::uint8_t a, std::uint8_t b, float t)
{
    const double fa = a * ChannelToUnit;
    const double fb = b * ChannelToUnit;
    double v = fa + (fb - fa) * t;
    // Written so that a NaN fraction lands on 0 instead of reaching the
    // integer conversion, where it would be undefined.
    if (!(v > 0))
        v = 0;
    else if (v > 1)
        v = 1;
    return static_cast<std::uint8_t>(v * 255);
}

} // namespace

void InterpolateLinearColour(Colour& out, const Colour& a, const Colour& b, float t)
{
    const Colour from = a;
    const Colour to = b;
    out.a = BlendChannel(from.a, to.a, t);
    out.r = BlendChannel(from.r, to.r, t);
    out.g = BlendChannel(from.g, to.g, t);
    out.b = BlendChannel(from.b, to.b, t);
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
    if (1 - c > 0.0001f)
    {
        const float theta = std::acos(c);
        const float sinTheta = std::sin(theta);
        k0 = std::sin((1 - t) * theta) / sinTheta;
        k1 = std::sin(t * theta) / sinTheta;
    }
    out = from * k0 + to * k1;
}
