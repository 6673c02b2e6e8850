/*
 * Chooses the sprites' view matrix from the particle type, reading the camera's rows as right, up,
 * forward and position.
 */
#include "railixfx/sprite_orientation.h"

#include "railixfx/emitter.h"
#include "render/camera.h"

namespace
{

constexpr Vector3 kUp{0.0f, 0.0f, 1.0f};

// Flat on the ground: x stays, y turns into the screen's down.
constexpr Matrix4 kFaceDown{{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

Matrix4 FaceHorizontal(const Matrix4& world)
{
    Vector3 forward = world.GetRow(2);
    const Vector3 side = Cross(kUp, forward);
    Vector3 right;
    // Zero length means forward is parallel to kUp and cannot be normalised. Otherwise the tilt
    // drops out: (0, 0.6, -0.8) gives side (-0.6, 0, 0) and forward (0, 1, 0).
    if (Length(side) > 0.0f)
    {
        forward = Normalise(Cross(side, kUp));
        right = Normalise(side);
    }
    else
    {
        right = world.GetRow(0);
        right.z = 0.0f;
        right = Length(right) > 0.0f ? Normalise(right) : Vector3::UnitX;
        forward = Cross(right, kUp);
    }
    Matrix4 m;
    m.SetRow(0, right);
    m.SetRow(1, kUp);
    m.SetRow(2, forward);
    m.SetRow(3, world.GetRow(3));
    // The rigid inverse suffices because the three axes are perpendicular and of unit length.
    return Matrix4RigidInverse(m);
}

} // namespace

Matrix4 SpriteOrientation(uint32_t particleType, const Flarion::Camera& camera)
{
    switch (particleType)
    {
    case ParticleFaceDown:
        return kFaceDown;
    case ParticleFaceHorizontal:
        return FaceHorizontal(camera.GetTransformation());
    default:
        return Matrix4Inverse(camera.GetTransformation());
    }
}
