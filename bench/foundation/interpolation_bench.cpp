#include <benchmark/benchmark.h>

#include "foundation/math/colour.h"
#include "foundation/math/interpolation.h"
#include "foundation/math/quaternion.h"

namespace
{

// Colour and rotation tracks are evaluated for every particle every frame.
void BM_InterpolateLinearColour(benchmark::State& state)
{
    const Colour a(0x20, 0x80, 0xF0, 0xFF);
    const Colour b(0xF0, 0x10, 0x40, 0x00);
    Colour out;
    float t = 0;
    for (auto _ : state)
    {
        InterpolateLinearColour(out, a, b, t);
        benchmark::DoNotOptimize(out);
        t = t < 1 ? t + 0.001f : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateLinearColour);

void BM_InterpolateSlerpQuaternion(benchmark::State& state)
{
    const Quaternion a = Normalise(Quaternion{0.1f, 0.2f, 0.3f, 0.9f});
    const Quaternion b = Normalise(Quaternion{-0.4f, 0.5f, 0.1f, 0.6f});
    Quaternion out;
    float t = 0;
    for (auto _ : state)
    {
        InterpolateSlerpQuaternion(out, a, b, t);
        benchmark::DoNotOptimize(out);
        t = t < 1 ? t + 0.001f : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateSlerpQuaternion);

} // namespace
