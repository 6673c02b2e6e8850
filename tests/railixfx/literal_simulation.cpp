/*
 * Steps an emitter's clock and particles by a direct calculation from the emitter's settings and
 * tracks, keeping its own particles, clock and random generator. Update advances the clock, then
 * moves the existing particles, then emits new ones, so a new particle first moves in the
 * following update. All tracks are sampled at the emitter's life fraction, which Clock must
 * therefore set first. The random draws form one sequence, so their order and number affect every
 * later particle.
 */
#include "tests/railixfx/literal_simulation.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/rotation.h"
#include "railixfx/emitter_handle.h"

namespace RailixTest
{

namespace
{

// Samples a track at t. If GetValue writes nothing, the result is the initial T{}.
template <typename T>
T At(const KeyFrame<T>& track, float t)
{
    T value{};
    track.GetValue(t, value);
    return value;
}

} // namespace

// Takes over the emitter's clock and its carried emission fraction, but not the particles it
// already has.
LiteralSimulation::LiteralSimulation(const Emitter& emitter, uint32_t seed)
    : e_(emitter),
      rand_(seed),
      age_(emitter.GetAge()),
      lifeFraction_(emitter.GetLifeFraction()),
      accumulator_(emitter.GetEmissionAccumulator()),
      finished_(emitter.IsFinished())
{
}

void LiteralSimulation::Update(float dt)
{
    Clock(dt);
    Move(dt);
    if (!finished_)
        Emit(dt);
}

// The sign of the life time picks the mode. With 4 and an age of 5, the emitter finishes at
// fraction 1 and age 4; with -4, the fraction 1.25 wraps to 0.25 and the age to 1. An auto-reset
// happens in the update after finishing and does not add dt, but that same update emits again.
void LiteralSimulation::Clock(float dt)
{
    const float lifeTime = e_.GetLifeTime();
    if (finished_)
    {
        if (e_.GetAutoReset())
        {
            age_ = 0;
            lifeFraction_ = 0;
            accumulator_ = 0;
            finished_ = false;
        }
        return;
    }
    if (!e_.GetPreviewAging() || std::fabs(lifeTime) < 1e-6f)
        return;
    age_ += dt;
    lifeFraction_ = age_ * (1.0f / std::fabs(lifeTime));
    if (lifeFraction_ > 1)
    {
        if (lifeTime > 0)
        {
            finished_ = true;
            lifeFraction_ = 1;
            age_ = lifeTime;
        }
        else
        {
            lifeFraction_ = lifeFraction_ - std::floor(lifeFraction_);
            age_ = lifeFraction_ * std::fabs(lifeTime);
        }
    }
}

void LiteralSimulation::Move(float dt)
{
    const float g = At(e_.GetGravity(), lifeFraction_);
    const float w = At(e_.GetWindFactor(), lifeFraction_);
    const Vector3 damp = e_.GetVelocityDampening();
    const Vector2 clamp = e_.GetVerticalSpeedClamp();
    // The loop header does not advance the iterator: after Remove it is used as it stands, and
    // another step would skip a particle.
    for (ChunkList<Particle, 10>::Iter it = particles_.Begin(); it;)
    {
        Particle& p = *it;
        p.age += dt;
        p.lifeFraction = p.age * p.inverseLife;
        if (p.lifeFraction >= 1)
        {
            particles_.Remove(it);
            continue;
        }
        p.position += p.velocity * dt;
        p.position += e_.GetWindPreview() * (w * dt);
        p.velocity.z -= g * dt;
        // Dampening is a percentage lost per unit of time. A value of 50 halves the speed over dt
        // 1, and two steps of 0.5 give the same result. The lower bound of 0 keeps values above
        // 100 from giving pow a negative base, which yields NaN for fractional dt.
        p.velocity.x *= std::pow(std::max(0.0f, 1 - damp.x * 0.01f), dt);
        p.velocity.y *= std::pow(std::max(0.0f, 1 - damp.y * 0.01f), dt);
        p.velocity.z *= std::pow(std::max(0.0f, 1 - damp.z * 0.01f), dt);
        if (p.velocity.z < clamp.x)
            p.velocity.z = clamp.x;
        else if (p.velocity.z > clamp.y)
            p.velocity.z = clamp.y;
        p.angle += p.spin * dt;
        ++it;
    }
}

void LiteralSimulation::Emit(float dt)
{
    const Matrix4& world = e_.GetHandle()->GetTransformation();
    const Vector3 p = world.GetTranslation();
    const Quaternion q = QuaternionFromMatrix4(world, true);
    float r = At(e_.GetRate(), lifeFraction_);
    if (!std::isfinite(r))
        r = 0;
    // With rate 10, dt 0.25 and nothing carried, n is 2.5: two spawns, and 0.5 is kept. Exactly 1
    // does not spawn but is carried over.
    float n = r * dt + accumulator_;
    int attempts = 0;
    while (n > 1)
    {
        // At a limit the whole particles still due are dropped and the fraction is kept: 7.25
        // becomes 0.25, while 7 or a non-finite n becomes 1. Attempts also count spawns that Spawn
        // rejected, so the loop ends even when no particle can be made.
        if (attempts == Emitter::kMaxSpawnsPerUpdate ||
            particles_.GetCount() == Emitter::kMaxParticles)
        {
            if (!std::isfinite(n))
                n = 1;
            else
                n = n - std::floor(n) == 0 ? 1 : n - std::floor(n);
            break;
        }
        Spawn(p, q);
        ++attempts;
        n -= 1;
    }
    accumulator_ = n;
}

void LiteralSimulation::Spawn(const Vector3& p, const Quaternion& q)
{
    const float t = lifeFraction_;
    const float v = At(e_.GetParticleLifeVariance(), t);
    const float life = At(e_.GetParticleLife(), t) + rand_.GetFloat(-v, v);
    // Rejects lives that would make the division below useless. The life draw has been used up by
    // then, even though no particle is added.
    if (life <= 0 || life < 1e-6f || std::isnan(life))
        return;
    Particle& n = *particles_.PushBack(Particle{});
    n.age = 0;
    n.lifeFraction = 0;
    n.inverseLife = 1 / life;
    n.position = p;
    // The size is a full extent, hence the half. The offset is added along the world axes; only
    // the velocity is turned by the emitter's rotation.
    const Vector3 h = At(e_.GetEmitterSize(), t) * 0.5f;
    n.position.x += rand_.GetFloat(-h.x, h.x);
    n.position.y += rand_.GetFloat(-h.y, h.y);
    n.position.z += rand_.GetFloat(-h.z, h.z);
    const float m = At(e_.GetParticleRotationMax(), t);
    // Converts degrees to radians, so a maximum of 180 gives a spin of up to about 3.14 either
    // way. Without spin, the angle draw on the next line is skipped.
    n.spin = rand_.GetFloat(-m, m) * 3.1415927f * 0.0055555557f;
    n.angle = n.spin == 0 ? 0 : rand_.GetFloat(0, 6.2831855f);
    const Vector2 size = At(e_.GetParticleSize(), t);
    const float s = At(e_.GetParticleSizeVariance(), t);
    const float d = rand_.GetFloat(-s, s);
    n.minSize = size.x + d;
    n.maxSize = size.y + d;
    if (n.minSize < 0)
        n.minSize = 0;
    if (n.maxSize < 0)
        n.maxSize = 0;
    const Vector3 c = At(e_.GetVelocityCone(), t);
    // The y value is drawn before x; swapping the two lines would exchange their random numbers.
    const float vy = rand_.GetFloat(-c.y, c.y);
    const float vx = rand_.GetFloat(-c.x, c.x);
    float vz = c.z;
    const float z = At(e_.GetZSpeedVariance(), t);
    vz += rand_.GetFloat(-z, z);
    n.velocity = TransformDirection({vx, vy, vz}, QuaternionToMatrix4(q));
    n.flipV = rand_.GetInt(1) == 0;
}

} // namespace RailixTest
