/*
 * Keeps a command's effects both in its system and in the facade's effect manager, and keeps the
 * two in step as effects are added, loaded and deleted. The zoom is held here and passed along
 * with the facade when a document is read or written.
 */
#include "cli/scene.h"

#include "cli/reporter.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/facade/flarx.h"

namespace Cli
{

Scene::Scene(Flarx& facade) : facade_(facade)
{
}

Scene::~Scene()
{
    Clear();
}

void Scene::ResetCamera()
{
    Flarion::ResetDocumentCamera(facade_.GetCamera());
    zoom_ = Flarion::kDocumentZoom;
}

void Scene::Add(Flarion::FlarionFx* fx)
{
    if (!fx)
        return;
    fx->Init(&facade_.GetD3D());
    system_.AddFlarion(fx);
    facade_.GetFlarionManager().AddFlarion(fx, 0, 0);
}

bool Scene::Load(const CString& path, Reporter& reporter)
{
    Flarion::ABCLoad load;
    // The messages are reported here, not shown by the facade's view.
    load.SetMessageView(nullptr);
    Flarion::LoadSceneDocument(facade_, path, system_, load, zoom_);
    reporter.LoadMessages(load.GetMessages());
    // Done before the messages are judged, so the effects that loaded are in the manager even when
    // the result is false.
    for (Flarion::FlarionFx* fx : system_.GetFlarions())
        facade_.GetFlarionManager().AddFlarion(fx, 0, 0);
    // Looks at this load's own messages, since the reporter may already hold errors from earlier
    // steps.
    for (const Flarion::ABCLoad::Message& message : load.GetMessages())
        if (message.level != Flarion::ABCLoad::Warning)
            return false;
    return true;
}

bool Scene::Save(const CString& path, Reporter& reporter)
{
    Flarion::ABCSave save;
    if (Flarion::SaveSceneDocument(facade_, path, system_, zoom_, save))
        return true;
    reporter.Error(save.GetError().IsEmpty()
                       ? CString::Formatted("Save of '%s' failed.", path.c_str())
                       : save.GetError());
    return false;
}

void Scene::Clear()
{
    Flarion::FlarionSystem::FlarionList& effects = system_.GetFlarions();
    // Removal changes the list, so the first effect is taken anew each time instead of iterating.
    // Both the manager and the system let go of an effect before it is deleted.
    while (!effects.IsEmpty())
    {
        Flarion::FlarionFx* fx = *effects.Begin();
        facade_.GetFlarionManager().RemoveFlarion(fx);
        system_.RemoveFlarion(fx, false);
        delete fx;
    }
}

} // namespace Cli
