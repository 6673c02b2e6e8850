#pragma once

#include "platform/export.h"

// The arithmetic of the graph control that needs no window: the plot area,
// the mapping between graph units and pixels, the fitted value range and
// the spacing of the labels.
namespace GraphGeometry
{

// Margins of the plot area inside the control.
inline constexpr int kLeftMargin = 35;
inline constexpr int kTopMargin = 35;
inline constexpr int kRightMargin = 20;
inline constexpr int kBottomMargin = 5;
// Between the plot and a visualiser's strip.
inline constexpr int kVisualiserGap = 10;
// The most labels drawn along one axis.
inline constexpr int kMaxLabels = 200;

// A rectangle with exclusive right and bottom edges.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The plot area of a control of that size, with a strip of `stripHeight`
// below it (none when 0 or less).
FLARX_API Rect PlotRect(int width, int height, int stripHeight);
// The strip of a visualiser that wants `stripHeight` pixels; empty without.
FLARX_API Rect StripRect(int width, int height, int stripHeight);

// Truncates toward zero as the pixel arithmetic does, with values beyond any
// screen held at ±2^24 and NaN as 0, so that no conversion is undefined.
FLARX_API int Trunc(float value);

// The visible value range around [minimum, maximum] in tens: below −1 the
// lower end goes down to a multiple of ten, otherwise it is `floorAtLeast`
// (−1 when painting, 0 in ValidateYScale); above 1 the upper end goes up to
// a multiple of ten, otherwise it is 1.
FLARX_API void RoundRange(float& minimum, float& maximum, float floorAtLeast);

// The spacing of labels at least `minimumPixels` apart over `available`
// pixels spanning minimum … maximum: the first of 0.05, 0.1, 0.25, 0.5, 1,
// 2, 10, 100, … for which trunc(range / step) · minimumPixels < available.
// Past 10^10 the steps go on growing tenfold, so any finite range gets one;
// 0 when none fits (a range that is not finite, no pixels).
FLARX_API float CalcStep(int minimumPixels, int available, float minimum, float maximum);

} // namespace GraphGeometry
