#pragma once

#include "platform/export.h"

namespace Flarion
{

// How the pixels of the screen that shows the 3D view are shaped: the view
// scales its vertical focal length by it, so that a circle stays round.
class FLARX_API ScreenMetrics
{
public:
    virtual ~ScreenMetrics();
    // A pixel's width divided by its height: 1 for square pixels.
    virtual float GetPixelAspect() const = 0;
};

// Every flat panel of today: square pixels. What a view uses unless it is
// given other metrics.
class FLARX_API SquarePixelMetrics : public ScreenMetrics
{
public:
    float GetPixelAspect() const override { return 1.0f; }
};

// A desktop of `width` x `height` pixels stretched over a monitor of 4:3
// proportions, as on the tube monitors of old: at 1280 x 1024 each pixel is
// taller than it is wide.
class FLARX_API FourByThreeMonitorMetrics : public ScreenMetrics
{
public:
    // Sizes below one pixel count as one.
    FourByThreeMonitorMetrics(int width, int height);
    float GetPixelAspect() const override;

private:
    float width_;
    float height_;
};

} // namespace Flarion
