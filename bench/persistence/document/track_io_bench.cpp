// Loading and saving one long track in the document's text, beside what the
// same text costs to produce and to read line by line with nothing else: a
// track of 100,000 keys must load and save in well under a second, and take
// the same time whatever the order of its keys in the file.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "foundation/properties/property_owner.h"
#include "keyframes/property_float_key_frame.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "persistence/properties/key_frame_property_loaders.h"
#include "persistence/properties/key_frame_property_writers.h"

namespace
{

struct TrackOwner : PLib::PropertyOwner
{
    TrackOwner() : PropertyOwner("Owner")
    {
        track.SetInterpolator(StandardInterpolator<float>());
        AddProperty(new PLib::PropertyFloatKeyFrame("Rate", &track, 0));
    }
    PLib::Property& Rate() { return *FindProperty("Rate"); }
    KeyFrame<float> track;
};

// The keys at times i / (count - 1), in order or shuffled.
std::vector<float> Times(int count, bool shuffled)
{
    std::vector<float> times;
    for (int i = 0; i < count; ++i)
        times.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
    if (shuffled)
        std::shuffle(times.begin(), times.end(), std::mt19937(5));
    return times;
}

void AppendNumber(std::string& out, float value)
{
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    out.append(text, end);
}

// The `Property` block of the track, as the writer writes it; the keys in
// the order given.
std::string TrackText(const std::vector<float>& times)
{
    std::string text = "Property \"Rate\"\n{\n  MetaData\n  {\n  }\n  KeyFrames\n  {\n    count ";
    text += std::to_string(times.size());
    text += '\n';
    for (float time : times)
    {
        text += "    frame ";
        AppendNumber(text, time);
        text += "\n    {\n      float ";
        AppendNumber(text, time * 2);
        text += "\n    }\n";
    }
    text += "  }\n}\n";
    return text;
}

void BM_SaveTrack(benchmark::State& state)
{
    TrackOwner loaded;
    for (float time : Times(static_cast<int>(state.range(0)), false))
        loaded.track.AddKey(time, time * 2);
    TrackOwner owner;
    Flarion::ABCFloatKeyFramePropertyWriter writer;
    Flarion::ABCSave save;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // A track as a load leaves it: its key array not built.
        state.PauseTiming();
        owner.track = loaded.track;
        state.ResumeTiming();
        ABlockCreator::StringOutputStream out;
        ABlockCreator::Writer text("  ", &out);
        text.WriteBlock("Property");
        writer.Write(text, &owner.Rate(), save);
        text.Close();
        bytes = out.GetText().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveTrack)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor of saving: the same text formatted by a plain loop.
void BM_SaveTrackFloor(benchmark::State& state)
{
    const std::vector<float> times = Times(static_cast<int>(state.range(0)), false);
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = TrackText(times);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveTrackFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadTrack(benchmark::State& state, bool shuffled)
{
    const std::string text = TrackText(Times(static_cast<int>(state.range(0)), shuffled));
    Flarion::ABCFloatKeyFramePropertyLoader loader;
    Flarion::ABCLoad load;
    TrackOwner owner;
    for (auto _ : state)
    {
        ABlockCreator::MemoryInputStream in(text);
        ABlockCreator::Reader reader(&in);
        reader.OpenBlock("Property");
        const bool loaded = loader.Load(reader, owner.Rate(), load);
        // Evaluating once puts the keys in order.
        float value = 0;
        owner.track.GetValue(0.5f, value);
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LoadTrack(benchmark::State& state)
{
    LoadTrack(state, false);
}
BENCHMARK(BM_LoadTrack)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadShuffledTrack(benchmark::State& state)
{
    LoadTrack(state, true);
}
BENCHMARK(BM_LoadShuffledTrack)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor of loading: reading the same text line by line from the same
// stream, and nothing else.
void BM_LoadTrackFloor(benchmark::State& state)
{
    const std::string text = TrackText(Times(static_cast<int>(state.range(0)), false));
    std::vector<char> line(16384);
    for (auto _ : state)
    {
        ABlockCreator::MemoryInputStream in(text);
        int lines = 0;
        while (in.ReadLine(line.data(), static_cast<int>(line.size())))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTrackFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
