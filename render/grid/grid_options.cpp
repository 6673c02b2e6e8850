#include "render/grid/grid_options.h"

namespace Flarion
{

namespace
{

GridOptions::Lookup g_lookup = nullptr;

} // namespace

const GridOptions* GridOptions::Published()
{
    return g_lookup ? g_lookup() : nullptr;
}

void GridOptions::SetPublishedLookup(Lookup lookup)
{
    g_lookup = lookup;
}

} // namespace Flarion
