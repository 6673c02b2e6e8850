#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/format.h"

namespace Platform
{

namespace
{

constexpr int kNameAttempts = 100;

// The file `path` names once links are followed, whether it exists and what
// it is. 0 when it can be written over (a regular file, or nothing yet),
// otherwise the error number that says why not, or -1 when it is there but
// is no regular file.
int FindTarget(const char* path, std::string& target, bool& exists, struct stat& info)
{
    exists = false;
    target = path;
    if (lstat(path, &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(info.st_mode))
    {
        // A link that leads nowhere: writing through it would create a file
        // in a place nobody chose.
        char* real = realpath(path, nullptr);
        if (!real)
            return errno;
        target = real;
        std::free(real);
        if (stat(target.c_str(), &info) != 0)
            return errno;
    }
    exists = true;
    return S_ISREG(info.st_mode) ? 0 : -1;
}

// A new file of this process beside `target`, open for writing, named from
// the target's name; with the old file's permissions (and owner where that
// is allowed) when `old` is given. -1 (errno says why) when the folder takes
// no new file.
int CreateBeside(const std::string& target, const struct stat* old, std::string& temporary)
{
    const std::filesystem::path path(target);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt)
    {
        temporary = (folder / Format(".%s.%d-%d.tmp", path.filename().c_str(),
                                     static_cast<int>(getpid()), attempt))
                        .string();
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        const int error = errno;
        temporary.clear();
        errno = error;
        return -1;
    }
    if (old)
    {
        // Whoever could read or run the old file can do the same with the
        // new one. Handing the file to its old owner only works for the
        // owner or an administrator; otherwise the writer owns the copy.
        fchmod(fd, old->st_mode & 07777);
        if (fchown(fd, old->st_uid, old->st_gid) != 0)
            errno = 0;
    }
    return fd;
}

// Finds the target and creates the new file beside it: the file's
// descriptor, or -1 with `error` set as FileReplacement reports it.
int Prepare(const char* target, std::string& resolved, std::string& temporary, CString& error)
{
    if (!target || !*target)
    {
        error = std::strerror(ENOENT);
        return -1;
    }
    bool exists = false;
    struct stat info = {};
    if (const int found = FindTarget(target, resolved, exists, info); found != 0)
    {
        error = found < 0 ? CString("It is not a regular file.") : CString(std::strerror(found));
        return -1;
    }
    const int fd = CreateBeside(resolved, exists ? &info : nullptr, temporary);
    if (fd < 0)
        error = std::strerror(errno != 0 ? errno : EIO);
    return fd;
}

} // namespace

FileReplacement::~FileReplacement()
{
    Discard();
}

void FileReplacement::Fail(int error)
{
    if (error_.IsEmpty())
        error_ = std::strerror(error != 0 ? error : EIO);
}

bool FileReplacement::Open(const char* target)
{
    Discard();
    error_.Empty();
    const int fd = Prepare(target, target_, temporary_, error_);
    if (fd < 0)
        return false;
    file_ = fdopen(fd, "wb");
    if (!file_)
    {
        Fail(errno);
        close(fd);
        Discard();
        return false;
    }
    return true;
}

bool FileReplacement::Commit()
{
    if (!file_)
    {
        Fail(EBADF);
        Discard();
        return false;
    }
    bool ok = true;
    if (std::fflush(file_) != 0 || std::ferror(file_))
    {
        Fail(errno);
        ok = false;
    }
    // A full disk may only show when the data reaches it.
    if (ok && fsync(fileno(file_)) != 0)
    {
        Fail(errno);
        ok = false;
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (ok && closed != 0)
    {
        Fail(errno);
        ok = false;
    }
    if (ok && rename(temporary_.c_str(), target_.c_str()) != 0)
    {
        Fail(errno);
        ok = false;
    }
    if (!ok)
    {
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void FileReplacement::Discard()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
}

StagedFile::~StagedFile()
{
    Discard();
}

bool StagedFile::Open(const char* target)
{
    Discard();
    error_.Empty();
    const int fd = Prepare(target, target_, staged_, error_);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool StagedFile::Commit()
{
    if (staged_.empty())
    {
        error_ = std::strerror(EBADF);
        return false;
    }
    if (rename(staged_.c_str(), target_.c_str()) != 0)
    {
        error_ = std::strerror(errno);
        Discard();
        return false;
    }
    staged_.clear();
    return true;
}

void StagedFile::Discard()
{
    if (!staged_.empty())
        unlink(staged_.c_str());
    staged_.clear();
}

} // namespace Platform
