#pragma once

#include <cstdint>

#include "foundation/math/matrix.h"

namespace Flarion
{
class Camera;
} // namespace Flarion

// The view matrix the sprite functions build an emitter's quads with, by
// its "Particle Type":
// - "Face Down": a fixed matrix, so the quads lie in the horizontal plane
//   whatever the camera does;
// - "Face Horizontal": the camera turned about the vertical axis only, so
//   the quads stand upright and face the camera sideways. Looking straight
//   up or down, where the forward axis has no horizontal part, the camera's
//   right axis, made horizontal, stands for the sideways direction;
// - any other type ("Face Camera", "Face Motion"): the inverse of the
//   camera's transformation, so the quads face the camera plane.
Matrix4 SpriteOrientation(uint32_t particleType, const Flarion::Camera& camera);
