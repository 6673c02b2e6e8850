#include "persistence/document/document_services.h"

#include "platform/published_lookup_storage.h"

// The one lookup of the services of loading and saving, kept in the library.
template class Platform::PublishedLookup<Flarion::DocumentServices>;
