/*
 * Turns mouse steps and key presses into moves and turns of the camera, whose local axes are X
 * right, Y forward and Z up. A mouse step applies the wheel first and then one button mode, tested
 * in the order middle, right, left. The orbit distance belongs to the caller and must be handed
 * back on the next step, since it is what locates the pivot.
 */
#include "editor/camera_control.h"

#include "foundation/math/constants.h"
#include "foundation/math/rotation.h"
#include "render/camera.h"

namespace
{

// 2 degrees a pixel.
constexpr float kTurnPerPixel = Pi * 0.01111111f;
// 6 degrees a key press.
constexpr float kTurnPerKey = Pi * 0.03333334f;
constexpr float kMovePerKey = 0.6f;
constexpr float kMovePerPixel = 0.2f;
constexpr unsigned kControlType2 = 1;

} // namespace

void ControlCamera(Flarion::Camera& camera, unsigned buttons, float dx, float dy, float wheel,
                   unsigned controlType, float& orbitDistance)
{
    // The wheel leaves orbitDistance alone, so the pivot travels along with the camera.
    if (wheel != 0.0f)
        camera.Move(Vector3{0.0f, kMovePerPixel * wheel, 0.0f}, 1.0f);
    if (!buttons)
        return;
    if (buttons & kViewMiddleButton)
    {
        camera.Move(Vector3{kMovePerPixel * dx, 0.0f, -kMovePerPixel * dy}, 1.0f);
        return;
    }
    if (buttons & kViewRightButton)
    {
        if (buttons & kViewLeftButton)
            camera.RotateZ(kTurnPerPixel * dx);
        // Dragging up gives a negative dy and moves forward: a dy of -10 makes a zoom of 2.
        float zoom = -kMovePerPixel * dy;
        // The camera never passes the pivot.
        if (zoom > orbitDistance)
            zoom = orbitDistance;
        camera.Move(Vector3{0.0f, zoom, 0.0f}, 1.0f);
        // Taking off the distance moved keeps the pivot where it is: 5 less a zoom of 2 leaves 3,
        // and zooming out lets it grow.
        orbitDistance -= zoom;
        return;
    }
    if (buttons & kViewLeftButton)
    {
        // Orbiting moves to the pivot, turns there and backs off by the same distance along the
        // new forward axis. Turning without these two moves would swing the pivot round the camera
        // instead.
        camera.Move(Vector3{0.0f, orbitDistance, 0.0f}, 1.0f);
        camera.Rotate(Matrix3FromAxisAngle(Vector3::UnitZ, kTurnPerPixel * dx));
        const float pitch = kTurnPerPixel * dy;
        camera.RotateX(controlType == kControlType2 ? -pitch : pitch);
        camera.Move(Vector3{0.0f, -orbitDistance, 0.0f}, 1.0f);
    }
}

void ApplyCameraKey(Flarion::Camera& camera, CameraKey key)
{
    // The orbit distance plays no part here, so a turn swings the pivot round the camera and a
    // move carries it along.
    switch (key)
    {
    case CameraKey::PitchUp:
        camera.RotateX(kTurnPerKey);
        break;
    case CameraKey::PitchDown:
        camera.RotateX(-kTurnPerKey);
        break;
    case CameraKey::YawRight:
        camera.RotateY(kTurnPerKey);
        break;
    case CameraKey::YawLeft:
        camera.RotateY(-kTurnPerKey);
        break;
    case CameraKey::Forward:
        camera.Move(Vector3{0.0f, kMovePerKey, 0.0f}, 1.0f);
        break;
    case CameraKey::Backward:
        camera.Move(Vector3{0.0f, -kMovePerKey, 0.0f}, 1.0f);
        break;
    case CameraKey::Right:
        camera.Move(Vector3{kMovePerKey, 0.0f, 0.0f}, 1.0f);
        break;
    case CameraKey::Left:
        camera.Move(Vector3{-kMovePerKey, 0.0f, 0.0f}, 1.0f);
        break;
    case CameraKey::Up:
        camera.Move(Vector3{0.0f, 0.0f, kMovePerKey}, 1.0f);
        break;
    case CameraKey::Down:
        camera.Move(Vector3{0.0f, 0.0f, -kMovePerKey}, 1.0f);
        break;
    }
}
