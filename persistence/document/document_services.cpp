#include "persistence/document/document_services.h"

namespace Flarion
{

namespace
{

DocumentServices::Lookup g_lookup = nullptr;

} // namespace

DocumentServices* DocumentServices::Published()
{
    return g_lookup ? g_lookup() : nullptr;
}

void DocumentServices::SetPublishedLookup(Lookup lookup)
{
    g_lookup = lookup;
}

} // namespace Flarion
