#pragma once

#include <cstdint>

#include "foundation/math/colour.h"
#include "foundation/math/matrix.h"
#include "platform/export.h"

namespace Gfx
{
class Device;
}

namespace Flarion
{

class ScreenMetrics;

// The viewport and projection a frame is drawn with: the pixel region of the
// window, a perspective or orthographic projection, the view matrix and the
// clear values. Once per frame Update(device) programs the device's
// viewport and transforms and clears the frame.
//
// Projections are right-handed: the camera looks along its −Z, and depth
// runs from 0 at the near plane to 1 at the far plane. The field of view is
// horizontal. A new view is orthographic until SetPerspective.
class FLARX_API View
{
public:
    enum class ProjectionMode : uint32_t
    {
        Perspective = 0,
        Orthographic = 1,
    };

    View();

    // Sizes below one pixel count as one, so that no aspect ratio divides
    // by zero. Marks the view modified and recomputes the focal lengths.
    void SetViewRegion(float top, float left, float width, float height);
    // The aspect is kept for GetAspect; the perspective takes its shape from
    // the focal lengths.
    void SetPerspective(float fieldOfView, float aspect, float nearClip, float farClip);
    void SetOrtho(float orthoHeight, float aspect, float nearClip, float farClip);
    // Orthographic with the region's height as its height: one unit is one
    // pixel vertically.
    void SetScreenOrtho(float nearClip, float farClip);
    // Keeps the general inverse beside it.
    void SetViewMatrix(const Matrix4& view);
    void SetModified() { modified_ = true; }
    // The pixel shape the vertical focal length follows; null (the default)
    // means square pixels. Not owned; it must outlive the view's use of it.
    void SetScreenMetrics(const ScreenMetrics* metrics);
    const ScreenMetrics* GetScreenMetrics() const { return metrics_; }

    // Rebuilds the projection when modified.
    void Update();
    // The frame's set-up: Update, then the viewport, the projection and view
    // transforms, and a clear of colour and depth. Without a device only the
    // projection is rebuilt.
    void Update(Gfx::Device* device);

    void SetClearColour(const Colour& colour) { clearColour_ = colour; }
    void SetClearDepth(float depth) { clearDepth_ = depth; }
    void SetClearStencil(unsigned stencil) { clearStencil_ = stencil; }
    const Colour& GetClearColour() const { return clearColour_; }
    float GetClearDepth() const { return clearDepth_; }
    unsigned GetClearStencil() const { return clearStencil_; }

    float GetTop() const { return top_; }
    float GetLeft() const { return left_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    float GetNearClip() const { return nearClip_; }
    float GetFarClip() const { return farClip_; }
    float GetFieldOfView() const { return fieldOfView_; }
    float GetFocalLengthX() const { return focalLengthX_; }
    float GetFocalLengthY() const { return focalLengthY_; }
    float GetAspect() const { return aspect_; }
    float GetOrthoHeight() const { return orthoHeight_; }
    ProjectionMode GetProjectionMode() const { return mode_; }
    bool IsModified() const { return modified_; }

    const Matrix4& GetViewMatrix() const { return viewMatrix_; }
    const Matrix4& GetInverseViewMatrix() const { return inverseViewMatrix_; }
    const Matrix4& GetProjectionMatrix() const { return projectionMatrix_; }

protected:
    // A perspective projection for a region of width x height pixels with
    // the focal lengths and the centre in pixels; `flipY` turns it upside
    // down.
    static void CalcProjMatrix(Matrix4& result, float nearClip, float farClip, float width,
                               float height, float focalLengthX, float focalLengthY, float centreX,
                               float centreY, bool flipY);
    static void CalcOrthoMatrix(Matrix4& result, float orthoHeight, float aspect, float nearClip,
                                float farClip);

private:
    void SetProjection(ProjectionMode mode, float aspect, float nearClip, float farClip);
    void CalcFocalLengths();

    float top_ = 0;
    float left_ = 0;
    float width_ = 1;
    float height_ = 1;
    float nearClip_ = 0;
    float farClip_ = 1;
    Matrix4 viewMatrix_;
    Matrix4 inverseViewMatrix_;
    Matrix4 projectionMatrix_;
    float fieldOfView_ = 0.5235988f;
    float focalLengthX_ = 0;
    float focalLengthY_ = 0;
    float orthoHeight_ = 2;
    float aspect_ = 1;
    ProjectionMode mode_ = ProjectionMode::Orthographic;
    bool modified_ = true;
    Colour clearColour_{0xFF000000u};
    float clearDepth_ = 1.0f;
    unsigned clearStencil_ = 0;
    const ScreenMetrics* metrics_ = nullptr;
};

} // namespace Flarion
