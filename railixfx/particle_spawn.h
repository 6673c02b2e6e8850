#pragma once

#include "foundation/math/matrix.h"
#include "foundation/math/vector.h"
#include "railixfx/particle_list.h"

namespace Flarion
{
class Rand;
} // namespace Flarion

// What every particle of one emission starts from: the emitter's tracks at
// its life fraction, which does not change while it emits, and the emission
// point.
struct SpawnSettings
{
    float life = 1.0f;
    float lifeVariance = 0.0f;
    // Half the emitter size: the box around the emission point.
    Vector3 halfBox;
    // Degrees per second.
    float rotationMax = 0.0f;
    // x: minimum, y: maximum size.
    Vector2 size;
    float sizeVariance = 0.0f;
    Vector3 velocityCone;
    float zSpeedVariance = 0.0f;
    // The emission point in world space, and its rotation (up is its Z axis).
    Vector3 origin;
    Matrix4 rotation;
};

// A particle life shorter than this makes no particle: its inverse would
// overflow.
inline constexpr float kMinParticleLife = 1e-6f;

// One attempt at a new particle at the end of the list for every whole
// particle `pending` counts beyond 1, taking 1 from it each time; false when
// `maxAttempts` attempts or a full list (ParticleList::kMaxCount) stopped
// the attempts before `pending` came down to 1 or less.
//
// The random parts of a particle are drawn from `rand` in a fixed order, so
// the same seed repeats the same particles: life; box x, y, z; spin, and
// the starting angle when it spins; size; lateral speeds y then x; vertical
// speed; mirroring. A life below kMinParticleLife (or not a number) ends
// the attempt after its first draw, making nothing. Without a generator
// every range gives its middle (a particle as if every variance were 0, not
// mirrored).
bool SpawnParticles(ParticleList& particles, const SpawnSettings& settings, Flarion::Rand* rand,
                    float& pending, int maxAttempts);
