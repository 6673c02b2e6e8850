/*
 * Ticks the facade's task manager from a Qt timer, looking flarxAPI up again on each tick so that
 * the timer may outlive the facade.
 */
#include "editor/task_loop_timer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "runtime/facade/flarx.h"

namespace
{

constexpr double kFallbackRate = 60.0;

} // namespace

TaskLoopTimer::TaskLoopTimer()
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout,
                     []
                     {
                         if (flarxAPI)
                             flarxAPI->GetTaskManager().Update();
                     });
}

void TaskLoopTimer::Start(double refreshRate)
{
    if (!(refreshRate > 0.0))
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        refreshRate = screen ? screen->refreshRate() : kFallbackRate;
    }
    timer_.start(IntervalFor(refreshRate));
}

int TaskLoopTimer::IntervalFor(double refreshRate)
{
    // NaN fails the comparison, infinity needs its own test. 60 gives 1000/60 = 16.67, so 17 ms;
    // 2500 rounds to 0 and is raised to 1.
    if (!(refreshRate > 0.0) || !std::isfinite(refreshRate))
        refreshRate = kFallbackRate;
    return std::max(1, static_cast<int>(std::lround(1000.0 / refreshRate)));
}
