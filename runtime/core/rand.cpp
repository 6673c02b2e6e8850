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
    // The standard recurrence, in three runs so that no index wraps.
    const auto twist = [](uint32_t upper, uint32_t lower, uint32_t far)
    {
        const uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrixA);
    };
    int i = 0;
    for (; i < kStateSize - kShift; ++i)
        state_[i] = twist(state_[i], state_[i + 1], state_[i + kShift]);
    for (; i < kStateSize - 1; ++i)
        state_[i] = twist(state_[i], state_[i + 1], state_[i + kShift - kStateSize]);
    state_[kStateSize - 1] = twist(state_[kStateSize - 1], state_[0], state_[kShift - 1]);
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
