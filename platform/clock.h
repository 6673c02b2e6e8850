#pragma once

#include <cstdint>

#include "platform/export.h"

namespace Platform
{

// A millisecond counter that wraps at 2^32, like the system's frame clock
// always has; code measures intervals as unsigned 32-bit differences.
class PLATFORM_API MillisecondClock
{
public:
    virtual ~MillisecondClock() = default;
    virtual uint32_t Now() = 0;
};

// The monotonic clock of the machine (milliseconds since an arbitrary start).
PLATFORM_API MillisecondClock& SystemClock();

// The clock the whole process reads. Tests install their own; null restores
// the system clock. The caller keeps ownership.
PLATFORM_API void SetClock(MillisecondClock* clock);
PLATFORM_API MillisecondClock& CurrentClock();

// Shorthand for CurrentClock().Now().
PLATFORM_API uint32_t TimeGetTime();

// A clock that moves only when told to, for tests.
class PLATFORM_API ManualClock : public MillisecondClock
{
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}
    uint32_t Now() override { return now_; }
    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }

private:
    uint32_t now_;
};

// Installs a clock for the lifetime of the object and restores the previous one.
class PLATFORM_API ScopedClock
{
public:
    explicit ScopedClock(MillisecondClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    MillisecondClock* previous_;
};

} // namespace Platform
