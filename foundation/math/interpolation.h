#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "platform/export.h"

// Interpolators for the key-frame tracks: out = the value at fraction t
// between a (t = 0) and b (t = 1). `out` may be the same object as a or b.

// Each channel linearly in the unit range, clamped to [0, 1] and scaled back
// to 0..255 truncating towards zero (so halfway between 0 and 255 is 127).
// The keys themselves come back exactly: t = 0 gives a and t = 1 gives b.
FOUNDATION_API void InterpolateLinearColour(Colour& out, const Colour& a, const Colour& b, float t);

// Spherical interpolation along the shorter arc (b is negated when a·b < 0);
// nearly equal rotations are blended linearly. The result is not
// renormalised.
FOUNDATION_API void InterpolateSlerpQuaternion(Quaternion& out, const Quaternion& a,
                                               const Quaternion& b, float t);
