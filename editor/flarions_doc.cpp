/*
 * Keeps one effect scene in step with the effect manager, the selections and the undo history,
 * which it reaches through the global flarxAPI. Effects enter and leave through AddFx, RemoveFx,
 * RestoreFx and DeleteFx, and the undo commands pushed here hold both the document and the effect.
 * New, open and close first run ClearDocument, because the history refers to effects that
 * replacing the scene deletes. They settle the modified flag last, since deleting effects sets it.
 * Changes of path or flag end in NotifyChanged, which tells the application.
 */
#include "editor/flarions_doc.h"

#include <utility>

#include "editor/active_view.h"
#include "editor/doc_services.h"
#include "editor/doc_template.h"
#include "editor/document_prompts.h"
#include "editor/ur_fx_cmds.h"
#include "foundation/properties/po_selection_manager.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"

using DocServices::ClearGraph;
using DocServices::CurrentCamera;
using DocServices::ForEachPlugin;
using DocServices::kNewSystemName;
using DocServices::PlaceCamera;

namespace
{

// Every selectable body below `body` that the 3D selection holds, nearest
// first.
void CollectPickables(const Flarion::Body& body, const Flarion::SelectionManager3D& selection,
                      std::vector<Flarion::Selectable3D*>& out)
{
    for (Flarion::Body* child : body.GetChildren())
    {
        auto* pickable = dynamic_cast<Flarion::Selectable3D*>(child);
        if (pickable && selection.HasObject(pickable))
            out.push_back(pickable);
        // Runs for every child, even one that is not selectable itself, so a handle below a plain
        // body is found too. `body` itself is not tested.
        CollectPickables(*child, selection, out);
    }
}

void ReleaseOwners(PLib::POSelectionManager& selection, PLib::PropertyOwner& owner)
{
    // Children go before their owner, down the whole tree below it.
    for (PLib::PropertyOwner* child : owner.GetChildren())
        ReleaseOwners(selection, *child);
    selection.RemoveObject(&owner);
}

int IndexOf(const Flarion::FlarionSystem::FlarionList& effects, const Flarion::FlarionFx* fx)
{
    int index = 0;
    for (const Flarion::FlarionFx* each : effects)
    {
        if (each == fx)
            return index;
        ++index;
    }
    // An effect that is not in the list gives -1, which MoveToIndex treats as "leave it last".
    return -1;
}

// Moves the effect, the last of the list, to `index`; an index outside the
// list leaves it last.
void MoveToIndex(Flarion::FlarionSystem::FlarionList& effects, Flarion::FlarionFx* fx, int index)
{
    // Say B was removed from A, B, C at index 1. AddFx has made the list A, C, B, so `at` is C,
    // and B is put before it: A, B, C. Had C been removed from index 2, `at` would be C itself and
    // nothing would move.
    Flarion::FlarionSystem::FlarionList::Iter at = effects.At(index);
    if (index < 0 || !at || *at == fx)
        return;
    Flarion::FlarionSystem::FlarionList::Iter last = effects.Find(fx);
    // `at` is used after this removal, so the list must keep an iterator valid while a different
    // element is taken out.
    effects.Remove(last);
    effects.InsertBefore(at, fx);
}

} // namespace

FlarionsDoc::FlarionsDoc(DocumentPrompts* prompts)
    : prompts_(prompts), title_(DocTemplate::kNewFileName)
{
}

FlarionsDoc::~FlarionsDoc()
{
    // Whoever listened may be gone already.
    changed_ = nullptr;
    // The movement stops, and the history goes: its commands refer to this
    // document and to its effects.
    ClearDocument();
    // The movement tasks still exist here, because DeleteSystem detaches them from the scene; they
    // are deleted after it.
    DeleteSystem();
    for (MovementTask*& task : movementTasks_)
    {
        delete task;
        task = nullptr;
    }
}

// Effects in and out of the scene.

void FlarionsDoc::AddFx(Flarion::FlarionFx* fx, bool init, bool undoable)
{
    if (!fx)
        return;
    if (!flarxAPI || !system_)
    {
        // The caller has handed the effect over, so without a scene to own it, it is deleted here
        // and must not be used afterwards.
        DeleteFx(fx);
        return;
    }
    if (init)
        fx->Init(&flarxAPI->GetD3D());
    system_->AddFlarion(fx);
    if (PLib::POSelectionManager* selection = GetPropertySelection())
    {
        selection->ClearSelection();
        selection->Select(fx, false);
    }
    flarxAPI->GetFlarionManager().AddFlarion(fx, 0, 0);
    // RestoreFx passes false: putting an effect back must not record a step of its own.
    if (undoable)
        flarxAPI->GetUndoRedo().PushUndo(new URAddFxCmd(this, fx));
    SetModifiedFlag(true);
}

FlarionsDoc::Removal FlarionsDoc::RemoveFx(Flarion::FlarionFx* fx, bool undoable)
{
    Removal removal;
    if (!fx)
        return removal;
    if (system_)
    {
        // Read before the removal; afterwards the effect would no longer be found and the place
        // would be lost.
        removal.index = IndexOf(system_->GetFlarions(), fx);
        // The effect survives this call: it is used below, and DeleteFx deletes it separately
        // after the same call.
        system_->RemoveFlarion(fx, false);
    }
    if (flarxAPI)
    {
        ClearGraph();
        // The scene's owners left the property views with the effect, but its
        // own children (its material) only when told.
        if (PLib::POSelectionManager* selection = GetPropertySelection())
            ReleaseOwners(*selection, *fx);
        flarxAPI->GetFlarionManager().RemoveFlarion(fx);
        // Its handles go with it: nothing of an effect out of the scene may
        // be picked, dragged or stay the primary selection.
        if (Flarion::SelectionManager3D* selection = flarxAPI->GetSelection3D())
        {
            // Collected before any is removed, because the search asks the selection what it
            // holds. Bodies that were not in it are left out, so RestoreFx does not add them.
            CollectPickables(*fx, *selection, removal.pickables);
            for (Flarion::Selectable3D* pickable : removal.pickables)
                selection->RemoveObject(pickable);
        }
        // Comes after the index and the bodies are filled in, as the command needs both to put the
        // effect back.
        if (undoable)
            flarxAPI->GetUndoRedo().PushUndo(new URRemoveFxCmd(this, fx, removal));
    }
    SetModifiedFlag(true);
    return removal;
}

void FlarionsDoc::RestoreFx(Flarion::FlarionFx* fx, const Removal& removal)
{
    AddFx(fx, false, false);
    // The order of these tests matters: without a facade or a scene AddFx has deleted the effect,
    // so fx may be read only after the first two have passed.
    if (!flarxAPI || !system_ || fx->GetSystem() != system_)
        return;
    // Back in its place: documents, exports and drawing follow the order.
    MoveToIndex(system_->GetFlarions(), fx, removal.index);
    if (Flarion::SelectionManager3D* selection = flarxAPI->GetSelection3D())
    {
        for (Flarion::Selectable3D* pickable : removal.pickables)
            selection->AddObject(pickable);
    }
}

void FlarionsDoc::DeleteFx(Flarion::FlarionFx* fx)
{
    if (!fx)
        return;
    if (system_)
        system_->RemoveFlarion(fx, false);
    if (flarxAPI)
    {
        ClearGraph();
        flarxAPI->GetFlarionManager().RemoveFlarion(fx);
    }
    // Last, once the scene, the graph and the effect manager have let go of the effect.
    delete fx;
    SetModifiedFlag(true);
}

void FlarionsDoc::DeleteSystem()
{
    if (system_)
    {
        if (flarxAPI)
            ClearGraph();
        Flarion::FlarionSystem::FlarionList& effects = system_->GetFlarions();
        // DeleteFx takes the effect out of this list, so the loop starts from the first element
        // each time and does not step an iterator whose element is gone.
        while (!effects.IsEmpty())
            DeleteFx(*effects.Begin());
        system_->RemoveTreeObserver(this);
        delete system_;
        system_ = nullptr;
    }
    // Done even without a scene, so no task keeps a pointer to a deleted one.
    for (MovementTask* task : movementTasks_)
    {
        if (task)
            task->SetSystem(nullptr);
    }
}

void FlarionsDoc::SetSystem(Flarion::FlarionSystem* system)
{
    // The old scene's effects are deleted here, so callers clear the undo history first. `system`
    // must not be the current scene, which would be deleted before being taken over.
    if (system_)
        DeleteSystem();
    system_ = system ? system : new Flarion::FlarionSystem(kNewSystemName);
    system_->AddTreeObserver(this);
    for (MovementTask* task : movementTasks_)
    {
        // The tasks are null until the first ResetDocument creates them.
        if (task)
            task->SetSystem(system_);
    }
    if (PLib::POSelectionManager* selection = GetPropertySelection())
        selection->AddObject(system_, true);
}

MovementTask* FlarionsDoc::GetMovementTask(int mode) const
{
    // MovementTask::None gives null, so SetMovement needs no special case for "nothing running" or
    // "just stop".
    return mode >= 0 && mode < MovementTask::kModeCount ? movementTasks_[mode] : nullptr;
}

// Document life.

void FlarionsDoc::ClearDocument()
{
    // The movement stops before the scene it moves can be replaced.
    SetMovement(MovementTask::None);
    DropPendingChange();
    if (flarxAPI)
    {
        ClearGraph();
        flarxAPI->GetUndoRedo().ClearRedo();
        flarxAPI->GetUndoRedo().ClearUndo();
    }
    // Tests the member and does not fetch the selection: if the document never used it, there is
    // nothing to clear.
    if (propertySelection_)
        propertySelection_->ClearSelection();
}

void FlarionsDoc::ResetDocument()
{
    if (flarxAPI)
    {
        Flarion::ResetDocumentCamera(flarxAPI->GetCamera());
        SetActiveViewZoom(kDefaultViewZoom);
    }
    SetSystem(nullptr);
    if (flarxAPI)
    {
        flarxAPI->GetUndoRedo().ClearRedo();
        flarxAPI->GetUndoRedo().ClearUndo();
    }
    for (int mode = 0; mode < MovementTask::kModeCount; ++mode)
    {
        // The tasks are made once and kept for later documents. On the first call SetSystem above
        // found none, so they receive the scene here.
        if (!movementTasks_[mode])
            movementTasks_[mode] = MovementTask::Create(mode);
        movementTasks_[mode]->SetSystem(system_);
    }
}

void FlarionsDoc::SetMovement(int mode)
{
    // Valid modes run from None (-1) to the last task; anything else leaves the current movement
    // running.
    if (mode < MovementTask::None || mode >= MovementTask::kModeCount)
        return;
    if (!flarxAPI)
    {
        movement_ = MovementTask::None;
        return;
    }
    Flarion::TaskManager& tasks = flarxAPI->GetTaskManager();
    // The task running until now leaves the loop whatever it moves: the loop
    // never holds a task of the document's after it stopped.
    if (MovementTask* old = GetMovementTask(movement_))
    {
        tasks.RemoveTask(old);
        old->Stop();
    }
    // Changed only after the old task was looked up by its old value. Going from 1 to 2 stops the
    // line and starts the circle; passing the running mode again restarts it.
    movement_ = mode;
    if (MovementTask* task = GetMovementTask(movement_))
    {
        // The document deletes its tasks; the loop only runs them.
        tasks.AddTask(task, false);
        task->Start();
    }
}

bool FlarionsDoc::OnNewDocument()
{
    ClearDocument();
    SetPathName(CString());
    ResetDocument();
    // Has to follow ResetDocument: deleting the old scene's effects sets the flag.
    SetModifiedFlag(false);
    return true;
}

bool FlarionsDoc::OnOpenDocument(const CString& path)
{
    // Read first: a file that cannot be read leaves the document as it was,
    // its camera included, so that saving it again writes what it held.
    Flarion::CameraData before;
    // LoadSystem changes the camera whether or not it succeeds, so the present one is kept for the
    // failure path.
    if (flarxAPI)
        before = CurrentCamera();
    if (prompts_)
        prompts_->SetBusy(true);
    Flarion::FlarionSystem* loaded = LoadSystem(path);
    if (prompts_)
        prompts_->SetBusy(false);
    if (!loaded)
    {
        if (flarxAPI)
            PlaceCamera(before);
        return false;
    }
    // Only now is the old scene given up; until here the loaded one existed beside it.
    TakeSystem(loaded, path);
    SetModifiedFlag(false);
    return true;
}

void FlarionsDoc::RestoreDocument(Flarion::FlarionSystem* system, const CString& path)
{
    TakeSystem(system, path);
    SetModifiedFlag(true);
}

void FlarionsDoc::TakeSystem(Flarion::FlarionSystem* loaded, const CString& path)
{
    Flarion::CameraData fileCamera;
    // Loading left the file's camera in the facade, and ResetDocument would overwrite it with the
    // default one, so it is saved here and placed again afterwards.
    if (flarxAPI)
        fileCamera = CurrentCamera();
    ClearDocument();
    ResetDocument();
    if (flarxAPI)
        PlaceCamera(fileCamera);
    // Replaces the empty scene that ResetDocument has just made.
    SetSystem(loaded);
    if (flarxAPI)
    {
        // The loaded effects are already in their scene, so they only have to be registered with
        // the effect manager. AddFx would add them to the scene a second time and select each in
        // turn.
        for (Flarion::FlarionFx* fx : system_->GetFlarions())
            flarxAPI->GetFlarionManager().AddFlarion(fx, 0, 0);
    }
    SetPathName(path);
}

bool FlarionsDoc::OnSaveDocument(const CString& path)
{
    // A failed save keeps the flag: the work is not on disk.
    if (!SaveSystem(path))
        return false;
    SetModifiedFlag(false);
    return true;
}

void FlarionsDoc::OnCloseDocument()
{
    ClearDocument();
    propertySelection_ = nullptr;
    SetSystem(nullptr);
    SetPathName(CString());
    SetModifiedFlag(false);
}

CString FlarionsDoc::GetWindowTitle() const
{
    return title_ + " - " + DocTemplate::kWindowTitle;
}

void FlarionsDoc::SetModifiedFlag(bool modified)
{
    // Only a real change notifies, so after the first edit further ones cause no callback until
    // the document is saved or replaced.
    if (modified_ == modified)
        return;
    modified_ = modified;
    NotifyChanged();
}

void FlarionsDoc::SetPathName(const CString& path)
{
    pathName_ = path;
    // A path ending in "Scenes/fire.dat" gives the title "fire.dat". Unlike the modified flag,
    // this notifies even when the path stays the same.
    title_ = path.IsEmpty() ? CString(DocTemplate::kNewFileName) : Platform::PathFindFileName(path);
    NotifyChanged();
}

void FlarionsDoc::NotifyChanged()
{
    if (changed_)
        changed_();
}

PLib::POSelectionManager* FlarionsDoc::GetPropertySelection()
{
    // Fetched late because a document may be made before the facade is published. FindSelectedFx
    // reads the member directly and takes null as nothing selected.
    if (!propertySelection_ && flarxAPI)
        propertySelection_ = &flarxAPI->GetPCSelection();
    return propertySelection_;
}

// Scene commands.

void FlarionsDoc::OnAddFlarion()
{
    if (!flarxAPI || !prompts_)
        return;
    const Flarion::PluginHeader* plugin = nullptr;
    CString fxType;
    Flarion::FlarionFactory& factory = flarxAPI->GetFlarionFactory();
    // A cancelled dialog, a missing plug-in and an empty type all end the command without touching
    // the scene.
    if (!prompts_->ChooseNewFlarion(factory, plugin, fxType) || !plugin || fxType.IsEmpty())
        return;
    // AddFx ignores null, so an effect that could not be created adds nothing and records no undo
    // step.
    AddFx(factory.CreateFx(plugin, fxType), true, true);
}

void FlarionsDoc::OnDeleteFlarion()
{
    Flarion::FlarionFx* fx = FindSelectedFx();
    if (!fx)
        return;
    if (Platform::ShowMessage(Platform::Format("Delete flarion '%s'?", fx->GetName().c_str()),
                              "Delete Flarion", Platform::MsgYesNo) == Platform::AnswerYes)
        RemoveFx(fx, true);
}

void FlarionsDoc::OnReset()
{
    if (system_)
        system_->Reset();
}

void FlarionsDoc::OnUndo()
{
    // Undoing changes the scene as much as the step being undone did.
    if (flarxAPI && flarxAPI->GetUndoRedo().Undo())
        SetModifiedFlag(true);
}

void FlarionsDoc::OnRedo()
{
    if (flarxAPI && flarxAPI->GetUndoRedo().Redo())
        SetModifiedFlag(true);
}

bool FlarionsDoc::CanExport() const
{
    // One plug-in with a filter is enough: once true, `any` stays true for the remaining ones.
    bool any = false;
    if (system_ && flarxAPI)
        ForEachPlugin([&any](const Flarion::PluginHeader& plugin)
                      { any = any || !plugin.exportFilters.IsEmpty(); });
    return any;
}

bool FlarionsDoc::CanUndo() const
{
    return flarxAPI && flarxAPI->GetUndoRedo().CanUndo();
}

bool FlarionsDoc::CanRedo() const
{
    return flarxAPI && flarxAPI->GetUndoRedo().CanRedo();
}

bool FlarionsDoc::CanAddFlarion() const
{
    bool any = false;
    if (flarxAPI)
        ForEachPlugin([&any](const Flarion::PluginHeader& plugin)
                      { any = any || !plugin.fxTypes.IsEmpty(); });
    return any;
}

Flarion::FlarionFx* FlarionsDoc::FindSelectedFx() const
{
    if (!system_ || system_->GetFlarions().IsEmpty() || !propertySelection_ ||
        propertySelection_->GetSelection().IsEmpty())
        return nullptr;
    // Only the first selected owner counts, and the search climbs from it. If an effect's material
    // is selected, the material matches no effect, but its parent does and is returned. If the
    // scene itself is selected, no effect matches on the way up and the result is null.
    for (PLib::PropertyOwner* owner = *propertySelection_->GetSelection().Begin(); owner;
         owner = owner->GetParent())
    {
        for (Flarion::FlarionFx* fx : system_->GetFlarions())
        {
            // Compared as PropertyOwner pointers, the type the selection holds; the cast applies
            // any base-class offset.
            if (static_cast<PLib::PropertyOwner*>(fx) == owner)
                return fx;
        }
    }
    return nullptr;
}
