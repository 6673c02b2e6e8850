/*
 * Runs a facade's effects in fixed steps from a seeded random generator, and counts the particles
 * they hold.
 */
#include "cli/simulation.h"

#include <ostream>

#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/particle_source.h"
#include "runtime/facade/flarx.h"

namespace Cli
{

void Simulate(Flarx& facade, const SimulationRun& run)
{
    facade.rand.Seed(run.seed);
    Flarion::FlarionManager& manager = facade.GetFlarionManager();
    // With dt 0.5 and 4 steps the effects advance by 2 seconds in four updates; with 0 steps only
    // the seed is set.
    for (int step = 0; step < run.steps; ++step)
        manager.Update(run.dt);
}

int CountParticles(const Flarion::FlarionFx& fx)
{
    const auto* source = dynamic_cast<const Flarion::ParticleSource*>(&fx);
    return source ? source->GetParticleCount() : 0;
}

void PrintParticleCounts(const Flarion::FlarionSystem& system, std::ostream& out)
{
    for (const Flarion::FlarionFx* fx : system.GetFlarions())
        out << fx->GetName().str() << ": " << CountParticles(*fx) << " particles\n";
}

} // namespace Cli
