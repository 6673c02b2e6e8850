#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "runtime/core/rand.h"

#include "foundation/tracks/key_frame.h"
#include "railixfx/particle.h"

// Helpers of the particle tests: tracks, particles compared bit for bit,
// and the generator's ranges worked out from the standard MT19937.
namespace RailixTest
{

// Keys at 0 and 1, linear.
template <typename T>
KeyFrame<T> Track(const T& atStart, const T& atEnd)
{
    KeyFrame<T> track;
    track.AddKey(0.0f, atStart);
    track.AddKey(1.0f, atEnd);
    track.SetInterpolator(StandardInterpolator<T>());
    return track;
}

template <typename T>
KeyFrame<T> Constant(const T& value)
{
    return Track(value, value);
}

// Every field of a particle as its bits (flipV last).
inline std::array<uint32_t, 14> Bits(const Particle& p)
{
    return {std::bit_cast<uint32_t>(p.position.x),   std::bit_cast<uint32_t>(p.position.y),
            std::bit_cast<uint32_t>(p.position.z),   std::bit_cast<uint32_t>(p.velocity.x),
            std::bit_cast<uint32_t>(p.velocity.y),   std::bit_cast<uint32_t>(p.velocity.z),
            std::bit_cast<uint32_t>(p.age),          std::bit_cast<uint32_t>(p.inverseLife),
            std::bit_cast<uint32_t>(p.lifeFraction), std::bit_cast<uint32_t>(p.minSize),
            std::bit_cast<uint32_t>(p.maxSize),      std::bit_cast<uint32_t>(p.angle),
            std::bit_cast<uint32_t>(p.spin),         p.flipV ? 1u : 0u};
}

// Two lists of particles, equal in count and in every bit of every field.
template <typename A, typename B>
::testing::AssertionResult SameParticles(const A& a, const B& b)
{
    if (a.GetCount() != b.GetCount())
        return ::testing::AssertionFailure()
               << a.GetCount() << " vs " << b.GetCount() << " particles";
    auto j = b.begin();
    int i = 0;
    for (const Particle& p : a)
    {
        if (Bits(p) != Bits(*j))
            return ::testing::AssertionFailure()
                   << "particle " << i << ": position (" << p.position.x << ", " << p.position.y
                   << ", " << p.position.z << ") vs (" << j->position.x << ", " << j->position.y
                   << ", " << j->position.z << "), life fraction " << p.lifeFraction << " vs "
                   << j->lifeFraction;
        ++j;
        ++i;
    }
    return ::testing::AssertionSuccess();
}

// The draws of the emitter's generator, from the words of the standard
// engine: a + (b − a) × (word / (2³² − 1) rounded once to a float); the
// rounding itself is checked by the generator's own tests.
class Draws
{
public:
    explicit Draws(uint32_t seed) : engine_(seed) {}

    uint32_t Word() { return static_cast<uint32_t>(engine_()); }
    float Range(float a, float b)
    {
        return a + (b - a) * Flarion::Rand::WordToUnit(Word());
    }
    // GetInt(1): a word masked to its lowest bit.
    uint32_t Bit() { return Word() & 1u; }
    void Skip(int words) { engine_.discard(static_cast<unsigned long long>(words)); }

private:
    std::mt19937 engine_;
};

} // namespace RailixTest
