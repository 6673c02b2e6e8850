/*
 * Does the vector dialog's arithmetic on values passed by reference and keeps no state. A drag
 * calls SplitDirectionAndScale and then ApplyPlanePoint, typing calls CompleteTyped, and
 * PlanePoints turns the result into the two points to show.
 */
#include "editors/vector_edit_math.h"

#include <cmath>

#include "foundation/math/unit_completion.h"

namespace VectorEditMath
{

void CompleteTyped(bool threeD, int index, float& x, float& y, float& z)
{
    if (x * x + y * y + z * z == 1.0f)
        return;
    if (threeD)
    {
        // The typed component goes first, as the one the others are completed around.
        if (index == 0)
            CompleteUnit3(x, y, z);
        else if (index == 1)
            CompleteUnit3(y, x, z);
        else
            CompleteUnit3(z, x, y);
        return;
    }
    if (index == 0)
        CompleteUnit2(x, y);
    else if (index == 1)
        CompleteUnit2(y, x);
    z = 0.0f;
}

void SplitDirectionAndScale(bool threeD, bool normalised, float& x, float& y, float& z,
                            float& scale)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero scale carries no length. Unless normalised, (3, 4, 0) becomes (0.6, 0.8, 0) with
    // scale 5; a normalised vector keeps its zero scale.
    if (scale == 0.0f)
    {
        if (!normalised)
        {
            scale = length;
            if (length > 0.0f)
                x /= length, y /= length, z /= length;
        }
        else if (threeD)
        {
            if (length > 0.0f)
                x /= length, y /= length, z /= length;
        }
        else
        {
            const float planar = std::sqrt(x * x + y * y);
            if (planar > 0.0f)
                z = 0.0f, x /= planar, y /= planar;
        }
        return;
    }
    // The product is unchanged: (0, 3, 4) with scale 2 becomes (0, 0.6, 0.8) with scale 10. In two
    // dimensions both stay as they are.
    if (threeD && length > 0.0f)
    {
        x /= length, y /= length, z /= length;
        scale *= length;
    }
}

void ApplyPlanePoint(bool threeD, bool normalised, bool fromXY, float a, float b, float& x,
                     float& y, float& z)
{
    if (fromXY)
    {
        x = a;
        y = b;
        if (threeD)
        {
            CompleteUnitFromPair(z, x, y);
        }
        else if (normalised)
        {
            // (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8); a pick at the exact centre stays
            // zero.
            const float planar = std::sqrt(x * x + y * y);
            if (planar > 0.0f)
                z = 0.0f, x /= planar, y /= planar;
        }
        return;
    }
    y = a;
    z = b;
    if (threeD)
        CompleteUnitFromPair(x, y, z);
}

void PlanePoints(float x, float y, float z, Vector2& xy, Vector2& yz)
{
    // Both points are cut from one unit vector, so each may be shorter than 1: (0, 3, 4) gives (0,
    // 0.6) and (0.6, 0.8).
    const Vector3 u = SafeNormalise(Vector3{x, y, z});
    xy = {u.x, u.y};
    yz = {u.y, u.z};
}

} // namespace VectorEditMath
