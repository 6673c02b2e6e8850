#pragma once

namespace Flarion
{
class Camera;
}

// How the 3D view steers its camera from the mouse and the keyboard.

// The mouse buttons held over the view.
enum ViewMouseButton : unsigned
{
    kViewLeftButton = 1u << 0,
    kViewMiddleButton = 1u << 1,
    kViewRightButton = 1u << 2,
};

// One mouse step of (dx, dy) pixels and `wheel` wheel units, with the
// buttons held and the options' camera control type (1 is "Type 2", which
// pitches the other way). The wheel moves along the camera's forward axis;
// the middle button pans; the right button zooms towards the pivot (never
// past it) and, with the left one, rolls; the left button alone orbits the
// pivot, `orbitDistance` ahead of the camera, about world Z and the camera's
// own right axis. A zoom changes the orbit distance.
void ControlCamera(Flarion::Camera& camera, unsigned buttons, float dx, float dy, float wheel,
                   unsigned controlType, float& orbitDistance);

// What the view's keys do to the camera: turns of 6 degrees and moves of 0.6
// along the camera's own axes.
enum class CameraKey
{
    PitchUp,
    PitchDown,
    YawRight,
    YawLeft,
    Forward,
    Backward,
    Right,
    Left,
    Up,
    Down,
};

void ApplyCameraKey(Flarion::Camera& camera, CameraKey key);
