#include "render/grid/grid_options.h"

#include "platform/published_lookup_storage.h"

// The one lookup of the grid's options, kept in the library.
template class Platform::PublishedLookup<const Flarion::GridOptions>;
