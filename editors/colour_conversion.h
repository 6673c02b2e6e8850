#pragma once

#include "platform/export.h"

// Hue, saturation and value as a second view of a colour, for the colour
// chooser. Hues are in degrees, everything else in 0 to 1.
namespace ColourConversion
{

// The float nearest 1/255: a byte b reads as the unit value b·kByteUnit.
inline constexpr float kByteUnit = 1.0f / 255.0f;

// Black gives hue, saturation and value 0; greys (and white) hue 0 and
// saturation 0.
FLARX_API void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);

// Any hue is taken round the circle into [0, 360); a hue that is not a
// number counts as 0.
FLARX_API void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);

// trunc(x) limited to lo … hi; a value that is not a number gives lo.
FLARX_API int TruncClamped(float x, int lo, int hi);

// trunc(unit · 255) as a byte (0 … 255).
inline int UnitToByte(float unit)
{
    return TruncClamped(unit * 255.0f, 0, 255);
}

// The chooser's integers: hue 0 … 359, saturation and value 0 … 255, from
// red, green and blue bytes, and back.
struct HsvInts
{
    int hue = 0;
    int saturation = 0;
    int value = 0;
};

FLARX_API HsvInts HsvFromRgbBytes(int red, int green, int blue);
FLARX_API void RgbBytesFromHsv(int hue, int saturation, int value, int& red, int& green, int& blue);

} // namespace ColourConversion
