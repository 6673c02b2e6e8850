/*
 * Moves scenes between disk and the document. The menu handlers ask prompts_ for a path and pass
 * it to a method that takes one, so OpenDocumentFile, MergeFile and ExportTo also work without a
 * file dialog. OnFileSave and OnFileSaveAs meet in DoSave. SaveModified has to come before a new
 * or opened document replaces the current one, and a false from it stops the change.
 */
#include <utility>

#include "editor/active_view.h"
#include "editor/doc_services.h"
#include "editor/doc_template.h"
#include "editor/document_prompts.h"
#include "editor/flarions_doc.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/scene/export_choice.h"
#include "runtime/scene/scene_document.h"

// The document's files: reading, writing, merging and exporting scenes.

using DocServices::ClearGraph;
using DocServices::kNewSystemName;

// Returns a system the caller owns, or null if the load failed. MergeFile loads through here too,
// so a merged file also sets the active view's zoom.
Flarion::FlarionSystem* FlarionsDoc::LoadSystem(const CString& path)
{
    auto* system = new Flarion::FlarionSystem(kNewSystemName);
    Flarion::ABCLoad load;
    ClearGraph();

    bool loaded = false;
    if (flarxAPI)
    {
        // The file's camera replaces the current one; a file without one
        // brings the default camera.
        float zoom = kDefaultViewZoom;
        loaded = Flarion::LoadSceneDocument(*flarxAPI, path, *system, load, zoom);
        SetActiveViewZoom(zoom);
    }
    else
    {
        // Without a facade the camera is read into a local and dropped, so the view keeps its
        // zoom.
        Flarion::CameraData camera;
        loaded = load.Load(path, system, nullptr, &camera);
    }
    if (!loaded)
    {
        delete system;
        system = nullptr;
    }
    return system;
}

bool FlarionsDoc::SaveSystem(const CString& path)
{
    Flarion::ABCSave save;
    const bool saved =
        flarxAPI && system_
            ? Flarion::SaveSceneDocument(*flarxAPI, path, *system_, GetActiveViewZoom(), save)
            : save.Save(path, system_, nullptr);
    // The user is told of the failure here, so callers only pass the false on.
    if (!saved)
        Platform::ShowMessage("Save failed.", "Save error", Platform::MsgIconError);
    return saved;
}

void FlarionsDoc::OnFileNew()
{
    if (SaveModified())
        OnNewDocument();
}

void FlarionsDoc::OnFileOpen()
{
    CString path;
    if (prompts_ && prompts_->ChooseFileToOpen(DocTemplate::kFileFilter, CString(), path))
        OpenDocumentFile(path);
}

bool FlarionsDoc::OpenDocumentFile(const CString& path)
{
    if (!SaveModified())
        return false;
    return OnOpenDocument(path);
}

bool FlarionsDoc::OnFileSave()
{
    // A document without a path passes null, which makes DoSave ask for one, just as Save As does.
    return DoSave(pathName_.IsEmpty() ? nullptr : &pathName_);
}

bool FlarionsDoc::OnFileSaveAs()
{
    return DoSave(nullptr);
}

bool FlarionsDoc::DoSave(const CString* path)
{
    CString target;
    if (path)
        target = *path;
    else
    {
        // The suggested name carries the extension whole, while the dialog's separate extension
        // argument has its first character cut off by Mid(1).
        const CString suggested =
            pathName_.IsEmpty() ? title_ + DocTemplate::kExtension : pathName_;
        if (!prompts_ ||
            !prompts_->ChooseFileToSave(DocTemplate::kFileFilter,
                                        CString(DocTemplate::kExtension).Mid(1), suggested, target))
            return false;
    }
    // The new path is adopted only after the write succeeded, so a failed Save As leaves the
    // document tied to its old file.
    if (!OnSaveDocument(target))
        return false;
    SetPathName(target);
    return true;
}

bool FlarionsDoc::SaveModified()
{
    if (!modified_)
        return true;
    const CString name = pathName_.IsEmpty() ? title_ : pathName_;
    // Yes is only as good as the save behind it: a cancelled file dialog or a failed write returns
    // false and keeps the document open. An answer other than Yes or No counts as Cancel.
    switch (Platform::ShowMessage(Platform::Format("Save changes to %s?", name.c_str()),
                                  DocTemplate::kWindowTitle,
                                  Platform::MsgYesNoCancel | Platform::MsgIconWarning))
    {
    case Platform::AnswerYes:
        return OnFileSave();
    case Platform::AnswerNo:
        return true;
    default:
        return false;
    }
}

void FlarionsDoc::OnFileMerge()
{
    CString path;
    if (prompts_ &&
        prompts_->ChooseFileToOpen(DocTemplate::kMergeFilter, DocTemplate::kMergeExtension, path))
        MergeFile(path);
}

// Moves the file's effects into the current document. True means the file loaded, even if it held
// no effects.
bool FlarionsDoc::MergeFile(const CString& path)
{
    if (prompts_)
        prompts_->SetBusy(true);
    Flarion::FlarionSystem* loaded = LoadSystem(path);
    if (loaded)
    {
        Flarion::FlarionSystem::FlarionList& effects = loaded->GetFlarions();
        // The list shrinks with each pass, so the loop takes the first entry afresh instead of
        // advancing an iterator across the removal.
        while (!effects.IsEmpty())
        {
            Flarion::FlarionFx* fx = *effects.Begin();
            // AddFx uses the effect next, so this removal must leave it alive.
            loaded->RemoveFlarion(fx, false);
            AddFx(fx, false, true);
        }
        // The container is empty by now, and deleting it does not reach the effects that were
        // moved.
        delete loaded;
    }
    if (prompts_)
        prompts_->SetBusy(false);
    return loaded != nullptr;
}

CString FlarionsDoc::GetExportFilter() const
{
    return flarxAPI ? Flarion::ExportFilterText(flarxAPI->GetFlarionFactory()) : CString();
}

void FlarionsDoc::OnFileExport()
{
    if (!flarxAPI || !system_ || !prompts_)
        return;
    const CString filter = GetExportFilter();
    if (filter.IsEmpty())
        return;
    CString path;
    if (!prompts_->ChooseFileToSave(filter + "|", CString(), CString(), path))
        return;
    ExportTo(path);
}

void FlarionsDoc::ExportTo(const CString& path)
{
    if (!flarxAPI || !system_)
        return;
    // The extension selects the exporter, so a path without one is refused before any export
    // starts.
    const CString extension = Flarion::ExportExtension(path);
    if (extension.IsEmpty())
    {
        Platform::ShowMessage("File extension must be included on export.", "Export Error",
                              Platform::MsgIconError);
        return;
    }
    Flarion::ExportByExtension(flarxAPI->GetFlarionFactory(), path, extension, *system_,
                               [this](const Flarion::PluginHeader&, bool succeeded,
                                      const Flarion::ExportErrors& errors)
                               {
                                   // Success is silent. A failure shows its error list if there is
                                   // one and prompts_ can display it, otherwise a general message.
                                   if (succeeded)
                                       return;
                                   if (!errors.IsEmpty() && prompts_)
                                       prompts_->ShowExportErrors(errors);
                                   else
                                       Platform::ShowMessage("Export failed.", "Export Error",
                                                             Platform::MsgIconError);
                               });
}
