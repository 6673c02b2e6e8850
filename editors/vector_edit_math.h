#pragma once

#include <cmath>

#include "foundation/math/vector.h"
#include "platform/export.h"

// The arithmetic of the vector dialog, apart from its widgets. The dialog
// edits a direction (x, y, z) and a scale; in two dimensions z stays 0.
// A zero vector is never divided by its length: it stays zero.
namespace VectorEditMath
{

// The user typed component `index` (0 x, 1 y, 2 z) of a vector that must
// stay at unit length: unless it is unit length already, the other
// components are completed around the typed one (which is clamped to ±1).
FLARX_API void CompleteTyped(bool threeD, int index, float& x, float& y, float& z);

// Before a plane control moves the direction, (x, y, z) becomes a
// direction and the scale its length (see the dialog's rules).
FLARX_API void SplitDirectionAndScale(bool threeD, bool normalised, float& x, float& y, float& z,
                                      float& scale);

// A point (a, b) picked in the XY plane (fromXY) or the YZ plane goes into
// the direction, which is completed to unit length in three dimensions.
FLARX_API void ApplyPlanePoint(bool threeD, bool normalised, bool fromXY, float a, float b,
                               float& x, float& y, float& z);

// What the two plane controls show: the direction's (x, y) and (y, z),
// made unit length unless the vector is zero.
FLARX_API void PlanePoints(float x, float y, float z, Vector2& xy, Vector2& yz);

// v divided by its length; a zero (or not finite) vector is returned as it
// is.
template <FloatVector V>
V SafeNormalise(const V& v)
{
    const float length = Length(v);
    return length > 0.0f && std::isfinite(length) ? v / length : v;
}

} // namespace VectorEditMath
