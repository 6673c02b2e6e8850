/*
 * Advances a particle list by one time step in a single pass. For turns the settings into per-step
 * amounts once, and MoveParticles applies them to each survivor while closing the gaps left by
 * expired particles. This happens inside the list's own storage, so nothing is allocated.
 */
#include "railixfx/particle_motion.h"

#include <algorithm>
#include <cmath>

namespace
{

float Damping(float dampening, float dt)
{
    return std::pow(std::max(0.0f, 1.0f - dampening * 0.01f), dt);
}

} // namespace

ParticleMotion ParticleMotion::For(float dt, float gravity, float windFactor,
                                   const Vector3& windPreview, const Vector3& dampening,
                                   const Vector2& verticalClamp)
{
    ParticleMotion m;
    m.dt = dt;
    m.windStep = windPreview * (windFactor * dt);
    m.fall = gravity * dt;
    m.damping = {Damping(dampening.x, dt), Damping(dampening.y, dt), Damping(dampening.z, dt)};
    m.verticalClamp = verticalClamp;
    return m;
}

void MoveParticles(ParticleList& particles, const ParticleMotion& motion)
{
    const float dt = motion.dt;
    const Vector3 wind = motion.windStep;
    const float fall = motion.fall;
    const Vector3 damping = motion.damping;
    const float lowest = motion.verticalClamp.x;
    const float highest = motion.verticalClamp.y;

    Particle* p = particles.begin();
    const int count = particles.GetCount();
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        // Field by field, from the particle's slot to the slot it moves down
        // to: a copy of the whole particle through a local would cost more
        // than the arithmetic.
        const Particle& from = p[i];
        const float age = from.age + dt;
        const float lifeFraction = age * from.inverseLife;
        // An expired particle does not advance kept: if the second of three expires, the third
        // moves down to slot 1.
        if (lifeFraction >= 1.0f)
            continue;
        // The order matters: speed 10 with fall 2 and damping 0.5 gives 4 before the clamp;
        // damping first would give 3.
        float vz = from.velocity.z - fall;
        vz = vz * damping.z;
        if (vz < lowest)
            vz = lowest;
        else if (vz > highest)
            vz = highest;
        // Uses the velocity from before this step's fall and damping; the new one counts from the
        // next step.
        const float x = from.position.x + from.velocity.x * dt + wind.x;
        const float y = from.position.y + from.velocity.y * dt + wind.y;
        const float z = from.position.z + from.velocity.z * dt + wind.z;
        const float vx = from.velocity.x * damping.x;
        const float vy = from.velocity.y * damping.y;
        const float angle = from.angle + from.spin * dt;

        Particle& to = p[kept++];
        if (&to != &from)
        {
            to.inverseLife = from.inverseLife;
            to.minSize = from.minSize;
            to.maxSize = from.maxSize;
            to.spin = from.spin;
            to.flipV = from.flipV;
        }
        to.position = {x, y, z};
        to.velocity = {vx, vy, vz};
        to.age = age;
        to.lifeFraction = lifeFraction;
        to.angle = angle;
    }
    particles.Truncate(kept);
}
