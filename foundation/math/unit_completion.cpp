#include "foundation/math/unit_completion.h"

#include <cmath>

namespace
{

// The magnitude with the sign of `like`, where zero (either zero) counts as
// positive.
float WithSignOf(float magnitude, float like)
{
    return like < 0 ? -magnitude : magnitude;
}

} // namespace

void CompleteUnit2(float& x, float& y)
{
    if (x > 1)
    {
        x = 1;
        y = 0;
        return;
    }
    if (x < -1)
    {
        x = -1;
        y = 0;
        return;
    }
    y = WithSignOf(std::sqrt(1 - x * x), y);
}

void CompleteUnit3(float& x, float& q, float& r)
{
    if (x >= 1)
    {
        x = 1;
        q = 0;
        r = 0;
        return;
    }
    if (x <= -1)
    {
        x = -1;
        q = 0;
        r = 0;
        return;
    }
    // c + e = (q² + r²)/(q·r), so s·c = (1 − x²)·q²/(q² + r²) and likewise
    // for r: the squares keep their ratio whatever the signs.
    const float c = r == 0 ? 1 : q / r;
    const float e = q == 0 ? 1 : r / q;
    const float s = (1 - x * x) / (c + e);
    q = WithSignOf(std::sqrt(s * c), q);
    r = WithSignOf(std::sqrt(s * e), r);
}

void CompleteUnitFromPair(float& c, float& a, float& b)
{
    const float lengthSquared = a * a + b * b;
    if (lengthSquared > 1)
    {
        const float length = std::sqrt(lengthSquared);
        c = 0;
        a /= length;
        b /= length;
        return;
    }
    c = WithSignOf(std::sqrt(1 - a * a - b * b), c);
}
