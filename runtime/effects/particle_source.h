#pragma once

#include "foundation/math/vector.h"
#include "platform/export.h"

namespace Flarion
{

// One live particle as a particle effect shows it to the programs, in world
// space (metres, seconds).
struct ParticleState
{
    Vector3 position;
    // Metres per second.
    Vector3 velocity;
    // Seconds since emission.
    float age = 0.0f;
    // 1 / the particle's life in seconds.
    float inverseLife = 1.0f;
    // age × inverseLife: 0 at birth, 1 at death.
    float lifeFraction = 0.0f;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    // Radians, and radians per second.
    float angle = 0.0f;
    float spin = 0.0f;
    // The texture is drawn upside down.
    bool flipV = false;
};

// An effect made of particles lets programs read them through this, without
// knowing the plug-in's own class: a program asks an effect for it with
// dynamic_cast. Effects that have no particles do not implement it.
class FLARX_API ParticleSource
{
public:
    // The number of live particles.
    virtual int GetParticleCount() const = 0;
    // The live particle at `index` (0 is the oldest, in the effect's own
    // order); false for an index out of range.
    virtual bool GetParticleState(int index, ParticleState& state) const = 0;

protected:
    ParticleSource() = default;
    ParticleSource(const ParticleSource&) = default;
    ParticleSource& operator=(const ParticleSource&) = default;
    virtual ~ParticleSource();
};

} // namespace Flarion
