#pragma once

#include "foundation/math/vector.h"
#include "platform/export.h"

namespace Flarion
{

class Camera;
class View;

// Where a world point appears in the view seen from the camera: x and y in
// pixels of the view region (from its top left), z the depth (0 at the near
// plane, 1 at the far plane), and 1/w, what screen-space vertices carry.
// A point at or behind the camera (w ≤ 0) has no place on the screen: the
// answer is false, with screen and inverseW zero.
FLARX_API bool WorldToScreen(const Camera& camera, const View& view, const Vector3& world,
                             Vector3& screen, float& inverseW);

// The ray from the camera through pixel (x, y) of the view: its origin is the
// camera's position, its direction unit length.
FLARX_API void ScreenToRay(const Camera& camera, const View& view, int x, int y, Vector3& origin,
                           Vector3& direction);

} // namespace Flarion
