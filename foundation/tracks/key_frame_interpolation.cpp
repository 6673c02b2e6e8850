/*
 * Blends linearly from a to b, assigning b itself at t == 1 so that rounding cannot miss the end
 * value.
 */
#include "foundation/tracks/key_frame_interpolation.h"

void InterpolateLinearFloat(float& out, const float& a, const float& b, float t)
{
    // From 2 to 6 at t = 0.25 gives 3; t is not clamped.
    out = t == 1.0f ? b : a + (b - a) * t;
}

void InterpolateLinearVector2(Vector2& out, const Vector2& a, const Vector2& b, float t)
{
    out = t == 1.0f ? b : t * b - t * a + a;
}

void InterpolateLinearVector3(Vector3& out, const Vector3& a, const Vector3& b, float t)
{
    out = t == 1.0f ? b : t * b - t * a + a;
}

void InterpolateLinearVector4(Vector4& out, const Vector4& a, const Vector4& b, float t)
{
    out = t == 1.0f ? b : t * b - t * a + a;
}
