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
        Particle q = p[i];
        q.age += dt;
        q.lifeFraction = q.age * q.inverseLife;
        if (q.lifeFraction >= 1.0f)
            continue;
        q.position.x = q.position.x + q.velocity.x * dt;
        q.position.y = q.position.y + q.velocity.y * dt;
        q.position.z = q.position.z + q.velocity.z * dt;
        q.position.x = q.position.x + wind.x;
        q.position.y = q.position.y + wind.y;
        q.position.z = q.position.z + wind.z;
        q.velocity.z = q.velocity.z - fall;
        q.velocity.x = q.velocity.x * damping.x;
        q.velocity.y = q.velocity.y * damping.y;
        q.velocity.z = q.velocity.z * damping.z;
        if (q.velocity.z < lowest)
            q.velocity.z = lowest;
        else if (q.velocity.z > highest)
            q.velocity.z = highest;
        q.angle = q.angle + q.spin * dt;
        p[kept++] = q;
    }
    particles.Truncate(kept);
}
