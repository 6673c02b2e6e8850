/*
 * Holds a camera's screen region, projection and view matrix, and sends them to the device at the
 * start of a view. Setters that affect the projection store their values and raise a modified
 * flag; Update rebuilds the matrix only when that flag is set. The form of Update that takes a
 * device then sets the viewport and both transforms and clears the target.
 */
#include "render/view.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/device.h"
#include "render/screen_metrics.h"

namespace Flarion
{

namespace
{

// A pixel coordinate or size truncated towards zero; negative or not a
// number gives 0.
uint32_t ToPixels(float value)
{
    // Written as a negated test so that a NaN, which fails every comparison, also ends here.
    if (!(value > 0.0f))
        return 0;
    // As a float this limit rounds to 4294967296, and the next lower float is 4294967040, so
    // whatever reaches the cast fits in 32 bits.
    if (value >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

} // namespace

View::View()
{
    CalcFocalLengths();
}

void View::SetViewRegion(float top, float left, float width, float height)
{
    top_ = top;
    left_ = left;
    // At least one pixel each way, because CalcProjMatrix divides by half the width and half the
    // height.
    width_ = std::max(width, 1.0f);
    height_ = std::max(height, 1.0f);
    modified_ = true;
    CalcFocalLengths();
}

void View::SetProjection(ProjectionMode mode, float aspect, float nearClip, float farClip)
{
    mode_ = mode;
    aspect_ = aspect;
    nearClip_ = nearClip;
    farClip_ = farClip;
    modified_ = true;
}

void View::SetPerspective(float fieldOfView, float aspect, float nearClip, float farClip)
{
    fieldOfView_ = fieldOfView;
    SetProjection(ProjectionMode::Perspective, aspect, nearClip, farClip);
    CalcFocalLengths();
}

void View::SetOrtho(float orthoHeight, float aspect, float nearClip, float farClip)
{
    orthoHeight_ = orthoHeight;
    SetProjection(ProjectionMode::Orthographic, aspect, nearClip, farClip);
}

// Copies the region height as it is now, making one unit one pixel high; call it again after
// SetViewRegion changes the height.
void View::SetScreenOrtho(float nearClip, float farClip)
{
    SetOrtho(height_, aspect_, nearClip, farClip);
}

// The modified flag is not raised, since it covers only the projection; the view matrix is sent at
// each Update with a device.
void View::SetViewMatrix(const Matrix4& view)
{
    viewMatrix_ = view;
    inverseViewMatrix_ = Matrix4Inverse(view);
}

void View::SetScreenMetrics(const ScreenMetrics* metrics)
{
    metrics_ = metrics;
    modified_ = true;
    CalcFocalLengths();
}

// For a width of 640 and a field of view of 90 degrees, the tangent of 45 degrees is 1 and the
// length is 320 pixels. The pixel aspect is read only here, so a change inside the metrics waits
// for the next call.
void View::CalcFocalLengths()
{
    focalLengthX_ = (width_ * 0.5f) / std::tan(fieldOfView_ * 0.5f);
    // Square pixels need no correction; the product is skipped so that the
    // two lengths are then exactly equal.
    focalLengthY_ = metrics_ ? focalLengthX_ * metrics_->GetPixelAspect() : focalLengthX_;
}

void View::CalcProjMatrix(Matrix4& result, float nearClip, float farClip, float width, float height,
                          float focalLengthX, float focalLengthY, float centreX, float centreY,
                          bool flipY)
{
    const float halfWidth = width / 2;
    const float halfHeight = height / 2;
    const float a = focalLengthX / halfWidth;
    float b = focalLengthY / halfHeight;
    // With c and f, depth -nearClip maps to 0 and -farClip to 1 after the division by w, which is
    // -z. For clips 1 and 101 both are -1.01: z = -101 gives 102.01 - 1.01 = 101, divided by 101.
    // The clips must differ.
    const float c = farClip / (nearClip - farClip);
    const float d = (centreX - halfWidth) / halfWidth;
    float e = (centreY - halfHeight) / halfHeight;
    const float f = nearClip * farClip / (nearClip - farClip);
    if (flipY)
    {
        b = -b;
        e = -e;
    }
    result = Matrix4{{a, 0, 0, 0, 0, b, 0, 0, d, e, c, -1, 0, 0, f, 0}};
}

void View::CalcOrthoMatrix(Matrix4& result, float orthoHeight, float aspect, float nearClip,
                           float farClip)
{
    const float q = 1.0f / (nearClip - farClip);
    // Only x takes the absolute height, so a negative height flips the picture vertically without
    // mirroring it.
    result = Matrix4{{2.0f / (std::fabs(orthoHeight) * aspect), 0, 0, 0, 0, 2.0f / orthoHeight, 0,
                      0, 0, 0, q, 0, 0, 0, q * nearClip, 1}};
}

void View::Update()
{
    if (!modified_)
        return;
    if (mode_ == ProjectionMode::Perspective)
        CalcProjMatrix(projectionMatrix_, nearClip_, farClip_, width_, height_, focalLengthX_,
                       focalLengthY_, width_ * 0.5f, height_ * 0.5f, false);
    else
        CalcOrthoMatrix(projectionMatrix_, orthoHeight_, aspect_, nearClip_, farClip_);
    modified_ = false;
}

void View::Update(Gfx::Device* device)
{
    Update();
    if (!device)
        return;
    Gfx::Viewport viewport;
    viewport.x = ToPixels(left_);
    viewport.y = ToPixels(top_);
    viewport.width = ToPixels(width_);
    viewport.height = ToPixels(height_);
    viewport.minZ = 0.0f;
    viewport.maxZ = 1.0f;
    device->SetViewport(viewport);
    device->SetTransform(Gfx::TransformState::Projection,
                         Gfx::Matrix::FromFloats(projectionMatrix_.m));
    device->SetTransform(Gfx::TransformState::View, Gfx::Matrix::FromFloats(viewMatrix_.m));
    // Without rectangles Clear covers the current viewport, so the viewport has to be set first or
    // the region of an earlier view would be wiped.
    device->Clear(0, nullptr, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer,
                  clearColour_.GetValue(), clearDepth_, clearStencil_);
}

} // namespace Flarion
