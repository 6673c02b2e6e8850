#pragma once

#include "foundation/math/vector.h"

namespace Flarion
{

// The tables random directions are drawn from.
inline constexpr int kNumDirs2D = 32;
inline constexpr int kDirRings3D = 30;
inline constexpr int kNumDirs3D = 2 + kDirRings3D * kNumDirs2D;

// kNumDirs2D directions around the unit circle, counter-clockwise from +x,
// the angle stepping by a float 2π / 32 as effects have always drawn them.
void BuildDirs2D(Vector2* dirs);

// kNumDirs3D unit directions: +z first, -z last, and between them rings of
// the planar directions at heights evenly spread from near +z to near -z.
// Evenly spread heights cut the sphere into bands of equal area, so a table
// entry drawn at random is a direction spread evenly over the sphere.
void BuildDirs3D(const Vector2* dirs2D, Vector3* dirs);

} // namespace Flarion
