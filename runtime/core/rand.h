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
// a call into the library for each would cost more than the draw. The words
// are made and tempered a block of 624 at a time, in plain loops the
// compiler turns into vector instructions; a draw then only reads the next
// one.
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
        if (next_ == kStateSize)
            Generate();
        return words_[next_++];
    }

    // What GetFloat makes of a word.
    static float WordToUnit(uint32_t word)
    {
        // word / (2^32 - 1), rounded once to the nearest float. Multiplying
        // by a rounded reciprocal rounds twice, and for some words lands on
        // the other float (0xFFFFFF7F gave 1 instead of 1 - 2^-24), so the
        // quotient is taken exactly: in base 2^32 it is 0.www... (the word
        // repeated), that is 2^-32 (w + d) with d = w / (2^32 - 1), a
        // fraction that is not 0 for any word between the ends. Conversions
        // round to nearest, as the floating-point unit always does here,
        // and the scalings by powers of two are exact.
        if (word >= (1u << 24)) [[likely]]
        {
            // 25 bits or more: the 24 kept are all the word's, and below
            // them d only ever turns what would be a tie into rounding up,
            // so w + d rounds as w + 1/2 does, which is (2w + 1) / 2. The
            // top word gives 2^33 - 1, which rounds to 2^33, that is 1.
            return static_cast<float>(static_cast<int64_t>(2 * uint64_t{word} + 1)) * 0x1p-33f;
        }
        // Fewer: some bits of d are kept. The first 64 bits of the quotient
        // are the word twice; halved to fit a signed conversion, with the
        // lowest bit set for every word but 0 to stand for the rest. The
        // conversion to 24 bits drops at least 8, so that bit again only
        // turns a tie into rounding up. 0 gives 0.
        const uint64_t half = (uint64_t{word} << 31) | (word >> 1) | uint64_t{word != 0};
        return static_cast<float>(static_cast<int64_t>(half)) * 0x1p-63f;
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
    // The next block of the state, and its words tempered.
    void Generate();

    uint32_t state_[kStateSize];
    // The tempered words of the current block; words_[next_] is handed out
    // next, and once all have gone the next block is made.
    uint32_t words_[kStateSize];
    int next_ = kStateSize;
};

} // namespace Flarion
