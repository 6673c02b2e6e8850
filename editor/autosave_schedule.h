#pragma once

#include <cstdint>

// When the document is saved to its recovery file: every interval while it
// is modified, the first time one interval after it became modified. The
// times are the millisecond clock's (wrapping at 2^32).
class AutosaveSchedule
{
public:
    static constexpr int kDefaultMinutes = 2;
    static constexpr int kMaximumMinutes = 120;

    // 0 turns autosave off; values are clamped to 0 ... kMaximumMinutes.
    void SetIntervalMinutes(int minutes);
    int GetIntervalMinutes() const { return minutes_; }

    // Whether a save is due at `now`. While the document is not modified
    // the interval starts again from now; a due save starts the next one.
    bool IsDue(uint32_t now, bool modified);
    // The interval starts again from now (after a save made by other means).
    void Restart(uint32_t now)
    {
        mark_ = now;
        counting_ = true;
    }

private:
    int minutes_ = kDefaultMinutes;
    uint32_t mark_ = 0;
    bool counting_ = false;
};
