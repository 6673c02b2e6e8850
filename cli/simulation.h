#pragma once

#include <cstdint>
#include <iosfwd>

class Flarx;

namespace Flarion
{
class FlarionFx;
class FlarionSystem;
} // namespace Flarion

namespace Cli
{

// How a scene is run without a clock: the facade's random numbers are
// seeded, then the effect manager advances every effect `steps` times by
// `dt` seconds, in the system's order. The same seed, step and count repeat
// the same particles.
struct SimulationRun
{
    uint32_t seed = 0;
    float dt = 0.0f;
    int steps = 0;
};

void Simulate(Flarx& facade, const SimulationRun& run);

// The live particles of an effect; 0 for effects without particles.
int CountParticles(const Flarion::FlarionFx& fx);

// "NAME: N particles", one line per effect of the system.
void PrintParticleCounts(const Flarion::FlarionSystem& system, std::ostream& out);

} // namespace Cli
