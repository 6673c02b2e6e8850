#pragma once

#include <QTimer>

// Drives the facade's task loop: every tick runs TaskManager::Update, which
// advances the effects and the movement and has the 3D view draw a frame.
// It ticks at the display's refresh rate, not every millisecond: frames go
// out as fast as they are shown and an idle editor leaves the processor be.
class TaskLoopTimer
{
public:
    TaskLoopTimer();

    // Ticks `refreshRate` times a second (the primary screen's rate when 0
    // or less). Nothing happens on a tick without a facade.
    void Start(double refreshRate = 0.0);
    void Stop() { timer_.stop(); }
    bool IsActive() const { return timer_.isActive(); }
    int GetInterval() const { return timer_.interval(); }

    // Milliseconds between ticks at that rate: at least 1; 60 a second for a
    // rate that is not a positive number.
    static int IntervalFor(double refreshRate);

private:
    QTimer timer_;
};
