#include "render/scene_services.h"

namespace Flarion
{

namespace
{

SceneServices* g_services = nullptr;

} // namespace

void SetSceneServices(SceneServices* services)
{
    g_services = services;
}

SceneServices* GetSceneServices()
{
    return g_services;
}

} // namespace Flarion
