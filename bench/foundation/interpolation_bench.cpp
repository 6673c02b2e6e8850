/*
 * Times a single interpolation call between two fixed endpoints, taking the function as a pointer
 * so one template serves both colours and quaternions.
 */
#include <benchmark/benchmark.h>

#include "foundation/math/colour.h"
#include "foundation/math/interpolation.h"
#include "foundation/math/quaternion.h"

namespace
{

// Colour and rotation tracks are evaluated for every particle every frame.
template <typename T>
void BM_Interpolate(benchmark::State& state, void (*interpolate)(T&, const T&, const T&, float),
                    T a, T b)
{
    T out{};
    float t = 0;
    for (auto _ : state)
    {
        interpolate(out, a, b, t);
        benchmark::DoNotOptimize(out);
        // Sweeps the range in steps of 0.001; the last t before the reset can exceed 1 by less
        // than one step.
        t = t < 1 ? t + 0.001f : 0;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Interpolate, LinearColour, &InterpolateLinearColour,
                  Colour(0x20, 0x80, 0xF0, 0xFF), Colour(0xF0, 0x10, 0x40, 0x00));
// Slerp is defined between unit quaternions, hence the normalised endpoints.
BENCHMARK_CAPTURE(BM_Interpolate, SlerpQuaternion, &InterpolateSlerpQuaternion,
                  Normalise(Quaternion{0.1f, 0.2f, 0.3f, 0.9f}),
                  Normalise(Quaternion{-0.4f, 0.5f, 0.1f, 0.6f}));

} // namespace
