/*
 * Polled with the current time, it measures from a start mark and reports a save once the interval
 * has passed.
 */
#include "editor/autosave_schedule.h"

#include <algorithm>

void AutosaveSchedule::SetIntervalMinutes(int minutes)
{
    minutes_ = std::clamp(minutes, 0, kMaximumMinutes);
}

bool AutosaveSchedule::IsDue(uint32_t now, bool modified)
{
    if (!modified || minutes_ == 0)
    {
        counting_ = false;
        return false;
    }
    if (!counting_)
    {
        counting_ = true;
        mark_ = now;
        return false;
    }
    const uint32_t interval = static_cast<uint32_t>(minutes_) * 60u * 1000u;
    // Unsigned subtraction survives the clock's wrap: a mark of 0xFFFFFF00 and a now of 0x100 give
    // 512 ms.
    if (now - mark_ < interval)
        return false;
    mark_ = now;
    return true;
}
