/*
 * Converts between world positions and view pixels, by matrices and a divide by w in one direction
 * and by focal lengths in the other.
 */
#include "render/projection.h"

#include "foundation/math/matrix.h"
#include "render/camera.h"
#include "render/view.h"

namespace Flarion
{

bool WorldToScreen(const Camera& camera, const View& view, const Vector3& world, Vector3& screen,
                   float& inverseW)
{
    Matrix4 toCamera;
    camera.GetViewMatrix(toCamera);
    // Vectors are rows multiplied from the left, so the camera matrix comes first.
    const Matrix4 toClip = toCamera * view.GetProjectionMatrix();
    const Vector4 clip = Vector4{world.x, world.y, world.z, 1.0f} * toClip;
    // Behind the camera the division would mirror the point onto the screen.
    if (!(clip.w > 0.0f))
    {
        screen = Vector3::Zero;
        inverseW = 0.0f;
        return false;
    }
    inverseW = 1.0f / clip.w;
    screen = Vector3{clip.x, clip.y, clip.z} * inverseW;
    // Maps x from -1..1 to 0..width, and y, which points up, to height..0: (0, 0) in a 640 by 480
    // view gives (320, 240). Points beyond the view's edges still answer true.
    screen.x = (screen.x + 1.0f) * view.GetWidth() * 0.5f;
    screen.y = (0.5f - screen.y * 0.5f) * view.GetHeight();
    return true;
}

void ScreenToRay(const Camera& camera, const View& view, int x, int y, Vector3& origin,
                 Vector3& direction)
{
    camera.GetTranslate(origin);
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    camera.GetRight(right);
    camera.GetUp(up);
    camera.GetForward(forward);
    forward = Normalise(forward);
    const float across = (static_cast<float>(x) - view.GetWidth() / 2) / view.GetFocalLengthX();
    const float down = (static_cast<float>(y) - view.GetHeight() / 2) / view.GetFocalLengthY();
    // Pixel y grows downward, hence the minus. A pixel one focal length right of the centre adds
    // one whole right vector to forward.
    direction = Normalise(forward + across * right - down * up);
}

} // namespace Flarion
