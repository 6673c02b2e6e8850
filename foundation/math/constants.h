#pragma once

// Angle constants. The float values are the ones the stored documents and
// the degree conversions of the editors were made with; keep them as they
// are rather than deriving them from a more precise pi.
inline constexpr float Pi = 3.1415927f;
inline constexpr float TwoPi = 6.2831855f;
inline constexpr double TwoPiDouble = 6.283185307179586;
