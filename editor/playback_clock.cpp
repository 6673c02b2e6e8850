/*
 * Keeps an index into a fixed speed table and hands the matching factor to the effect manager at
 * construction and at every change. Step borrows the manager's time scale for one update.
 */
#include "editor/playback_clock.h"

#include <algorithm>

#include "runtime/core/task_manager.h"
#include "runtime/effects/flarion_manager.h"

namespace
{

constexpr float kSpeeds[PlaybackClock::kSpeedCount] = {0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr const char* kSpeedTexts[PlaybackClock::kSpeedCount] = {"0.1×", "0.25×", "0.5×",
                                                                   "1×",   "2×",    "4×"};

int Clamp(int index)
{
    // Keeps the table reads in bounds: -1 becomes 0 and 9 becomes 5.
    return std::clamp(index, 0, PlaybackClock::kSpeedCount - 1);
}

} // namespace

float PlaybackClock::Speed(int index)
{
    return kSpeeds[Clamp(index)];
}

const char* PlaybackClock::SpeedText(int index)
{
    return kSpeedTexts[Clamp(index)];
}

PlaybackClock::PlaybackClock(Flarion::TaskManager& tasks, Flarion::FlarionManager& effects)
    : tasks_(tasks), effects_(effects)
{
    effects_.SetTimeScale(GetSpeed());
}

void PlaybackClock::SetSpeedIndex(int index)
{
    speedIndex_ = Clamp(index);
    effects_.SetTimeScale(GetSpeed());
}

bool PlaybackClock::IsPaused() const
{
    return tasks_.IsPaused();
}

void PlaybackClock::Step()
{
    if (!IsPaused())
        return;
    // At 0.25× the frame would otherwise shrink to 1/240 s. The chosen speed must be put back
    // afterwards, or playing would go on at 1×.
    effects_.SetTimeScale(1.0f);
    effects_.Update(kFrameSeconds);
    effects_.SetTimeScale(GetSpeed());
}
