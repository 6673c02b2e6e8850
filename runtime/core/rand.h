#pragma once

#include <cstdint>

#include "platform/export.h"

namespace Flarion
{

// The Mersenne twister (MT19937) that every effect draws from. Effects rely on
// the exact sequence of draws to be reproducible, so the generator, the
// seeding and the way each range is cut from the words must never change.
class FLARX_API Rand
{
public:
    static constexpr int kStateSize = 624;

    // Seeds with the millisecond part (0 to 999) of the current time.
    Rand();
    explicit Rand(uint32_t seed) { Seed(seed); }

    // The standard initialisation, followed at once by a full block of words,
    // so the next draw is the first word of that block.
    void Seed(uint32_t seed);

    // The next tempered word, read as a signed integer.
    int GetInt() { return static_cast<int>(NextWord()); }
    // Uniform in [0, n], by masked rejection (n compared unsigned).
    int GetInt(int n) { return static_cast<int>(NextBelowOrEqual(static_cast<uint32_t>(n))); }
    // Uniform in [a, b]; the span is taken in 64 bits, so any pair of ints works.
    int GetInt(int a, int b);

    // Uniform in [0, 1], both ends included: the next word divided by
    // 2^32 - 1, rounded once to the nearest float, the same on every
    // machine.
    float GetFloat();
    // x times GetFloat().
    float GetFloat(float x);
    // a + GetFloat(b - a).
    float GetFloat(float a, float b) { return a + GetFloat(b - a); }
    // 0 or 1.
    int GetBool() { return GetInt(1); }

    // The next word as the unsigned value the generator produced.
    uint32_t NextWord();

    // What GetFloat makes of a word.
    static float WordToUnit(uint32_t word);

private:
    uint32_t NextBelowOrEqual(uint32_t n);
    void Generate();

    uint32_t state_[kStateSize];
    int next_ = 0;
    int left_ = 0;
};

} // namespace Flarion
