#include "render/scene_services.h"

#include "platform/published_lookup_storage.h"

// The one lookup of the drawing helpers' services, kept in the library.
template class Platform::PublishedLookup<Flarion::SceneServices>;
