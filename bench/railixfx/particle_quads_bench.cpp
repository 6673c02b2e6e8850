#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/railixfx/bench_emitter.h"
#include "foundation/math/matrix.h"
#include "railixfx/particle_quads.h"
#include "render/sprite_util.h"

// Building the quads of 100,000 particles for one frame, beside the floor
// of writing as many vertices (a copy of the same bytes).
namespace
{

using RailixBench::BusyEmitter;

constexpr int kParticles = RailixBench::Particles(100000);
double floorMs = 0;

void BM_QuadsFloorCopy(benchmark::State& state)
{
    const std::vector<Flarion::VertexPCT2> from(kParticles * 4);
    std::vector<Flarion::VertexPCT2> to(kParticles * 4);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(Flarion::VertexPCT2));
        benchmark::ClobberMemory();
    }
    floorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count() /
              static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// Quads facing a camera that looks at the particles from the side, from
// particles that do not spin (first argument 0) or do (1), whose lives
// vary by 0.25 s (second argument 1) or not at all (0: particles born in
// one update share their age and their values of the particle tracks).
void BM_BuildQuads(benchmark::State& state)
{
    const bool spinning = state.range(0) != 0;
    const float variance = state.range(1) != 0 ? 0.25f : 0.0f;
    BusyEmitter busy(kParticles, variance, spinning ? 180.0f : 0.0f);
    const Emitter& e = *busy.emitter;
    Matrix4 camera = Matrix4LookAt({0, -20, 5}, {0, 0, 1}, {0, 0, 1});
    SpriteUtil::SetViewMatrix(Matrix4Inverse(camera));
    ParticleQuads quads;
    quads.Reserve(e.GetParticleCount());
    for (auto _ : state)
    {
        quads.Build(e.GetParticles(), false, e.GetParticleSizeControl(), e.GetParticleColour());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * e.GetParticleCount());
    state.counters["particles"] = e.GetParticleCount();
    state.counters["floor_ms"] = floorMs;
}

} // namespace

BENCHMARK(BM_QuadsFloorCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildQuads)
    ->ArgNames({"spin", "varied_life"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);
