#include "runtime/effects/effect_services.h"

#include "platform/published_lookup_storage.h"

// The one lookup of the effect model's services, kept in the library.
template class Platform::PublishedLookup<Flarion::EffectServices>;
