#pragma once

#include "platform/export.h"

// Keeping a vector at unit length while the user edits one or two of its
// components: the edited ones are kept (or clamped), the others are
// recomputed, each keeping its sign (zero counts as positive).

// x edited. |x| > 1 clamps x to ±1 and sets y = 0; otherwise y = ±√(1 − x²).
FOUNDATION_API void CompleteUnit2(float& x, float& y);

// x edited. |x| ≥ 1 clamps x to ±1 and sets q = r = 0; otherwise q and r
// share 1 − x² in the ratio of their squares. Two zero components come out
// equal and positive.
FOUNDATION_API void CompleteUnit3(float& x, float& q, float& r);

// a and b edited. When a² + b² > 1, c = 0 and (a, b) is scaled to unit
// length; otherwise c = ±√(1 − a² − b²).
FOUNDATION_API void CompleteUnitFromPair(float& c, float& a, float& b);
