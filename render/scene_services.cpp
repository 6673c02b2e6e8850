#include "render/scene_services.h"

namespace Flarion
{

namespace
{

SceneServices::Lookup g_lookup = nullptr;

} // namespace

SceneServices* SceneServices::Published()
{
    return g_lookup ? g_lookup() : nullptr;
}

void SceneServices::SetPublishedLookup(Lookup lookup)
{
    g_lookup = lookup;
}

} // namespace Flarion
