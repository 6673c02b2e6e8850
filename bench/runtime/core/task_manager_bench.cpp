/*
 * Times a frame of the task manager with 3 and with 100 tasks that add up their time steps, and a
 * single random float draw. A manual clock, advanced by 16 per frame, keeps the step independent
 * of how fast the loop runs.
 */
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "runtime/core/rand.h"
#include "runtime/core/task_manager.h"

namespace
{

class CountingTask : public Flarion::TaskManager::Task
{
public:
    Flarion::TaskManager::UpdateResult Update(float dt) override
    {
        total += dt;
        return Flarion::TaskManager::TaskKeep;
    }
    float total = 0.0f;
};

// One frame of the task loop: measure the time step and run every task.
void BM_TaskManagerFrame(benchmark::State& state)
{
    Platform::ManualClock clock(0);
    Platform::ScopedClock useClock(clock);
    Flarion::TaskManager manager;
    std::vector<CountingTask> tasks(static_cast<size_t>(state.range(0)));
    for (CountingTask& t : tasks)
        manager.AddTask(&t, false);
    for (auto _ : state)
    {
        clock.Advance(16);
        manager.Update();
    }
    // The tasks, declared after the manager, are destroyed before it, so they are taken out first.
    for (CountingTask& t : tasks)
        manager.RemoveTask(&t);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskManagerFrame)->Arg(3)->Arg(100);

void BM_RandGetFloat(benchmark::State& state)
{
    Flarion::Rand r(1u);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.GetFloat(-1.0f, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandGetFloat);

} // namespace
