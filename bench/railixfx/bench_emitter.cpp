/*
 * Brings an emitter to a steady particle count under its own published facade, seeded the same way
 * each time, by setting its properties and then running 90 updates, 1.5 s of simulated time.
 */
#include "bench/railixfx/bench_emitter.h"

namespace RailixBench
{

BusyEmitter::BusyEmitter(int particles, float lifeVariance, float rotationMax)
{
    flarxAPI = &facade;
    facade.rand.Seed(1);
    emitter = std::make_unique<Emitter>("Emitter");
    Set("Rate", Constant(static_cast<float>(particles)));
    Set("Particle life", Constant(1.0f));
    Set("Particle life variance", Constant(lifeVariance));
    Set("Particle rotation max", Constant(rotationMax));
    Set("Emitter size", Constant(Vector3{4, 4, 1}));
    Set("Velocity cone", Constant(Vector3{1, 1, 3}));
    Set("Z speed variance", Constant(0.5f));
    Set("Particle size variance", Constant(0.1f));
    Set("Gravity", Constant(0.5f));
    Set("Velocity Dampening", Vector3{10, 10, 5});
    Set("Wind Preview", Vector3{1, 0.5f, 0});
    // Longer than the longest life: every age from birth to death is there.
    for (int i = 0; i < 90; ++i)
        emitter->Update(kFrame);
}

BusyEmitter::~BusyEmitter()
{
    // Destroyed here, not with the other members, so that the emitter goes while flarxAPI can
    // still point to the facade.
    emitter.reset();
    if (flarxAPI == &facade)
        flarxAPI = nullptr;
}

} // namespace RailixBench
