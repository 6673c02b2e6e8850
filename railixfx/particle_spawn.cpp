/*
 * Turns an emitter's count of particles due into new entries at the end of its list.
 * SpawnParticles picks the source of the random parts, SpawnAll takes whole particles off the
 * count, and SpawnOne fills in one. Both sources offer the same two calls, so one template serves
 * random and middle-value particles.
 */
#include "railixfx/particle_spawn.h"

#include "runtime/core/rand.h"

namespace
{

// Degrees to radians as two float factors, applied one after the other
// (their product would round differently).
constexpr float kPi = 3.1415927f;
constexpr float kDegree = 0.0055555557f;
constexpr float kTwoPi = 6.2831855f;

// The random parts of particles from the facade's generator.
struct Draws
{
    // A reference, so that a copy of Draws still advances the caller's generator.
    Flarion::Rand& rand;
    float Range(float a, float b) { return rand.GetFloat(a, b); }
    bool Flip() { return rand.GetInt(1) == 0; }
};

// Without a generator.
struct MiddleOfRange
{
    static float Range(float a, float b) { return a + (b - a) * 0.5f; }
    static bool Flip() { return false; }
};

template <typename Random>
void SpawnOne(ParticleList& particles, const SpawnSettings& s, Random& random)
{
    const float life = s.life + random.Range(-s.lifeVariance, s.lifeVariance);
    // Written negated so that a NaN life is refused too; returning before Append leaves no
    // unfilled slot in the list.
    if (!(life >= kMinParticleLife))
        return;

    Particle& p = particles.Append();
    p.age = 0.0f;
    p.lifeFraction = 0.0f;
    p.inverseLife = 1.0f / life;
    p.position.x = s.origin.x + random.Range(-s.halfBox.x, s.halfBox.x);
    p.position.y = s.origin.y + random.Range(-s.halfBox.y, s.halfBox.y);
    p.position.z = s.origin.z + random.Range(-s.halfBox.z, s.halfBox.z);

    p.spin = random.Range(-s.rotationMax, s.rotationMax) * kPi * kDegree;
    // The angle is drawn only for a spinning particle, so a zero spin shifts the draws after it.
    p.angle = p.spin == 0.0f ? 0.0f : random.Range(0.0f, kTwoPi);

    // One offset serves both sizes: 1 and 3 with d = -2 give -1, raised to 0, and 1.
    const float d = random.Range(-s.sizeVariance, s.sizeVariance);
    p.minSize = s.size.x + d;
    p.maxSize = s.size.y + d;
    if (p.minSize < 0.0f)
        p.minSize = 0.0f;
    if (p.maxSize < 0.0f)
        p.maxSize = 0.0f;

    Vector3 v;
    v.y = random.Range(-s.velocityCone.y, s.velocityCone.y);
    v.x = random.Range(-s.velocityCone.x, s.velocityCone.x);
    v.z = s.velocityCone.z;
    v.z += random.Range(-s.zSpeedVariance, s.zSpeedVariance);
    p.velocity = TransformDirection(v, s.rotation);

    p.flipV = random.Flip();
}

template <typename Random>
bool SpawnAll(ParticleList& particles, const SpawnSettings& s, Random random, float& pending,
              int maxAttempts)
{
    float n = pending;
    // A count of 3.5 makes three attempts and leaves 0.5; exactly 3 makes two and leaves 1.
    for (int attempts = 0; n > 1.0f; ++attempts)
    {
        // Tested before spawning, so Append is not reached with a full list; attempts that make
        // nothing count as well.
        if (attempts == maxAttempts || particles.GetCount() == ParticleList::kMaxCount)
        {
            pending = n;
            return false;
        }
        SpawnOne(particles, s, random);
        n -= 1.0f;
    }
    pending = n;
    return true;
}

} // namespace

bool SpawnParticles(ParticleList& particles, const SpawnSettings& settings, Flarion::Rand* rand,
                    float& pending, int maxAttempts)
{
    if (rand)
        return SpawnAll(particles, settings, Draws{*rand}, pending, maxAttempts);
    return SpawnAll(particles, settings, MiddleOfRange{}, pending, maxAttempts);
}
