#pragma once

#include <QImage>

#include "platform/export.h"

// The pictures the colour chooser's controls show, built pixel by pixel so
// that they are the same on every screen.
namespace ColourImages
{

// A w × h picture in one colour.
FLARX_API QImage Filled(int width, int height, int r, int g, int b);

// The hue-saturation field: column i has hue i/w · 359, row j saturation
// 1 − j/h, at full value.
FLARX_API QImage ChooserField(int width, int height);

// A ramp from black to (r, g, b): left to right for a horizontal slider,
// bottom to top for a vertical one.
FLARX_API void FillSliderGradient(QImage& image, bool vertical, int r, int g, int b);

// What shows through a translucent colour: two rows of five patches, black,
// white, red, green, blue over grey 0x40, grey 0xC0, magenta, yellow, cyan.
FLARX_API QImage AlphaPattern(int width, int height);

// `colour` laid over `pattern` with the constant opacity alpha/255 (no
// per-pixel alpha).
FLARX_API QImage BlendConstantAlpha(const QImage& pattern, const QImage& colour, int alpha);

// The chooser's marker: a black cross of single pixels, four either side
// of (x, y) and clipped to the picture, leaving (x, y) itself. Nothing when
// (x, y) lies outside.
FLARX_API void DrawChooserCross(QImage& image, int x, int y);

// The slider's marker: a line across the slider at p (a column of a
// horizontal slider, a row of a vertical one) shading from black at both
// ends towards white in the middle.
FLARX_API void DrawSliderMarker(QImage& image, bool vertical, int p);

} // namespace ColourImages
