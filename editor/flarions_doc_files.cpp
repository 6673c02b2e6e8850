#include <utility>

#include "editor/active_view.h"
#include "editor/default_camera.h"
#include "editor/doc_services.h"
#include "editor/doc_template.h"
#include "editor/document_prompts.h"
#include "editor/flarions_doc.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_system.h"

// The document's files: reading, writing, merging and exporting scenes.

using DocServices::ClearGraph;
using DocServices::CurrentCamera;
using DocServices::ForEachPlugin;
using DocServices::kNewSystemName;
using DocServices::PlaceCamera;

namespace
{

// Whether the filter's last characters, as many as the extension has, are
// the extension (letters in either case): "*.rfx" takes "RFX" and "fx".
bool FilterTakesExtension(const CString& filter, const CString& extension)
{
    return filter.GetLength() >= extension.GetLength() &&
           filter.Right(extension.GetLength()).CompareNoCase(extension) == 0;
}

} // namespace

Flarion::FlarionSystem* FlarionsDoc::LoadSystem(const CString& path)
{
    auto* system = new Flarion::FlarionSystem(kNewSystemName);
    Flarion::ABCLoad load;
    ClearGraph();

    Flarion::CameraData camera;
    if (flarxAPI)
    {
        PlaceDefaultCamera(flarxAPI->GetCamera());
        camera.pos = flarxAPI->GetCamera().GetPosition();
        camera.orient = flarxAPI->GetCamera().GetOrientation();
        camera.zoom = kDefaultViewZoom;
    }
    if (!load.Load(path, system, flarxAPI ? &flarxAPI->GetFlarionFactory() : nullptr, &camera))
    {
        delete system;
        system = nullptr;
    }
    // The file's camera replaces the current one; a file without one
    // brings the default camera.
    if (flarxAPI)
        PlaceCamera(camera);
    return system;
}

bool FlarionsDoc::SaveSystem(const CString& path)
{
    Flarion::CameraData camera;
    const Flarion::CameraData* record = nullptr;
    if (flarxAPI)
    {
        camera = CurrentCamera();
        record = &camera;
    }
    Flarion::ABCSave save;
    const bool saved = save.Save(path, system_, record);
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
        const CString suggested =
            pathName_.IsEmpty() ? title_ + DocTemplate::kExtension : pathName_;
        if (!prompts_ ||
            !prompts_->ChooseFileToSave(DocTemplate::kFileFilter,
                                        CString(DocTemplate::kExtension).Mid(1), suggested, target))
            return false;
    }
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

bool FlarionsDoc::MergeFile(const CString& path)
{
    if (prompts_)
        prompts_->SetBusy(true);
    Flarion::FlarionSystem* loaded = LoadSystem(path);
    if (loaded)
    {
        Flarion::FlarionSystem::FlarionList& effects = loaded->GetFlarions();
        while (!effects.IsEmpty())
        {
            Flarion::FlarionFx* fx = *effects.Begin();
            loaded->RemoveFlarion(fx, false);
            AddFx(fx, false, true);
        }
        delete loaded;
    }
    if (prompts_)
        prompts_->SetBusy(false);
    return loaded != nullptr;
}

CString FlarionsDoc::GetExportFilter() const
{
    CString filter;
    if (!flarxAPI)
        return filter;
    ForEachPlugin(
        [&filter](const Flarion::PluginHeader& plugin)
        {
            if (!plugin.usable)
                return;
            for (const CString& one : plugin.exportFilters)
                filter += one + "|";
        });
    return filter;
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
    const CString extension = Platform::PathFindExtension(path).Mid(1);
    if (extension.IsEmpty())
    {
        Platform::ShowMessage("File extension must be included on export.", "Export Error",
                              Platform::MsgIconError);
        return;
    }
    Flarion::FlarionFactory& factory = flarxAPI->GetFlarionFactory();
    ForEachPlugin(
        [&](const Flarion::PluginHeader& plugin)
        {
            if (!plugin.usable)
                return;
            for (const CString& filter : plugin.exportFilters)
            {
                if (!FilterTakesExtension(filter, extension))
                    continue;
                Flarion::ExportErrors errors;
                if (!factory.Export(&plugin, path, extension, *system_, errors))
                {
                    if (!errors.IsEmpty() && prompts_)
                        prompts_->ShowExportErrors(errors);
                    else
                        Platform::ShowMessage("Export failed.", "Export Error",
                                              Platform::MsgIconError);
                }
                // One export per plug-in.
                return;
            }
        });
}
