#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "bench/railixfx/bench_emitter.h"
#include "railixfx/particle_motion.h"
#include "runtime/core/rand.h"
#include "tests/railixfx/literal_simulation.h"

// The preview simulation of one emitter on one core: moving the live
// particles, making new ones, and whole updates, each beside its floor (a
// plain loop doing the work that cannot be avoided), measured first in the
// same run.
namespace
{

using RailixBench::BusyEmitter;
using RailixBench::Constant;
using RailixBench::kFrame;
using Clock = std::chrono::steady_clock;

constexpr float kLifeVariance = 0.25f;

// Nanoseconds per particle of the floors, by figure.
double moveFloor[2] = {0, 0};
double spawnFloor = 0;

int Slot(int particles)
{
    return particles > 100000 ? 1 : 0;
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, int64_t perIteration, double floor)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perIteration);
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(perIteration),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    if (floor > 0)
        state.counters["floor_ns"] = floor;
}

ParticleMotion Motion(const Emitter& e)
{
    return ParticleMotion::For(kFrame, 0.5f, 1.0f, e.GetWindPreview(), e.GetVelocityDampening(),
                               e.GetVerticalSpeedClamp());
}

// The same arithmetic as moving, over the same particles in a plain loop:
// nothing dies, nothing is moved down.
void MoveAll(ParticleList& list, const ParticleMotion& m)
{
    for (Particle& q : list)
    {
        q.age += m.dt;
        q.lifeFraction = q.age * q.inverseLife;
        q.position.x = q.position.x + q.velocity.x * m.dt + m.windStep.x;
        q.position.y = q.position.y + q.velocity.y * m.dt + m.windStep.y;
        q.position.z = q.position.z + q.velocity.z * m.dt + m.windStep.z;
        q.velocity.x *= m.damping.x;
        q.velocity.y *= m.damping.y;
        q.velocity.z = (q.velocity.z - m.fall) * m.damping.z;
        if (q.velocity.z < m.verticalClamp.x)
            q.velocity.z = m.verticalClamp.x;
        else if (q.velocity.z > m.verticalClamp.y)
            q.velocity.z = m.verticalClamp.y;
        q.angle += q.spin * m.dt;
    }
}

// One update's moving of the particles of a busy emitter, each iteration
// from the same particles (copied back untimed): about one in sixty dies,
// anywhere in the list.
template <void (*move)(ParticleList&, const ParticleMotion&)>
double TimeMoving(benchmark::State& state)
{
    BusyEmitter busy(RailixBench::Particles(static_cast<int>(state.range(0))), kLifeVariance, 0);
    const ParticleList snapshot = busy.emitter->GetParticles();
    ParticleList list = snapshot;
    const ParticleMotion m = Motion(*busy.emitter);
    double total = 0;
    for (auto _ : state)
    {
        list = snapshot;
        const Clock::time_point start = Clock::now();
        move(list, m);
        benchmark::ClobberMemory();
        const double seconds = Seconds(start);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["died"] = snapshot.GetCount() - list.GetCount();
    Report(state, snapshot.GetCount(), 0);
    return total * 1e9 / (static_cast<double>(state.iterations()) * snapshot.GetCount());
}

void BM_MoveFloorPlainLoop(benchmark::State& state)
{
    moveFloor[Slot(static_cast<int>(state.range(0)))] = TimeMoving<&MoveAll>(state);
}
BENCHMARK(BM_MoveFloorPlainLoop)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MoveParticles(benchmark::State& state)
{
    TimeMoving<&MoveParticles>(state);
    state.counters["floor_ns"] = moveFloor[Slot(static_cast<int>(state.range(0)))];
}
BENCHMARK(BM_MoveParticles)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

constexpr int kSpawned = RailixBench::Particles(100000);

// The floor of spawning: the eleven draws of a particle that spins, from
// the same generator, written into particles in a plain loop.
void BM_SpawnFloorDraws(benchmark::State& state)
{
    Flarion::Rand rand(1);
    std::vector<Particle> out(kSpawned);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        for (Particle& p : out)
        {
            p.inverseLife = rand.GetFloat(-0.25f, 0.25f);
            p.position = {rand.GetFloat(-2, 2), rand.GetFloat(-2, 2), rand.GetFloat(-0.5f, 0.5f)};
            p.spin = rand.GetFloat(-1, 1);
            p.angle = rand.GetFloat(0, 6.2831855f);
            p.minSize = rand.GetFloat(-0.1f, 0.1f);
            p.velocity = {rand.GetFloat(-1, 1), rand.GetFloat(-1, 1), rand.GetFloat(-0.5f, 0.5f)};
            p.flipV = rand.GetInt(1) == 0;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    spawnFloor = Seconds(start) * 1e9 / (static_cast<double>(state.iterations()) * kSpawned);
    Report(state, kSpawned, 0);
}
BENCHMARK(BM_SpawnFloorDraws)->Unit(benchmark::kMicrosecond);

// One update that makes 100,000 spinning particles into storage that has
// room for them (emptied untimed).
void BM_SpawnParticles(benchmark::State& state)
{
    BusyEmitter busy(1, kLifeVariance, 180);
    busy.Set("Rate", Constant(kSpawned + 0.5f));
    busy.emitter->Update(1.0f);
    for (auto _ : state)
    {
        busy.emitter->Reset();
        const Clock::time_point start = Clock::now();
        busy.emitter->Update(1.0f);
        state.SetIterationTime(Seconds(start));
    }
    Report(state, busy.emitter->GetParticleCount(), spawnFloor);
}
BENCHMARK(BM_SpawnParticles)->UseManualTime()->Unit(benchmark::kMicrosecond);

double updateFloor = 0;

// A whole update of the busy emitter (clock, moving, about 1,700 new
// particles, material), steady at 100,000 particles.
void BM_UpdateSteady(benchmark::State& state)
{
    BusyEmitter busy(RailixBench::Particles(100000), kLifeVariance, 90);
    for (auto _ : state)
        busy.emitter->Update(kFrame);
    Report(state, busy.emitter->GetParticleCount(), updateFloor);
}

// The floor of a whole update: the plain moving loop over as many
// particles.
void BM_UpdateFloorPlainLoop(benchmark::State& state)
{
    BusyEmitter busy(RailixBench::Particles(100000), kLifeVariance, 90);
    ParticleList list = busy.emitter->GetParticles();
    const ParticleMotion m = Motion(*busy.emitter);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        MoveAll(list, m);
        benchmark::ClobberMemory();
    }
    updateFloor =
        Seconds(start) * 1e9 / (static_cast<double>(state.iterations()) * list.GetCount());
    Report(state, list.GetCount(), 0);
}
BENCHMARK(BM_UpdateFloorPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateSteady)->Unit(benchmark::kMicrosecond);

// The same update written out step by step on a linked pool of 10-particle
// chunks, after its particles have churned long enough to lie anywhere in
// the pool.
void BM_UpdateSteadyLinked(benchmark::State& state)
{
    BusyEmitter busy(RailixBench::Particles(100000), kLifeVariance, 90);
    RailixTest::LiteralSimulation linked(*busy.emitter, 1);
    for (int i = 0; i < 300; ++i)
        linked.Update(kFrame);
    for (auto _ : state)
        linked.Update(kFrame);
    Report(state, linked.GetParticles().GetCount(), updateFloor);
}
BENCHMARK(BM_UpdateSteadyLinked)->Unit(benchmark::kMicrosecond);

} // namespace
