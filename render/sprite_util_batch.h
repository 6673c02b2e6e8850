#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/math/vector.h"
#include "render/sprite_util.h"

namespace SpriteUtil
{

// The sprites of one draw: Sprite, DirSprite, QuadUV and QuadColour inline,
// with the camera's right and up axes read once, when the batch is made
// (make it after SetViewMatrix). A loop over thousands of particles then
// makes no call per sprite and keeps the axes in registers instead of
// reading them back after every vertex it writes. The functions of
// sprite_util.h do their work through this class, so both give the same
// bits.
class Batch
{
public:
    // The current camera.
    Batch() : right_(GetCameraRight()), up_(GetCameraUp()) {}
    Batch(const Vector3& right, const Vector3& up) : right_(right), up_(up) {}

    void Sprite(void* p, unsigned stride, const Vector3& centre, float width, float height,
                float angle) const
    {
        if (angle != 0)
            TurnedSprite(p, stride, centre, width, height, std::cos(angle), std::sin(angle));
        else
            PutQuad(p, stride, centre, (width * 0.5f) * right_, (height * 0.5f) * up_);
    }

    // Sprite with an angle other than 0, given as its cosine and sine: a
    // loop can take those for many sprites first, in a loop of their own.
    void TurnedSprite(void* p, unsigned stride, const Vector3& centre, float width, float height,
                      float cosAngle, float sinAngle) const
    {
        // The camera's right and up axes turned by the angle: the corners
        // in the camera plane, written straight in world space.
        const Vector3 right = cosAngle * right_ + sinAngle * up_;
        const Vector3 up = cosAngle * up_ - sinAngle * right_;
        PutQuad(p, stride, centre, (width * 0.5f) * right, (height * 0.5f) * up);
    }

    void DirSprite(void* p, unsigned stride, const Vector3& position, const Vector3& direction,
                   float a, float b) const
    {
        Vector3 d = direction;
        if (Dot(d, up_) < 0)
            d = -d;
        Vector3 side = SafeNormalise(Cross(Cross(d, right_), d));
        // A direction along the right axis has no perpendicular in that
        // plane; the up axis is.
        if (side == Vector3{})
            side = up_;
        PutQuad(p, stride, position, a * side, b * d);
    }

    static void QuadUV(void* p, unsigned stride, float s0, float t0, float s1, float t1)
    {
        PutUV(p, stride, 0, s0, t1);
        PutUV(p, stride, 1, s0, t0);
        PutUV(p, stride, 2, s1, t1);
        PutUV(p, stride, 3, s1, t0);
    }

    static void QuadColour(void* p, unsigned stride, int colour)
    {
        for (int i = 0; i < 4; ++i)
            std::memcpy(At(p, stride, i), &colour, sizeof(colour));
    }

    // The writing that every sprite function shares.

    // Vertex i's field.
    static std::uint8_t* At(void* p, unsigned stride, int i)
    {
        return static_cast<std::uint8_t*>(p) +
               static_cast<std::size_t>(stride) * static_cast<std::size_t>(i);
    }

    // Component by component: three single stores, no detour through the
    // stack for a 12-byte copy.
    static void Put(void* p, unsigned stride, int i, const Vector3& v)
    {
        std::uint8_t* at = At(p, stride, i);
        std::memcpy(at, &v.x, 4);
        std::memcpy(at + 4, &v.y, 4);
        std::memcpy(at + 8, &v.z, 4);
    }

    // Likewise: a pair stored as one would be put together in a general
    // register first.
    static void PutUV(void* p, unsigned stride, int i, float s, float t)
    {
        std::uint8_t* at = At(p, stride, i);
        std::memcpy(at, &s, 4);
        std::memcpy(at + 4, &t, 4);
    }

    // The four corners c ± a ± b in quad order, all worked out before the
    // first is written.
    static void PutQuad(void* p, unsigned stride, const Vector3& c, const Vector3& a,
                        const Vector3& b)
    {
        const Vector3 corners[4] = {c - a - b, c - a + b, c + a - b, c + a + b};
        for (int i = 0; i < 4; ++i)
            Put(p, stride, i, corners[i]);
    }

    // A unit vector, or zero for a zero one.
    static Vector3 SafeNormalise(const Vector3& v)
    {
        const float length = Length(v);
        return length > 0 ? v / length : Vector3{};
    }

private:
    Vector3 right_;
    Vector3 up_;
};

} // namespace SpriteUtil
