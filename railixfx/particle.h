#pragma once

#include "runtime/effects/particle_source.h"

// One live particle of an emitter's preview, in world space (metres,
// seconds): the particle programs read through ParticleSource, kept as it
// is so that reading one is a copy.
using Particle = Flarion::ParticleState;
