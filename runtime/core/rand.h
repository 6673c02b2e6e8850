#pragma once

#include <bit>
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

    // Uniform in [0, 1], both ends included: the next word divided by
    // 2^32 - 1, rounded once to the nearest float, the same on every
    // machine.
    float GetFloat() { return WordToUnit(NextWord()); }
    // x times GetFloat().
    float GetFloat(float x) { return x * GetFloat(); }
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

    // What GetFloat makes of a word.
    static float WordToUnit(uint32_t word)
    {
        // word / (2^32 - 1), rounded once to the nearest float. Multiplying
        // by a rounded reciprocal rounds twice, and for some words lands on
        // the other float (0xFFFFFF7F gave 1 instead of 1 - 2^-24), so the
        // quotient is taken exactly: in base 2^32 it is 0.www... (the word
        // repeated), so its first 64 bits are the word twice, and what
        // follows is never zero for a word between the ends. That leaves no
        // ties: the bits below the 24 kept round up exactly when they are at
        // least half of the last one.
        if (word == 0 || word == 0xFFFFFFFFu)
            return word == 0 ? 0.0f : 1.0f;
        const uint64_t bits = (uint64_t{word} << 32) | word;
        const int drop = (63 - std::countl_zero(bits)) - 23;
        uint64_t mantissa = bits >> drop;
        if (((bits >> (drop - 1)) & 1u) != 0)
            ++mantissa;
        // drop - 64 lies in -55 .. -24: a normal power of two, so the
        // product below is exact.
        const float scale = std::bit_cast<float>(static_cast<uint32_t>(127 + drop - 64) << 23);
        return static_cast<float>(mantissa) * scale;
    }

private:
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
