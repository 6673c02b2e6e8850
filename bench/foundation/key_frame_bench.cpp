#include <benchmark/benchmark.h>

#include "foundation/tracks/key_frame.h"

namespace
{

// A track of `count` evenly spaced keys from 0 to 1, built and ready.
template <typename T>
KeyFrame<T> Track(int count, T (*valueAt)(int))
{
    KeyFrame<T> track;
    track.SetInterpolator(StandardInterpolator<T>());
    for (int i = 0; i < count; ++i)
        track.AddKey(static_cast<float>(i) / static_cast<float>(count - 1), valueAt(i));
    track.Rebuild();
    return track;
}

float FloatAt(int i)
{
    return static_cast<float>(i % 7);
}

Vector3 Vector3At(int i)
{
    return {static_cast<float>(i), 1, -static_cast<float>(i)};
}

Colour ColourAt(int i)
{
    return Colour(static_cast<std::uint32_t>(0xFF000000u | (i * 0x010203u)));
}

// Every particle evaluates its tracks at its own age each frame: the times
// step through the life, wrapping past its end.
template <typename T>
void BM_KeyFrameGetValue(benchmark::State& state, T (*valueAt)(int))
{
    const KeyFrame<T> track = Track<T>(static_cast<int>(state.range(0)), valueAt);
    T out{};
    float time = 0;
    for (auto _ : state)
    {
        track.GetValue(time, out);
        benchmark::DoNotOptimize(out);
        time += 0.0137f;
        if (time > 1.5f)
            time -= 2.0f;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FloatTrack(benchmark::State& state)
{
    BM_KeyFrameGetValue<float>(state, &FloatAt);
}
BENCHMARK(BM_FloatTrack)->Arg(2)->Arg(8)->Arg(64);

void BM_Vector3Track(benchmark::State& state)
{
    BM_KeyFrameGetValue<Vector3>(state, &Vector3At);
}
BENCHMARK(BM_Vector3Track)->Arg(2)->Arg(8)->Arg(64);

void BM_ColourTrack(benchmark::State& state)
{
    BM_KeyFrameGetValue<Colour>(state, &ColourAt);
}
BENCHMARK(BM_ColourTrack)->Arg(2)->Arg(8)->Arg(64);

} // namespace
