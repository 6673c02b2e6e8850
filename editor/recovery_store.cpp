/*
 * Manages a folder of recovery files that several running sessions share. Each session holds a
 * flock on its own lock file for as long as it is open, and its recovery file has the same stem.
 * The kernel drops the lock when a process dies, so a recovery file whose lock can be taken was
 * left behind. FindLeftovers collects those and keeps their locks in held_ until Discard, SetAside
 * or Release ends the matter. Save needs a successful Open first.
 */
#include "editor/recovery_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "platform/file_replacement.h"
#include "platform/safe_open.h"

namespace fs = std::filesystem;

namespace
{

constexpr const char* kRecoveryExtension = ".recovery";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kDamagedExtension = ".damaged";
// The header is a few lines; the document has the loader's own limit.
constexpr uint64_t kMaxRecoveryFileSize = Flarion::ABCLoad::kMaxDocumentSize + 64 * 1024;
// Session names tried before giving up: the process id and a counter.
constexpr int kMaxSessionTries = 1000;

// Makes every missing folder of the path, each private to the user, as the
// state folder's convention asks.
bool MakeFolders(const CString& folder, CString& error)
{
    std::string path;
    const std::string& full = folder.str();
    size_t at = 0;
    while (at != std::string::npos)
    {
        // For "/a/b" this finds 2 and then npos, so "/a" and "/a/b" are made in turn. Starting at
        // index 1 skips the leading slash.
        at = full.find('/', at + 1);
        path = full.substr(0, at);
        if (path.empty())
            continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        {
            error = CString::Formatted("Cannot create the folder '%s': %s.", path.c_str(),
                                       std::strerror(errno));
            return false;
        }
    }
    // EEXIST above also covers a plain file of that name, so the full path must still prove to be
    // a folder.
    struct stat info{};
    if (::stat(full.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        error = CString::Formatted("'%s' is no folder.", full.c_str());
        return false;
    }
    return true;
}

bool ReadText(const CString& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!Platform::ReadRegularFile(path.c_str(), kMaxRecoveryFileSize, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

// Tries XDG_STATE_HOME, then HOME, then the user's entry in the password database. The result is
// empty when none gives an absolute path, and Open then fails with a message.
CString RecoveryStore::DefaultFolder()
{
    // Relative values of the variable are to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return CString(state) + "/Flarions";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
    {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return CString();
    return CString(home) + "/.local/state/Flarions";
}

RecoveryStore::RecoveryStore(const CString& folder) : folder_(folder)
{
}

RecoveryStore::~RecoveryStore()
{
    Close();
    // Leftovers not dealt with are only unlocked. Their recovery and lock files stay, so a later
    // session can find them again.
    while (!held_.empty())
        Unlock(held_.back().session, false);
}

CString RecoveryStore::PathOf(const CString& session, const char* extension) const
{
    return folder_ + "/" + session + extension;
}

CString RecoveryStore::GetRecoveryFile() const
{
    return session_.IsEmpty() ? CString() : PathOf(session_, kRecoveryExtension);
}

bool RecoveryStore::Open()
{
    if (IsOpen())
        return true;
    error_.Empty();
    if (folder_.IsEmpty())
    {
        error_ = "No folder for recovery files is known (neither XDG_STATE_HOME nor HOME is set).";
        return false;
    }
    if (!MakeFolders(folder_, error_))
        return false;
    for (int i = 0; i < kMaxSessionTries; ++i)
    {
        // Process 4711 tries "4711-0" first, then "4711-1" if a lock file of that name remains
        // from an earlier process with the same id.
        const CString session = CString::Formatted("%d-%d", static_cast<int>(::getpid()), i);
        const CString lock = PathOf(session, kLockExtension);
        // O_EXCL makes creating the file the claim to the name, as only one process can succeed.
        // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise
        // hold the lock on after this process ends.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            error_ = CString::Formatted("Cannot create '%s': %s.", lock.c_str(), std::strerror(errno));
            return false;
        }
        // Another session's FindLeftovers may have locked the new file in the meantime, taking it
        // for an abandoned one, and be about to remove it. The name is then given up for the next.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        {
            ::close(fd);
            continue;
        }
        lockFd_ = fd;
        session_ = session;
        return true;
    }
    error_ = CString::Formatted("No free session name in '%s'.", folder_.c_str());
    return false;
}

void RecoveryStore::Close()
{
    if (!IsOpen())
        return;
    // The recovery file goes first, while the lock is still held, so that no other session takes
    // it for a leftover. The session name is cleared last because both paths are built from it.
    RemoveRecoveryFile();
    ::unlink(PathOf(session_, kLockExtension).c_str());
    ::close(lockFd_);
    lockFd_ = -1;
    session_.Empty();
}

bool RecoveryStore::Save(const Flarion::FlarionSystem* system, const Flarion::CameraData* camera,
                         const CString& documentPath, const CString& title, int64_t savedAt)
{
    error_.Empty();
    if (!IsOpen())
    {
        error_ = "The recovery folder is not open.";
        return false;
    }
    // The document is written to memory before the target is opened, so a document that cannot be
    // written leaves the previous recovery file in place.
    ABlockCreator::StringOutputStream document;
    Flarion::ABCSave save;
    if (!save.Save(document, documentPath, system, camera))
    {
        error_ = save.GetError().IsEmpty() ? CString("The document cannot be written.")
                                           : save.GetError();
        return false;
    }
    // The header has to come first in the file, since ReadHeader accepts its block only at the
    // start.
    const std::string header = RecoveryFile::WriteHeader({documentPath, title, savedAt});

    const CString target = GetRecoveryFile();
    Platform::FileReplacement file;
    if (!file.Open(target.c_str()))
    {
        error_ = file.GetError();
        return false;
    }
    std::fwrite(header.data(), 1, header.size(), file.GetFile());
    std::fwrite(document.GetText().data(), 1, document.GetText().size(), file.GetFile());
    if (!file.Commit())
    {
        error_ = file.GetError();
        return false;
    }
    return true;
}

void RecoveryStore::RemoveRecoveryFile()
{
    // If nothing was saved yet, unlink fails and changes nothing, so its result is not needed.
    if (IsOpen())
        ::unlink(GetRecoveryFile().c_str());
}

bool RecoveryStore::HasRecoveryFile() const
{
    // Selects the overload that reports errors without throwing; a missing file simply counts as
    // none.
    std::error_code ignored;
    return IsOpen() && fs::is_regular_file(GetRecoveryFile().str(), ignored);
}

int RecoveryStore::TryLock(const CString& session) const
{
    // O_CREAT lets a recovery file that has lost its lock file be claimed all the same. A result
    // of -1 means that the lock is held elsewhere, by the running session or by one handling its
    // leftover, or that the file cannot be opened. Otherwise the caller owns the descriptor, and
    // closing it releases the lock.
    const int fd =
        ::open(PathOf(session, kLockExtension).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<RecoveryStore::HeldLock>::iterator RecoveryStore::FindHeld(const CString& session)
{
    return std::find_if(held_.begin(), held_.end(),
                        [&session](const HeldLock& lock) { return lock.session == session; });
}

bool RecoveryStore::Holds(const CString& session)
{
    return FindHeld(session) != held_.end();
}

// Does nothing for a session that is not in held_, so a second release has no further effect.
void RecoveryStore::Unlock(const CString& session, bool removeLockFile)
{
    auto held = FindHeld(session);
    if (held == held_.end())
        return;
    // Removed while still locked, so that nobody locks the old file in
    // between and takes it for a session that is gone.
    if (removeLockFile)
        ::unlink(PathOf(session, kLockExtension).c_str());
    ::close(held->fd);
    // Must come last: the destructor passes a reference to this very entry's session name, which
    // the erase destroys.
    held_.erase(held);
}

// Sessions already in held_ are skipped, so a second call reports a leftover again only after it
// was released. The lock of each one returned stays held by this store.
std::vector<RecoveryStore::Leftover> RecoveryStore::FindLeftovers()
{
    std::vector<Leftover> found;
    std::error_code error;
    // The folder is listed completely before anything is locked, because the passes below create
    // and remove lock files, and a directory that changes during iteration may or may not show
    // those entries.
    std::vector<fs::path> recoveries;
    std::vector<fs::path> locks;
    for (fs::directory_iterator it(folder_.str(), error), end; !error && it != end;
         it.increment(error))
    {
        if (!it->is_regular_file(error))
            continue;
        const fs::path& path = it->path();
        if (path.extension() == kRecoveryExtension)
            recoveries.push_back(path);
        else if (path.extension() == kLockExtension)
            locks.push_back(path);
    }

    for (const fs::path& path : recoveries)
    {
        // The stem of "4711-0.recovery" is "4711-0", from which PathOf builds the lock file's
        // name.
        const CString session = path.stem().string();
        if (session == session_ || Holds(session))
            continue;
        const int fd = TryLock(session);
        if (fd < 0)
            continue;
        // Recorded before the file is read, so that the lock covers the reading and Unlock can
        // find it if the file has gone.
        held_.push_back({session, fd});
        Leftover leftover;
        leftover.session = session;
        leftover.file = path.string();
        std::string text;
        if (!ReadText(leftover.file, text))
        {
            // Gone meanwhile (its session was still finishing): nothing left.
            if (!fs::exists(path, error))
            {
                Unlock(session, true);
                continue;
            }
            // A damaged file is still reported, with its lock held, so that the caller can discard
            // it or set it aside; Load refuses it.
            leftover.damaged = true;
        }
        else if (!RecoveryFile::ReadHeader(text, leftover.header))
            leftover.damaged = true;
        found.push_back(leftover);
    }

    // Locks of sessions that ended without a recovery file to leave.
    for (const fs::path& path : locks)
    {
        const CString session = path.stem().string();
        // A lock with a recovery file beside it is not a bare one and must stay; the first pass
        // deals with such pairs.
        if (session == session_ || Holds(session) ||
            fs::exists(PathOf(session, kRecoveryExtension).str(), error))
            continue;
        // Fails for a session that is still running but has saved nothing yet, which keeps its
        // lock file in place.
        const int fd = TryLock(session);
        if (fd < 0)
            continue;
        ::unlink(path.c_str());
        ::close(fd);
    }

    // Oldest first. Damaged entries keep the default time of 0 and so come before those with a
    // positive time, in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const Leftover& a, const Leftover& b)
                     { return a.header.savedAt < b.header.savedAt; });
    return found;
}

// Reads the file afresh and neither deletes nor unlocks it, so after a failed load the leftover
// can still be set aside or released.
bool RecoveryStore::Load(const Leftover& leftover, Flarion::FlarionSystem* system,
                         Flarion::FlarionFactory* factory, Flarion::CameraData* camera)
{
    if (leftover.damaged)
        return false;
    std::string text;
    if (!ReadText(leftover.file, text))
        return false;
    ABlockCreator::MemoryInputStream stream;
    stream.Open(std::move(text));
    Flarion::ABCLoad load;
    // The loader is given the document's original path, not the path of the recovery file.
    return load.Load(stream, leftover.header.documentPath, system, factory, camera);
}

void RecoveryStore::Discard(const Leftover& leftover)
{
    ::unlink(leftover.file.c_str());
    // Unlocked only after the recovery file is gone, or another session could claim it in between.
    Unlock(leftover.session, true);
}

CString RecoveryStore::SetAside(const Leftover& leftover)
{
    // "4711-0.recovery" becomes "4711-0.damaged", an extension FindLeftovers passes over, so the
    // file is kept but not offered again. An older file of that name is replaced.
    const CString aside = PathOf(leftover.session, kDamagedExtension);
    if (std::rename(leftover.file.c_str(), aside.c_str()) != 0)
    {
        // The recovery file is still in place, so its lock file is left there too; the empty
        // result tells the caller that nothing was moved.
        Release(leftover);
        return CString();
    }
    Unlock(leftover.session, true);
    return aside;
}

void RecoveryStore::Release(const Leftover& leftover)
{
    // Both files stay on disk, so the next FindLeftovers, here or in another session, can report
    // the leftover again.
    Unlock(leftover.session, false);
}
