#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

namespace Flarion
{

class Material;
class NoTexMaterial;

// Screen-space segments between world points, queued on the scene's draw
// queue (see SceneServices) to draw over the world. A null material draws
// with the fallback material; nothing is drawn without scene services or
// when an end lies at or behind the camera.

// From a to b, with an arrow head at b: two 10-pixel strokes back along the
// segment. There is no head when a and b (nearly) coincide, nor when they
// meet on the same pixel.
FLARX_API void DRAW_ScreenLine(const Vector3& a, const Vector3& b, bool arrow, const Colour& colour,
                               Material* material);

// From start along the direction for `length` times the start's distance
// from the camera, so that it keeps its size on the screen as the camera
// moves; the head needs a direction that is not zero.
FLARX_API void DRAW_ScreenRay(const Vector3& start, const Vector3& direction, float length,
                              bool arrow, const Colour& colour, Material* material);

// What a null material draws the segments with: the defaults of an
// untextured material.
FLARX_API const NoTexMaterial& GetScreenLineMaterial();

} // namespace Flarion
