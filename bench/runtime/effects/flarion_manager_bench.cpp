#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_manager.h"

namespace
{

// An effect whose update is as cheap as it gets, so the loop itself is
// what is measured.
class IdleEffect : public Flarion::FlarionFx
{
public:
    IdleEffect() : FlarionFx("Idle", "Bench", 0) {}
    void Update(float dt) override { age += dt; }
    void Render(Flarion::Render3D*, Flarion::Camera&, Flarion::View&) override {}
    float age = 0.0f;
};

// One frame of the effect manager: every live effect advanced by dt.
void BM_FlarionManagerUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<IdleEffect>> effects;
    Flarion::FlarionManager manager;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        effects.push_back(std::make_unique<IdleEffect>());
        manager.AddFlarion(effects.back().get());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Update(0.016f));
    for (auto& fx : effects)
        manager.RemoveFlarion(fx.get());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlarionManagerUpdate)->Arg(10)->Arg(1000);

} // namespace
