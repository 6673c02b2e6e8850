/*
 * Turns the state of an effect system into JSON, built from the inside out: vectors go into
 * particles, particles into effects, effects into the document. The system is only read, and the
 * text form is the same document dumped with a newline at its end.
 */
#include "cli/particles_json.h"

#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/particle_source.h"

namespace Cli
{

namespace
{

Json VectorJson(const Vector3& v)
{
    return Json::array({v.x, v.y, v.z});
}

Json ParticleJson(const Flarion::ParticleState& p)
{
    Json particle = Json::object();
    particle["position"] = VectorJson(p.position);
    particle["velocity"] = VectorJson(p.velocity);
    particle["age"] = p.age;
    particle["inverseLife"] = p.inverseLife;
    particle["lifeFraction"] = p.lifeFraction;
    particle["minSize"] = p.minSize;
    particle["maxSize"] = p.maxSize;
    particle["angle"] = p.angle;
    particle["spin"] = p.spin;
    particle["flipV"] = p.flipV;
    return particle;
}

} // namespace

Json ParticlesJson(const Flarion::FlarionSystem& system)
{
    Json effects = Json::array();
    for (const Flarion::FlarionFx* fx : system.GetFlarions())
    {
        Json effect = Json::object();
        effect["name"] = fx->GetName().str();
        effect["plugin"] = fx->GetPluginName().str();
        effect["type"] = fx->GetFxType().str();
        Json particles = Json::array();
        // An effect that is no ParticleSource fails the cast and keeps the empty array, so the key
        // "particles" is there for each effect.
        if (const auto* source = dynamic_cast<const Flarion::ParticleSource*>(fx))
        {
            Flarion::ParticleState state;
            const int count = source->GetParticleCount();
            // An index whose state cannot be read is skipped, so the list can be shorter than
            // count.
            for (int i = 0; i < count; ++i)
                if (source->GetParticleState(i, state))
                    particles.push_back(ParticleJson(state));
        }
        effect["particles"] = std::move(particles);
        effects.push_back(std::move(effect));
    }
    Json document = Json::object();
    document["effects"] = std::move(effects);
    return document;
}

std::string ParticlesJsonText(const Flarion::FlarionSystem& system)
{
    // Indent -1 keeps the document on one line. The library's default error handler would throw on
    // a name with invalid UTF-8.
    return ParticlesJson(system).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace Cli
