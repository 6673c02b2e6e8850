/*
 * Gives the pixel shape of a desktop stretched to 4:3.
 */
#include "render/screen_metrics.h"

#include <algorithm>

namespace Flarion
{

ScreenMetrics::~ScreenMetrics() = default;

FourByThreeMonitorMetrics::FourByThreeMonitorMetrics(int width, int height)
    : width_(static_cast<float>(std::max(width, 1))),
      height_(static_cast<float>(std::max(height, 1)))
{
}

float FourByThreeMonitorMetrics::GetPixelAspect() const
{
    // 1024 x 768 gives 0.75 x 1.3333334, about 1: square pixels.
    return 1.0f / width_ * height_ * 1.3333334f;
}

} // namespace Flarion
