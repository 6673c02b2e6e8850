/*
 * Routes time reads through one global pointer: TimeGetTime asks CurrentClock, which uses the
 * installed clock, or the steady one while the pointer is null.
 */
#include "platform/clock.h"

#include <chrono>

namespace Platform
{

namespace
{

class SteadyClock final : public MillisecondClock
{
public:
    uint32_t Now() override
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        // Keeps the low 32 bits: 4294967301 ms reads as 5.
        return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
    }
};

MillisecondClock* g_clock = nullptr;

} // namespace

MillisecondClock& SystemClock()
{
    static SteadyClock clock;
    return clock;
}

void SetClock(MillisecondClock* clock)
{
    g_clock = clock;
}

MillisecondClock& CurrentClock()
{
    return g_clock ? *g_clock : SystemClock();
}

uint32_t TimeGetTime()
{
    return CurrentClock().Now();
}

// Saves the raw pointer, null included, so nested scopes must end in reverse order.
ScopedClock::ScopedClock(MillisecondClock& clock) : previous_(g_clock)
{
    g_clock = &clock;
}

ScopedClock::~ScopedClock()
{
    g_clock = previous_;
}

} // namespace Platform
