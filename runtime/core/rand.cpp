#include "runtime/core/rand.h"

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

int Rand::GetInt(int a, int b)
{
    // b - a may not fit in an int; as an unsigned 32-bit span it always does
    // when a <= b, and the draw is the same as for GetInt(b - a) whenever that
    // fits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<uint32_t>(a) + NextBelowOrEqual(span));
}

} // namespace Flarion
