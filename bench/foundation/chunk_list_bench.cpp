/*
 * Times ChunkList<int, 10> under churn, iteration, search with removal, and clearing with refill,
 * and runs the same churn on std::list for comparison. Each benchmark fills its own list from the
 * size given by Arg, so they share no state. Filling stays outside the timed loop except in the
 * refill case, where it is the work measured.
 */
#include <benchmark/benchmark.h>
#include <list>

#include "foundation/containers/chunk_list.h"

namespace
{

// The steady state of the per-frame lists: elements come and go, the list
// keeps its size.
void BM_ChunkListChurn(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    ChunkList<int, 10> list;
    for (int i = 0; i < size; ++i)
        list.PushBack(i);
    int next = size;
    for (auto _ : state)
    {
        // Begin() must name an element here, so size has to be at least 1.
        auto it = list.Begin();
        list.Remove(it);
        list.PushBack(next++);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChunkListChurn)->Arg(10)->Arg(1000);

void BM_StdListChurn(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::list<int> list;
    for (int i = 0; i < size; ++i)
        list.push_back(i);
    int next = size;
    for (auto _ : state)
    {
        list.pop_front();
        list.push_back(next++);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdListChurn)->Arg(10)->Arg(1000);

void BM_ChunkListIterate(benchmark::State& state)
{
    ChunkList<int, 10> list;
    for (int i = 0; i < state.range(0); ++i)
        list.PushBack(i);
    for (auto _ : state)
    {
        long sum = 0;
        for (int v : list)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    // Counts elements visited rather than passes, so the rates for 10 and 1000 compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChunkListIterate)->Arg(10)->Arg(1000);

void BM_ChunkListFindRemove(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    ChunkList<int, 10> list;
    for (int i = 0; i < size; ++i)
        list.PushBack(i);
    int v = 0;
    for (auto _ : state)
    {
        list.RemoveValue(v);
        list.PushBack(v);
        // 7 shares no factor with 10 or 100, so every value gets its turn: for 10 the order is 0,
        // 7, 4, 1, 8, 5, 2, 9, 6, 3.
        v = (v + 7) % size;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChunkListFindRemove)->Arg(10)->Arg(100);

void BM_ChunkListClearRefill(benchmark::State& state)
{
    ChunkList<int, 10> list;
    for (auto _ : state)
    {
        list.Clear();
        for (int i = 0; i < state.range(0); ++i)
            list.PushBack(i);
        benchmark::DoNotOptimize(list.GetCount());
    }
}
BENCHMARK(BM_ChunkListClearRefill)->Arg(10)->Arg(1000);

} // namespace
