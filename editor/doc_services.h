#pragma once

#include "persistence/document/camera_data.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_document.h"

// The pieces of the facade the document's commands share.
namespace DocServices
{

// The name of a document's scene.
inline constexpr const char* kNewSystemName = Flarion::kSceneName;

// The graph bar may be showing curves of an effect that goes away: it lets
// go of them.
void ClearGraph();

// The facade's camera and the active view's zoom, and back. Only with a
// facade.
Flarion::CameraData CurrentCamera();
void PlaceCamera(const Flarion::CameraData& camera);

// Every plug-in record of the facade's factory, usable or not, in load
// order; nothing without a facade.
template <typename Visit>
void ForEachPlugin(Visit visit)
{
    if (!flarxAPI)
        return;
    Flarion::FlarionFactory::PluginList plugins;
    flarxAPI->GetFlarionFactory().ListPlugins(plugins);
    for (const Flarion::PluginHeader* plugin : plugins)
        visit(*plugin);
}

} // namespace DocServices
