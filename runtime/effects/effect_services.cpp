#include "runtime/effects/effect_services.h"

namespace Flarion
{

namespace
{

EffectServices::Lookup g_lookup = nullptr;

} // namespace

EffectServices* EffectServices::Published()
{
    return g_lookup ? g_lookup() : nullptr;
}

void EffectServices::SetPublishedLookup(Lookup lookup)
{
    g_lookup = lookup;
}

} // namespace Flarion
