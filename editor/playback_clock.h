#pragma once

namespace Flarion
{
class FlarionManager;
class TaskManager;
} // namespace Flarion

// The preview's clock: how fast the effects' time runs against the loop's,
// and single frames while the loop is paused. Only the effects' time is
// scaled: the camera, the views and the movement patterns keep the wall
// clock. Play and pause are the task manager's paused flag (the view's
// commands).
class PlaybackClock
{
public:
    // One step of the paused preview, in seconds of the effects' time.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kSpeedCount = 6;
    // The index of 1×.
    static constexpr int kNormalSpeed = 3;

    static float Speed(int index);
    // "0.1×", "0.25×", "0.5×", "1×", "2×", "4×".
    static const char* SpeedText(int index);

    // Neither is owned; the clock sets the effect manager's time scale.
    PlaybackClock(Flarion::TaskManager& tasks, Flarion::FlarionManager& effects);

    // Out-of-range indices are clamped.
    void SetSpeedIndex(int index);
    int GetSpeedIndex() const { return speedIndex_; }
    float GetSpeed() const { return Speed(speedIndex_); }

    bool IsPaused() const;
    // Whether Step does anything: only while paused.
    bool CanStep() const { return IsPaused(); }
    // Advances every effect by exactly one frame (kFrameSeconds, whatever
    // the speed) while the loop is paused; nothing otherwise.
    void Step();

private:
    Flarion::TaskManager& tasks_;
    Flarion::FlarionManager& effects_;
    int speedIndex_ = kNormalSpeed;
};
