#pragma once

#include <cmath>

namespace PLib
{

// How far the squared length of a normalised vector may exceed 1 before
// validation refuses it: room for the rounding of the unit-length editors.
inline constexpr float NormalisedTolerance = 1.0000001e-6f;

// Whether a vector of that squared length passes as normalised (shorter
// ones do). A component that is not finite gives an infinite or NaN squared
// length, which is refused.
inline bool IsWithinUnitLength(float lengthSquared)
{
    return std::isfinite(lengthSquared) && lengthSquared - 1.0f <= NormalisedTolerance;
}

} // namespace PLib
