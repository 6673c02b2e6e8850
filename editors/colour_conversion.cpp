/*
 * Converts colours between red, green, blue and hue, saturation, value, on floats and on the
 * chooser's integers. The integer functions scale bytes to unit values, call the float ones and
 * cut the results back through TruncClamped. Cutting loses precision, so a round trip can shift a
 * byte: (255, 128, 0) gives hue 30, which comes back as (255, 127, 0).
 */
#include "editors/colour_conversion.h"

#include <algorithm>
#include <cmath>

namespace ColourConversion
{

void RgbToHsv(float r, float g, float b, float& h, float& s, float& v)
{
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    if (!(max > 0.0f))
    {
        h = s = v = 0.0f;
        return;
    }
    v = max;
    const float delta = max - min;
    s = delta / max;
    if (!(delta > 0.0f))
    {
        // A grey has no hue.
        h = 0.0f;
        return;
    }
    // The offsets 0, 2 and 4 place red, green and blue on a circle of six sectors. (1, 0, 0.5)
    // gives -0.5, so -30 degrees, which is then moved to 330.
    if (r == max)
        h = (g - b) / delta;
    else if (g == max)
        h = (b - r) / delta + 2.0f;
    else
        h = (r - g) / delta + 4.0f;
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
}

void HsvToRgb(float h, float s, float v, float& r, float& g, float& b)
{
    if (s == 0.0f)
    {
        r = g = b = v;
        return;
    }
    if (!std::isfinite(h))
        h = 0.0f;
    h = std::fmod(h, 360.0f);
    if (h < 0.0f)
        h += 360.0f;
    float sector = h * 0.016666668f;
    // A hue a hair below 360 can round up to sector 6, which is sector 0.
    if (sector >= 6.0f)
        sector = 0.0f;
    // Hue 90 at full saturation and value is sector 1.5: i = 1, f = 0.5, p = 0 and q = 0.5, so the
    // colour is (0.5, 1, 0).
    const float whole = std::floor(sector);
    const int i = static_cast<int>(whole);
    const float f = sector - whole;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
}

int TruncClamped(float x, int lo, int hi)
{
    // Both limits are tested before the cast, since converting a float outside the range of int is
    // undefined.
    if (!(x > static_cast<float>(lo)))
        return lo; // also a NaN
    if (x >= static_cast<float>(hi))
        return hi;
    return static_cast<int>(x);
}

HsvInts HsvFromRgbBytes(int red, int green, int blue)
{
    float h = 0, s = 0, v = 0;
    RgbToHsv(static_cast<float>(red) * kByteUnit, static_cast<float>(green) * kByteUnit,
             static_cast<float>(blue) * kByteUnit, h, s, v);
    return {TruncClamped(h, 0, 359), UnitToByte(s), UnitToByte(v)};
}

void RgbBytesFromHsv(int hue, int saturation, int value, int& red, int& green, int& blue)
{
    float r = 0, g = 0, b = 0;
    HsvToRgb(static_cast<float>(hue), static_cast<float>(saturation) * kByteUnit,
             static_cast<float>(value) * kByteUnit, r, g, b);
    red = UnitToByte(r);
    green = UnitToByte(g);
    blue = UnitToByte(b);
}

} // namespace ColourConversion
