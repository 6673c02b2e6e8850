#pragma once

#include "foundation/math/vector.h"

// One live particle of an emitter's preview, in world space (metres,
// seconds).
struct Particle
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
    // Rotation of the quad in radians, and its change in radians per second.
    float angle = 0.0f;
    float spin = 0.0f;
    // The texture is mirrored top to bottom.
    bool flipV = false;
};
