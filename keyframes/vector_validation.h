#pragma once

namespace PLib
{

// How far the squared length of a normalised vector may exceed 1 before
// validation refuses it: room for the rounding of the unit-length editors.
inline constexpr float NormalisedTolerance = 1.0000001e-6f;

} // namespace PLib
