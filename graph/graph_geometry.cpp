/*
 * Computes where the plot and the visualiser's strip lie, and how a value range is rounded and
 * divided by labels. The functions keep no state and depend only on their arguments and the
 * margins.
 */
#include "graph/graph_geometry.h"

#include <algorithm>
#include <cmath>

namespace GraphGeometry
{

Rect PlotRect(int width, int height, int stripHeight)
{
    // At height 200 with a strip of 40 the plot ends at 150 and the strip runs from 155 to 195:
    // kVisualiserGap also covers the bottom margin.
    Rect r{kLeftMargin, kTopMargin, width - kRightMargin,
           height - (stripHeight > 0 ? stripHeight + kVisualiserGap : kBottomMargin)};
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

Rect StripRect(int width, int height, int stripHeight)
{
    if (stripHeight <= 0)
        return Rect{};
    Rect r{kLeftMargin, 0, width - kRightMargin, height - kBottomMargin};
    r.top = r.bottom - stripHeight;
    return r;
}

int Trunc(float value)
{
    constexpr float kLimit = 16777216.0f;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

void RoundRange(float& minimum, float& maximum, float floorAtLeast)
{
    // With −12 … 12 the range becomes −20 … 20.
    minimum = minimum < -1 ? std::floor(minimum * 0.1f) * 10 : floorAtLeast;
    maximum = maximum > 1 ? std::ceil(maximum * 0.1f) * 10 : 1;
}

float CalcStep(int minimumPixels, int available, float minimum, float maximum)
{
    const float range = maximum - minimum;
    if (!std::isfinite(range))
        return 0;
    const auto fits = [&](float step)
    {
        // For range 1, 30 pixels a label and 200 available, 0.25 is the first to fit: 4 * 30 =
        // 120.
        return std::trunc(range / step) * static_cast<float>(minimumPixels) <
               static_cast<float>(available);
    };
    for (float step : {0.05f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f})
        if (fits(step))
            return step;
    for (float step = 10; std::isfinite(step); step *= 10)
        if (fits(step))
            return step;
    return 0;
}

} // namespace GraphGeometry
