#pragma once

#include <cstdint>
#include <functional>

#include "editor/autosave_schedule.h"
#include "editor/recovery_store.h"
#include "platform/cstring.h"

class FlarionsDoc;

// Autosave and recovery of the editor's document. While the document is
// modified it is written to this session's recovery file every interval;
// once it has nothing unsaved (saved, new, opened) the file goes; a clean
// exit removes it with the session. At start-up the recovery files of
// sessions that did not end properly are offered one by one: restored as a
// modified document with its original path, discarded, or kept for the next
// start. One that cannot be read is reported and set aside.
//
// Questions and reports go through Platform::ShowMessage; autosave failures
// go to the status callback, so that a failing disk does not open a message
// box every few minutes.
class DocumentRecovery
{
public:
    using StatusCallback = std::function<void(const CString&)>;

    // Neither is owned. The store is opened here when it is not yet.
    DocumentRecovery(RecoveryStore& store, FlarionsDoc& doc);

    AutosaveSchedule& GetSchedule() { return schedule_; }
    void SetStatusCallback(StatusCallback callback) { status_ = std::move(callback); }

    // Run regularly (every second, say) with the millisecond clock.
    void Tick(uint32_t now);
    // Writes the recovery file now; false when it could not be written.
    bool SaveNow(uint32_t now);
    // Offers every left-over recovery file; true when a document was
    // restored.
    bool OfferLeftovers(uint32_t now);
    // The clean exit: the session's files go.
    void Close() { store_.Close(); }

    // "2026-12-24 18:05" in local time.
    static CString FormatTime(int64_t secondsSince1970);

private:
    // Restores one left-over; false when it could not be read (then set
    // aside and reported).
    bool Restore(const RecoveryStore::Leftover& leftover, uint32_t now);
    void ReportDamaged(const RecoveryStore::Leftover& leftover);
    void Status(const CString& text) const;

    RecoveryStore& store_;
    FlarionsDoc& doc_;
    AutosaveSchedule schedule_;
    StatusCallback status_;
    // The last autosave failed; reported once until one works again.
    bool failing_ = false;
};
