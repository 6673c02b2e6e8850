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

uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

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
    // The standard recurrence, each new word tempered as it is made, in
    // runs that no index wraps in and whose lengths are whole numbers of
    // four-word vectors, so that the compiler makes each a vector loop:
    // every word reads the next one, not yet replaced, and the one 397
    // ahead, which in the second run was replaced 227 words earlier.
    const auto twist = [this](int i, uint32_t lower, uint32_t far)
    {
        const uint32_t y = (state_[i] & kUpperMask) | (lower & kLowerMask);
        const uint32_t x = far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrixA);
        state_[i] = x;
        words_[i] = Temper(x);
    };
    constexpr int kFirstRun = kStateSize - kShift; // 227
    constexpr int kFirstRunVectors = kFirstRun / 4 * 4;
    for (int i = 0; i < kFirstRunVectors; ++i)
        twist(i, state_[i + 1], state_[i + kShift]);
    for (int i = kFirstRunVectors; i < kFirstRun; ++i)
        twist(i, state_[i + 1], state_[i + kShift]);
    for (int i = kFirstRun; i < kStateSize - 1; ++i)
        twist(i, state_[i + 1], state_[i - kFirstRun]);
    twist(kStateSize - 1, state_[0], state_[kShift - 1]);
    next_ = 0;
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
