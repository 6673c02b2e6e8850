#pragma once

#include <functional>
#include <vector>

#include "editor/movement_tasks.h"
#include "foundation/properties/observers.h"
#include "platform/cstring.h"

namespace Flarion
{
class FlarionFx;
class FlarionSystem;
class Selectable3D;
} // namespace Flarion

namespace PLib
{
class POSelectionManager;
}

class DocumentPrompts;
class URPropertyChangeCmd;

// The editor's one document: the effect scene being edited (a FlarionSystem
// named "Flarion" with its effects), kept in step with the facade's
// services: the effect manager that runs and draws the effects, the
// property selection the property views show, the graph and the undo
// history. It carries out the file commands (new, open, merge, save, save
// as, export) and the scene commands (add, delete, reset, the movement
// patterns, undo, redo), records an undo step for every property change of
// the scene, and owns the three movement tasks.
//
// Ownership: an effect in the scene belongs to the system and is deleted
// through DeleteFx. An effect taken out by an undoable removal belongs to
// the removal's command on the undo or redo stack, and only to it: putting
// it back hands it to the scene again, and discarding the command deletes
// it. An effect taken out for good (not undoable) is the caller's.
//
// Without a published facade the document keeps an empty scene and adds
// nothing (an effect handed to AddFx is deleted).
//
// Messages go through Platform::ShowMessage; file names, the effect type to
// add and export errors come from the prompts.
class FlarionsDoc : public PLib::PropertyOwnerObserver
{
public:
    // What an effect taken out of the scene leaves behind: its place in the
    // scene's order and the selectable bodies that left the 3D selection
    // with it. Putting it back restores both.
    struct Removal
    {
        int index = -1;
        std::vector<Flarion::Selectable3D*> pickables;
    };

    // The prompts are not owned; null answers every question with Cancel.
    explicit FlarionsDoc(DocumentPrompts* prompts = nullptr);
    // Stops the movement, clears the undo history (its commands refer to
    // this document), deletes the scene and the movement tasks.
    ~FlarionsDoc() override;
    FlarionsDoc(const FlarionsDoc&) = delete;
    FlarionsDoc& operator=(const FlarionsDoc&) = delete;

    void SetPrompts(DocumentPrompts* prompts) { prompts_ = prompts; }

    // Effects in and out of the scene.
    // Puts the effect into the scene and selects it alone; `init` first
    // initialises it with the facade's device; `undoable` records the
    // addition. Null does nothing.
    void AddFx(Flarion::FlarionFx* fx, bool init, bool undoable);
    // Takes the effect out of the scene, the effect manager and, with its
    // selectable bodies, the 3D selection, without deleting it; `undoable`
    // records the removal, whose command then owns the effect.
    Removal RemoveFx(Flarion::FlarionFx* fx, bool undoable);
    // Puts back an effect a removal took out, in its old place and with its
    // bodies in the 3D selection again; the scene owns it again.
    void RestoreFx(Flarion::FlarionFx* fx, const Removal& removal);
    // Takes the effect out of the scene and everything that refers to it,
    // then deletes it. For effects of the scene, and for those a removal's
    // command owns.
    void DeleteFx(Flarion::FlarionFx* fx);

    // Replaces the scene: the old one is deleted with its effects; null
    // makes a new empty one named "Flarion".
    void SetSystem(Flarion::FlarionSystem* system);
    void DeleteSystem();
    Flarion::FlarionSystem* GetSystem() const { return system_; }

    // A new system with the document's content, or null when it cannot be
    // read (the loader has shown why). The camera takes the file's, or the
    // default one when the file has none or cannot be read.
    Flarion::FlarionSystem* LoadSystem(const CString& path);
    // Writes the scene and the camera; on failure says "Save failed.".
    bool SaveSystem(const CString& path);

    // Stops the movement, clears the graph, the undo history and the
    // property selection.
    void ClearDocument();
    // The default camera and a new empty scene; the movement tasks exist
    // and move it.
    void ResetDocument();
    // -1 stops; 0, 1, 2 run the figure eight, the line, the circle.
    void SetMovement(int mode);
    int GetMovement() const { return movement_; }
    MovementTask* GetMovementTask(int mode) const;

    // The document's life as the program drives it.
    // A new empty document without a file.
    bool OnNewDocument();
    // Reads the file. When it cannot be read the document stays as it was,
    // with its own scene, file and camera, and the result is false.
    bool OnOpenDocument(const CString& path);
    // Takes a scene read from elsewhere (a recovery file) as the document
    // of the file at `path` (empty for one never saved), with unsaved
    // changes: the document's file is not read.
    void RestoreDocument(Flarion::FlarionSystem* system, const CString& path);
    // Writes the file; when that fails the document stays modified.
    bool OnSaveDocument(const CString& path);
    // The document goes away: its history and scene with it (a new empty
    // scene remains until the document is destroyed).
    void OnCloseDocument();

    // The file the document was read from or last saved to; empty for a
    // new document.
    const CString& GetPathName() const { return pathName_; }
    // The file's name, or "Flarion" for a new document.
    const CString& GetTitle() const { return title_; }
    // "<title> - Flarions", the main window's caption.
    CString GetWindowTitle() const;
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified);
    // Told whenever the title or the modified flag changes.
    void SetChangeCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    // File commands.
    // Asks to save unsaved changes, then starts a new document.
    void OnFileNew();
    // The open dialog, then OpenDocumentFile.
    void OnFileOpen();
    // Asks to save unsaved changes, then reads the file; false when
    // cancelled or the file cannot be read.
    bool OpenDocumentFile(const CString& path);
    // Saves to the document's file, asking for one when it has none.
    bool OnFileSave();
    // Asks for a file, then saves to it.
    bool OnFileSaveAs();
    // Saves to `path`, or to a file the user picks when it is null; the
    // document then belongs to that file. False when cancelled or failed.
    bool DoSave(const CString* path);
    // True when there is nothing unsaved, or the user chose to save (and
    // the save worked) or not to. False when cancelled.
    bool SaveModified();
    // The merge dialog, then MergeFile.
    void OnFileMerge();
    // Moves every effect of the file into the scene, each one undo step;
    // false when the file cannot be read.
    bool MergeFile(const CString& path);
    // The export dialog, then ExportTo.
    void OnFileExport();
    // Hands the scene to every usable plug-in with an export filter for the
    // path's extension, and reports failures.
    void ExportTo(const CString& path);
    // The export dialog's filter: every usable plug-in's filters, each
    // followed by "|", in load order; empty when there are none.
    CString GetExportFilter() const;

    // Scene commands.
    // The "Add New Flarion" dialog; the chosen effect joins the scene.
    void OnAddFlarion();
    // Asks, then takes the selected effect out (undoably).
    void OnDeleteFlarion();
    void OnReset();
    void OnMoveFigureEight() { ToggleMovement(MovementTask::FigureEight); }
    void OnMoveLine() { ToggleMovement(MovementTask::Line); }
    void OnMoveCircle() { ToggleMovement(MovementTask::Circle); }
    void OnUndo();
    void OnRedo();

    // What the commands' menu items and buttons show.
    bool CanExport() const;
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanAddFlarion() const;
    bool CanDeleteFlarion() const { return FindSelectedFx() != nullptr; }
    bool IsMovementChecked(int mode) const { return movement_ == mode; }

    // The effect the property selection stands for: the first selected
    // owner or the nearest of its parents that is an effect of the scene.
    Flarion::FlarionFx* FindSelectedFx() const;

    // The property pipeline of the scene (observed as a whole tree).
    bool ValidateChange(PLib::PropertyOwner*, const PLib::Property&, const void*, const void*,
                        PLib::PropertyError&) override
    {
        return true;
    }
    void OnBeginChange(PLib::PropertyOwner* owner, const PLib::Property& property,
                       const void* proposed) override;
    void OnChange(PLib::PropertyOwner* owner, const PLib::Property& property) override;
    void OnNameChange(PLib::PropertyOwner* owner) override;
    void OnCancelChange(PLib::PropertyOwner* owner, const PLib::Property& property) override;
    void OnChildAdded(PLib::PropertyOwner* owner, PLib::PropertyOwner* child) override;
    void OnChildRemoved(PLib::PropertyOwner* owner, PLib::PropertyOwner* child) override;

private:
    // The scene becomes the document's, with the camera as it stands, as
    // the document of `path`.
    void TakeSystem(Flarion::FlarionSystem* loaded, const CString& path);
    void ToggleMovement(int mode) { SetMovement(movement_ == mode ? MovementTask::None : mode); }
    // The recorded change of `property` is complete: it becomes an undo
    // step unless the value came back unchanged.
    void FinishChange(const PLib::Property& property);
    // An earlier change still open is kept as the step it began as.
    void KeepPendingChange();
    void DropPendingChange();
    void SetPathName(const CString& path);
    void NotifyChanged();
    PLib::POSelectionManager* GetPropertySelection();

    DocumentPrompts* prompts_;
    // The facade's; fetched when first needed.
    PLib::POSelectionManager* propertySelection_ = nullptr;
    Flarion::FlarionSystem* system_ = nullptr;
    int movement_ = MovementTask::None;
    MovementTask* movementTasks_[MovementTask::kModeCount] = {};
    // The change begun and not yet finished; the document's until it
    // becomes an undo step.
    URPropertyChangeCmd* pendingChange_ = nullptr;
    CString pathName_;
    CString title_;
    bool modified_ = false;
    std::function<void()> changed_;
};
