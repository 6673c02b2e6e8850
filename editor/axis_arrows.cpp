/*
 * Draws an arrow along each axis of an object and finds the arrow whose tip the cursor is on.
 * Drawing and hit testing both start from the object's transformation and the same length share,
 * so a change to the arrows' shape or size has to be made in both.
 */
#include "editor/axis_arrows.h"

#include "foundation/math/matrix.h"
#include "render/camera.h"
#include "render/draw.h"
#include "runtime/effects/selectable3d.h"
#include "runtime/facade/flarx.h"

namespace
{

constexpr uint32_t kAxisColours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
constexpr uint32_t kHoverBrightening = 0xFF808080u;
// The arrows' length as a share of the distance from the camera.
constexpr float kArrowLength = 0.1f;
// 20 pixels, squared.
constexpr float kHitDistanceSquared = 400.0f;

} // namespace

Colour AxisArrowColour(int axis, bool hovered)
{
    // The index is not checked: axis must be 0 to 2, so the -1 that stands for no arrow must not
    // be passed here.
    const uint32_t colour = kAxisColours[axis];
    // The OR sets the top bit of each channel, so red 0xFFFF0000 becomes 0xFFFF8080 and a channel
    // already at FF stays there.
    return Colour{hovered ? colour | kHoverBrightening : colour};
}

void DrawPrimaryAxes(const Flarion::Selectable3D& object, int hoverAxis)
{
    const Matrix4& transformation = object.GetTransformation();
    const Vector3 position = transformation.GetTranslation();
    for (int axis = 0; axis < 3; ++axis)
        Flarion::DRAW_ScreenRay(position, transformation.GetRow(axis), kArrowLength, true,
                                AxisArrowColour(axis, axis == hoverAxis), nullptr);
}

int HitTestAxes(const Flarion::Selectable3D* object, const Flarion::Camera& camera,
                const Flarx& facade, int x, int y)
{
    if (!object)
        return -1;
    const Matrix4& transformation = object->GetTransformation();
    const Vector3 position = transformation.GetTranslation();
    const Vector3 yAxis = Normalise(transformation.GetRow(1));
    const Vector3 zAxis = Normalise(transformation.GetRow(2));
    // X is derived from the normalised Y and Z instead of being read from row 0; with
    // perpendicular rows it already has unit length.
    const Vector3 axes[3] = {Cross(yAxis, zAxis), yAxis, zAxis};
    Vector3 eye;
    camera.GetTranslate(eye);
    // An object 50 units from the camera gets arrows 5 units long.
    const float length = kArrowLength * Length(position - eye);

    int best = -1;
    float bestDistance = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        Vector3 tip;
        float inverseW = 0.0f;
        if (!facade.WorldToScreen(position + axes[axis] * length, tip, inverseW))
            continue;
        const float dx = tip.x - static_cast<float>(x);
        const float dy = tip.y - static_cast<float>(y);
        const float distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier axis on a tie. An offset of (12, 16) pixels
        // gives 144 + 256 = 400 and still counts.
        if (distance <= kHitDistanceSquared && (best < 0 || distance < bestDistance))
        {
            best = axis;
            bestDistance = distance;
        }
    }
    return best;
}
