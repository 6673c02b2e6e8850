#pragma once

#include "foundation/math/vector.h"
#include "railixfx/particle_list.h"

// What one update does to every live particle alike, worked out once for
// the update: the values the emitter's tracks give at its life fraction and
// the per-axis damping, for a step of dt seconds.
struct ParticleMotion
{
    float dt = 0.0f;
    // windPreview × (wind factor × dt): wind moves particles straight, it
    // does not change their velocity.
    Vector3 windStep;
    // gravity × dt, taken off the vertical speed.
    float fall = 0.0f;
    // Per axis, the factor a velocity component keeps over the step:
    // pow(max(0, 1 − dampening × 0.01), dt). A dampening of 100 or more stops
    // the component; the base never goes negative, so there is no power of a
    // negative number.
    Vector3 damping{1.0f, 1.0f, 1.0f};
    // x: lowest, y: highest vertical speed.
    Vector2 verticalClamp;

    static ParticleMotion For(float dt, float gravity, float windFactor, const Vector3& windPreview,
                              const Vector3& dampening, const Vector2& verticalClamp);
};

// Ages every particle by the step and removes those whose life fraction
// reaches 1, before they move; the others move with their velocity, drift
// with the wind, fall, are damped, have their vertical speed clamped and
// spin. Survivors keep their order.
void MoveParticles(ParticleList& particles, const ParticleMotion& motion);
