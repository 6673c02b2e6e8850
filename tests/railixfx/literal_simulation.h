#pragma once

#include <cstdint>

#include "foundation/containers/chunk_list.h"
#include "railixfx/emitter.h"
#include "railixfx/particle.h"
#include "runtime/core/rand.h"

namespace RailixTest
{

// The emitter's preview simulation written out step by step as the design
// gives it, for comparison with the emitter's own: the live particles in a
// linked pool of 10-particle chunks, every track read where the steps name
// it (once per particle), the damping power taken per particle and axis,
// the draws from a generator of its own. The emitter's limits and the
// handling of degenerate values are the same.
//
// It reads the settings, the emission point and the auto-reset flag from
// the emitter, and starts from the emitter's clock.
class LiteralSimulation
{
public:
    LiteralSimulation(const Emitter& emitter, uint32_t seed);

    void Update(float dt);

    const ChunkList<Particle, 10>& GetParticles() const { return particles_; }
    float GetAge() const { return age_; }
    float GetLifeFraction() const { return lifeFraction_; }
    float GetEmissionAccumulator() const { return accumulator_; }
    bool IsFinished() const { return finished_; }

private:
    void Clock(float dt);
    void Move(float dt);
    void Emit(float dt);
    void Spawn(const Vector3& p, const Quaternion& q);

    const Emitter& e_;
    Flarion::Rand rand_;
    ChunkList<Particle, 10> particles_;
    float age_;
    float lifeFraction_;
    float accumulator_;
    bool finished_;
};

} // namespace RailixTest
