/*
 * Keeps unsaved work on disk and brings it back at a later start. Tick drives the writing: it
 * removes the session's file when nothing is unsaved, or calls SaveNow once the schedule says so.
 * OfferLeftovers goes through the files the store found, and each ends up restored, discarded,
 * released or reported as damaged. Without a facade the system is saved without a camera, and
 * loaded without a camera or plug-in factory.
 */
#include "editor/document_recovery.h"

#include <ctime>

#include "editor/active_view.h"
#include "editor/doc_services.h"
#include "editor/flarions_doc.h"
#include "persistence/document/camera_data.h"
#include "platform/message_box.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"

namespace
{

constexpr const char* kCaption = "Recover Document";

} // namespace

DocumentRecovery::DocumentRecovery(RecoveryStore& store, FlarionsDoc& doc) : store_(store), doc_(doc)
{
    if (!store_.IsOpen())
        store_.Open();
}

CString DocumentRecovery::FormatTime(int64_t secondsSince1970)
{
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    char text[64] = "";
    // A time that cannot be converted leaves the text empty.
    if (localtime_r(&time, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void DocumentRecovery::Status(const CString& text) const
{
    if (status_)
        status_(text);
}

void DocumentRecovery::Tick(uint32_t now)
{
    if (!doc_.IsModified())
    {
        // Nothing unsaved: a recovery file would only bring back what the
        // document's own file holds.
        if (store_.HasRecoveryFile())
            store_.RemoveRecoveryFile();
        // The answer is dropped; the call lets the schedule see the unmodified state too.
        schedule_.IsDue(now, false);
        return;
    }
    if (schedule_.IsDue(now, true))
        SaveNow(now);
}

bool DocumentRecovery::SaveNow(uint32_t now)
{
    // Restarted before the outcome is known, so a failed write restarts the interval as well.
    schedule_.Restart(now);
    Flarion::CameraData camera;
    const Flarion::CameraData* record = nullptr;
    if (flarxAPI)
    {
        camera = DocServices::CurrentCamera();
        record = &camera;
    }
    if (!store_.Save(doc_.GetSystem(), record, doc_.GetPathName(), doc_.GetTitle(),
                     static_cast<int64_t>(std::time(nullptr))))
    {
        // Only the first of a run of failures is reported; a success clears the flag, and the next
        // failure is reported again.
        if (!failing_)
            Status(CString::Formatted("Autosave failed: %s", store_.GetError().c_str()));
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

bool DocumentRecovery::OfferLeftovers(uint32_t now)
{
    bool restored = false;
    for (const RecoveryStore::Leftover& leftover : store_.FindLeftovers())
    {
        if (leftover.damaged)
        {
            ReportDamaged(leftover);
            continue;
        }
        const CString question = CString::Formatted(
            "Flarions did not close properly. A recovery file of '%s', saved %s, was found.\n\n"
            "Do you want to restore it? No discards it, Cancel keeps it for the next start.",
            leftover.header.title.c_str(), FormatTime(leftover.header.savedAt).c_str());
        switch (Platform::ShowMessage(question, kCaption,
                                      Platform::MsgYesNoCancel | Platform::MsgIconQuestion))
        {
        // If SaveModified returns false, the current document stays, this file is released and the
        // loop goes on to the next one.
        case Platform::AnswerYes:
            // A document restored before this one may have unsaved changes.
            if (!doc_.SaveModified())
                store_.Release(leftover);
            else if (Restore(leftover, now))
                restored = true;
            break;
        case Platform::AnswerNo:
            store_.Discard(leftover);
            break;
        default:
            store_.Release(leftover);
            break;
        }
    }
    return restored;
}

bool DocumentRecovery::Restore(const RecoveryStore::Leftover& leftover, uint32_t now)
{
    // The file is read into a system of its own, so a failed load leaves the document's system in
    // place. It belongs to this method until RestoreDocument receives it.
    auto* system = new Flarion::FlarionSystem(DocServices::kNewSystemName);
    Flarion::CameraData before;
    Flarion::CameraData camera;
    if (flarxAPI)
    {
        // Taken before the reset below changes the live camera, so that a failed load can put the
        // user's viewpoint back.
        before = DocServices::CurrentCamera();
        // A file without a camera brings the default one, as opening does.
        Flarion::ResetDocumentCamera(flarxAPI->GetCamera());
        // The record starts with the default pose, which stays in force where the file brings
        // none. The zoom is set by hand because the reset is given only the facade's camera, not
        // the view.
        camera = DocServices::CurrentCamera();
        camera.zoom = kDefaultViewZoom;
    }
    if (!store_.Load(leftover, system, flarxAPI ? &flarxAPI->GetFlarionFactory() : nullptr,
                     flarxAPI ? &camera : nullptr))
    {
        delete system;
        if (flarxAPI)
            DocServices::PlaceCamera(before);
        ReportDamaged(leftover);
        return false;
    }
    doc_.RestoreDocument(system, leftover.header.documentPath);
    if (flarxAPI)
        DocServices::PlaceCamera(camera);
    // The restored work is this session's now: on disk again before the
    // old file goes.
    SaveNow(now);
    store_.Discard(leftover);
    return true;
}

void DocumentRecovery::ReportDamaged(const RecoveryStore::Leftover& leftover)
{
    // An empty result means there is no kept copy to name, which selects the shorter message.
    const CString aside = store_.SetAside(leftover);
    const CString text =
        aside.IsEmpty()
            ? CString::Formatted("The recovery file '%s' cannot be read.", leftover.file.c_str())
            : CString::Formatted("The recovery file '%s' cannot be read. It has been kept as '%s'.",
                                 leftover.file.c_str(), aside.c_str());
    Platform::ShowMessage(text, kCaption, Platform::MsgIconWarning);
}
