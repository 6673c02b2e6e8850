#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/recovery_file.h"
#include "platform/cstring.h"

namespace Flarion
{
struct CameraData;
class FlarionFactory;
class FlarionSystem;
} // namespace Flarion

// The recovery files of the editor's sessions, in the user's state folder
// ($XDG_STATE_HOME/Flarions, or ~/.local/state/Flarions).
//
// Each running editor is one session with a name of its own: it writes its
// modified document to "<name>.recovery" now and then, and holds a lock on
// "<name>.lock" while it runs. A clean exit removes both. A session that
// ended otherwise (a crash, a kill, a power cut) leaves its recovery file
// behind with a lock that nobody holds any more, which is how the next
// start tells a left-over file from the file of an editor still running.
//
// Recovery files are written as a whole or not at all: the text goes into a
// file of its own, which replaces the old one only once it is on disk. The
// document's own file, path and modified flag are never touched.
class RecoveryStore
{
public:
    // A recovery file left by a session that is gone. While this store
    // holds the entry it holds the session's lock, so that an editor
    // starting at the same moment does not offer the same file.
    struct Leftover
    {
        CString session;
        CString file;
        RecoveryHeader header;
        // The header could not be read: nothing to offer, only to set aside.
        bool damaged = false;
    };

    // The state folder; empty when neither XDG_STATE_HOME (an absolute
    // path) nor a home folder is known.
    static CString DefaultFolder();

    explicit RecoveryStore(const CString& folder = DefaultFolder());
    // Ends the session as Close does, and lets go of the leftovers held.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Creates the folder (private to the user) when needed and starts this
    // session: a new name and its lock. False (GetError says why) when the
    // folder cannot be used; the store then saves nothing.
    bool Open();
    bool IsOpen() const { return lockFd_ >= 0; }
    // Removes this session's recovery file and lock: the clean exit.
    void Close();

    // Writes this session's recovery file for the system, with the camera
    // (may be null) and the document's path and title. The property
    // writers store relative file names against `documentPath`, as saving
    // the document there would. False (GetError says why) when nothing
    // could be written; the previous recovery file then stays.
    bool Save(const Flarion::FlarionSystem* system, const Flarion::CameraData* camera,
              const CString& documentPath, const CString& title, int64_t savedAt);
    // Removes this session's recovery file (the document has nothing
    // unsaved any more); the session goes on.
    void RemoveRecoveryFile();
    bool HasRecoveryFile() const;

    // The recovery files of sessions that are gone, oldest first. Each
    // stays locked by this store until Discard, SetAside or Release.
    std::vector<Leftover> FindLeftovers();
    // Reads a left-over document into `system` (which it only adds to),
    // with effects from `factory`; relative file names are resolved against
    // the document's own path. `camera` (may be null) receives the camera
    // the file holds. The loader's messages are shown as for any document.
    // False when the file is no readable document.
    bool Load(const Leftover& leftover, Flarion::FlarionSystem* system,
              Flarion::FlarionFactory* factory, Flarion::CameraData* camera);
    // Deletes the left-over file and its lock.
    void Discard(const Leftover& leftover);
    // Renames a file that cannot be read to "<name>.damaged", where it is
    // kept and never offered again; the new path, or empty when it could
    // not be renamed (the file is then left where it is).
    CString SetAside(const Leftover& leftover);
    // Keeps the file for a later start and lets go of its lock.
    void Release(const Leftover& leftover);

    const CString& GetFolder() const { return folder_; }
    const CString& GetSession() const { return session_; }
    // This session's recovery file.
    CString GetRecoveryFile() const;
    const CString& GetError() const { return error_; }

private:
    struct HeldLock
    {
        CString session;
        int fd = -1;
    };

    CString PathOf(const CString& session, const char* extension) const;
    // Locks the session's lock file without waiting; -1 when another
    // process holds it or it cannot be opened.
    int TryLock(const CString& session) const;
    void Unlock(const CString& session, bool removeLockFile);
    std::vector<HeldLock>::iterator FindHeld(const CString& session);
    // Whether this store holds the session's lock for a leftover.
    bool Holds(const CString& session);

    CString folder_;
    CString session_;
    int lockFd_ = -1;
    std::vector<HeldLock> held_;
    CString error_;
};
