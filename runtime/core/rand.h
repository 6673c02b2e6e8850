#pragma once

#include <cstdint>

#include "platform/export.h"

namespace Flarion
{

// The Mersenne twister (MT19937) that every effect draws from. Effects rely on
// the exact sequence of draws to be reproducible, so the generator, the
// seeding and the way each range is cut from the words must never change.
//
// The draws are inline: a particle system makes about ten per particle, and
// a call into the library for each would cost more than the draw.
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

    // Uniform in [0, 1], both ends included.
    float GetFloat() { return static_cast<float>(static_cast<double>(NextWord()) * kWordToUnit); }
    // x times a uniform draw in [0, 1].
    float GetFloat(float x)
    {
        return static_cast<float>(static_cast<double>(x) * static_cast<double>(NextWord()) *
                                  kWordToUnit);
    }
    // a + GetFloat(b - a).
    float GetFloat(float a, float b) { return a + GetFloat(b - a); }
    // 0 or 1.
    int GetBool() { return GetInt(1); }

    // The next word as the unsigned value the generator produced.
    uint32_t NextWord()
    {
        if (left_ == 0)
            Generate();
        --left_;
        uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }

private:
    // Double precision, for the extended-precision product of the draws.
    static constexpr double kWordToUnit = 1.0 / 4294967295.0;

    uint32_t NextBelowOrEqual(uint32_t n)
    {
        uint32_t mask = n;
        mask |= mask >> 1;
        mask |= mask >> 2;
        mask |= mask >> 4;
        mask |= mask >> 8;
        mask |= mask >> 16;
        uint32_t v;
        do
            v = NextWord() & mask;
        while (v > n);
        return v;
    }
    void Generate();

    uint32_t state_[kStateSize];
    int next_ = 0;
    int left_ = 0;
};

} // namespace Flarion
