// Loading and saving a document of about 10 MB: many effects, each with a
// property of every type and long key-framed tracks, made by the document
// fixture plug-in. Beside each figure its floor in the same run: reading the
// file's lines with a plain fgets loop, and writing them with a plain fwrite
// loop that ends on disk as a save does. What waits for the disk is timed by
// the clock on the wall, the rest by the processor.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/properties/property.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "persistence/document/camera_data.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "tests/support/all_types_owner.h"

namespace fs = std::filesystem;

namespace
{

constexpr int kEffects = 620;
constexpr int kKeysPerTrack = 24;

void DeleteEffects(Flarion::FlarionSystem& system)
{
    while (!system.GetFlarions().IsEmpty())
    {
        Flarion::FlarionFx* fx = *system.GetFlarions().Begin();
        system.RemoveFlarion(fx, true);
        delete fx;
    }
}

// The facade with the fixture plug-in, the scene and its document on disk,
// made once for every benchmark.
struct Corpus
{
    Corpus()
    {
        std::string pattern = (fs::temp_directory_path() / "flarions-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        document = folder / "scene.flarion";
        copy = folder / "copy.flarion";

        facade = std::make_unique<Flarx>();
        flarxAPI = facade.get();
        facade->Init(DOCUMENT_PLUGIN_DIR);
        for (int i = 0; i < kEffects; ++i)
        {
            Flarion::FlarionFx* fx =
                facade->GetFlarionFactory().CreateFx("Document Fixture", "Every Type");
            if (!fx)
                std::abort();
            auto* settings = static_cast<PropertyIoTest::AllTypesOwner*>(fx->FindChild("Settings"));
            PropertyIoTest::SetSampleValues(*settings);
            for (int k = 0; k < kKeysPerTrack; ++k)
            {
                const float t = static_cast<float>(k) / kKeysPerTrack;
                settings->rate.AddKey(t, 0.37f * static_cast<float>(k * i % 97));
                settings->drift3.AddKey(t, Vector3{t * 3.5f, -t, 0.125f * static_cast<float>(k)});
                settings->colours.AddKey(t, Colour(0xFF000000u | static_cast<uint32_t>(k * 4099)));
                settings->spin.AddKey(t, Quaternion{0.0f, 0.0f, t, 1.0f - t});
            }
            system.AddFlarion(fx);
        }
        Flarion::ABCSave save;
        if (!save.Save(document.c_str(), &system, &camera))
            std::abort();
        bytes = fs::file_size(document);
    }
    ~Corpus()
    {
        DeleteEffects(system);
        facade.reset();
        fs::remove_all(folder);
    }

    std::unique_ptr<Flarx> facade;
    Flarion::FlarionSystem system{"Flarion"};
    Flarion::CameraData camera{Vector3{0, -10, 2}, Quaternion{0, 0, 0, 1}, 10.0f};
    fs::path folder;
    fs::path document;
    fs::path copy;
    int64_t bytes = 0;
};

Corpus& GetCorpus()
{
    static Corpus corpus;
    return corpus;
}

std::string ReadAll(const fs::path& path)
{
    std::string text(fs::file_size(path), '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file || std::fread(text.data(), 1, text.size(), file) != text.size())
        std::abort();
    std::fclose(file);
    return text;
}

// Floor: every line of the file through fgets.
void BM_ReadLinesFloor(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    static char line[16384];
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(corpus.document.c_str(), "rb");
        int64_t lines = 0;
        while (std::fgets(line, sizeof line, file))
            ++lines;
        std::fclose(file);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_ReadLinesFloor)->Unit(benchmark::kMillisecond);

// The whole load: file, block reader, effects made by the plug-in, every
// property through its loader.
void BM_LoadDocument(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    for (auto _ : state)
    {
        Flarion::FlarionSystem system("Flarion");
        Flarion::CameraData camera;
        Flarion::ABCLoad load;
        if (!load.Load(corpus.document.c_str(), &system, &corpus.facade->GetFlarionFactory(),
                       &camera) ||
            system.GetFlarions().GetCount() != kEffects)
            state.SkipWithError("the document did not load");
        state.PauseTiming();
        DeleteEffects(system);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

// The block reader alone, from memory: every key of every block.
void BM_ReadBlocks(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    const std::string text = ReadAll(corpus.document);
    char key[16384];
    for (auto _ : state)
    {
        ABlockCreator::MemoryInputStream in(text);
        ABlockCreator::Reader reader(&in);
        int64_t keys = 0;
        // Depth first through every block: enter each, read its keys.
        std::vector<int> open;
        for (;;)
        {
            if (reader.ReadKey(key, sizeof key))
            {
                ++keys;
                float value = 0;
                while (reader.FloatValue(value))
                    benchmark::DoNotOptimize(value);
                if (reader.EnterBlock())
                    open.push_back(0);
                continue;
            }
            if (open.empty() || !reader.LeaveBlock())
                break;
            open.pop_back();
        }
        benchmark::DoNotOptimize(keys);
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_ReadBlocks)->Unit(benchmark::kMillisecond);

// Floor: the document's lines through fwrite, ending on disk as a save does.
void BM_WriteLinesFloor(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    const std::string text = ReadAll(corpus.document);
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(corpus.copy.c_str(), "wb");
        size_t start = 0;
        while (start < text.size())
        {
            const size_t end = text.find('\n', start) + 1;
            std::fwrite(text.data() + start, 1, end - start, file);
            start = end;
        }
        std::fflush(file);
        fsync(fileno(file));
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_WriteLinesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole save: every property through its writer, into a new file that
// replaces the old one. The text must come out as it went in.
void BM_SaveDocument(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    for (auto _ : state)
    {
        Flarion::ABCSave save;
        if (!save.Save(corpus.copy.c_str(), &corpus.system, &corpus.camera))
            state.SkipWithError("the document was not saved");
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
    if (ReadAll(corpus.copy) != ReadAll(corpus.document))
        state.SkipWithError("the saved text differs");
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save into memory: the writers and the block writer alone.
void BM_SaveDocumentToMemory(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    for (auto _ : state)
    {
        ABlockCreator::StringOutputStream out;
        Flarion::ABCSave save;
        if (!save.Save(out, corpus.document.c_str(), &corpus.system, &corpus.camera))
            state.SkipWithError("the document was not saved");
        benchmark::DoNotOptimize(out.GetText().data());
    }
    state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_SaveDocumentToMemory)->Unit(benchmark::kMillisecond);

} // namespace
