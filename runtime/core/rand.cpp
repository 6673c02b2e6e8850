#include "runtime/core/rand.h"

#include <bit>
#include <cmath>
#include <ctime>

namespace Flarion
{

namespace
{

constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr int kShift = 397;

uint32_t MillisecondOfNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_nsec / 1000000) % 1000u;
}

} // namespace

Rand::Rand()
{
    Seed(MillisecondOfNow());
}

void Rand::Seed(uint32_t seed)
{
    state_[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        state_[i] =
            1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    Generate();
}

void Rand::Generate()
{
    for (int i = 0; i < kStateSize; ++i)
    {
        const uint32_t y = (state_[i] & kUpperMask) | (state_[(i + 1) % kStateSize] & kLowerMask);
        state_[i] = state_[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    next_ = 0;
    left_ = kStateSize;
}

uint32_t Rand::NextWord()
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

uint32_t Rand::NextBelowOrEqual(uint32_t n)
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

int Rand::GetInt(int a, int b)
{
    // b - a may not fit in an int; as an unsigned 32-bit span it always does
    // when a <= b, and the draw is the same as for GetInt(b - a) whenever that
    // fits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<uint32_t>(a) + NextBelowOrEqual(span));
}

float Rand::WordToUnit(uint32_t word)
{
    // word / (2^32 - 1), rounded once to the nearest float. Multiplying by a
    // rounded reciprocal rounds twice, and for some words lands on the other
    // float (0xFFFFFF7F gave 1 instead of 1 - 2^-24), so the quotient is
    // taken exactly: in base 2^32 it is 0.www... (the word repeated), so
    // its first 64 bits are the word twice, and what follows is never zero
    // for a word between the ends. That leaves no ties: the bits below the
    // 24 kept round up exactly when they are at least half of the last one.
    if (word == 0 || word == 0xFFFFFFFFu)
        return word == 0 ? 0.0f : 1.0f;
    const uint64_t bits = (uint64_t{word} << 32) | word;
    const int drop = (63 - std::countl_zero(bits)) - 23;
    uint64_t mantissa = bits >> drop;
    if (((bits >> (drop - 1)) & 1u) != 0)
        ++mantissa;
    return std::ldexp(static_cast<float>(mantissa), drop - 64);
}

float Rand::GetFloat()
{
    return WordToUnit(NextWord());
}

float Rand::GetFloat(float x)
{
    return x * GetFloat();
}

} // namespace Flarion
