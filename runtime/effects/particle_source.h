#pragma once

#include "foundation/math/vector.h"
#include "platform/export.h"

namespace Flarion
{

// One live particle of a particle effect, in world space (metres, seconds),
// as the effect keeps it and shows it to the programs.
struct ParticleState
{
    Vector3 position;
    // Metres per second.
    Vector3 velocity;
    // Seconds since emission.
    float age = 0.0f;
    // 1 / the particle's life in seconds.
    float inverseLife = 1.0f;
    // age × inverseLife: 0 at birth, the time at which the particle-keyed
    // tracks are read.
    float lifeFraction = 0.0f;
    // The size at size control 0 and at size control 1; never negative.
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
