#include "persistence/document/replacing_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/format.h"

namespace Flarion
{

namespace
{

constexpr size_t kBufferSize = size_t{1} << 16;
constexpr int kNameAttempts = 100;

// The file that `path` names once links are followed, and what it is.
// False with an error number when it cannot be told, or with 0 when it is
// there but is no regular file.
bool FindTarget(const std::string& path, std::string& target, bool& exists, struct stat& info,
                int& error)
{
    exists = false;
    if (lstat(path.c_str(), &info) != 0)
    {
        error = errno;
        if (error != ENOENT)
            return false;
        target = path;
        return true;
    }
    target = path;
    if (S_ISLNK(info.st_mode))
    {
        // A link that leads nowhere gives ENOENT here: writing through it
        // would create a file in a place nobody asked for.
        char* real = realpath(path.c_str(), nullptr);
        if (!real || stat(real, &info) != 0)
        {
            error = errno;
            std::free(real);
            return false;
        }
        target = real;
        std::free(real);
    }
    exists = true;
    error = 0;
    return S_ISREG(info.st_mode);
}

} // namespace

ReplacingFile::~ReplacingFile()
{
    Discard();
}

void ReplacingFile::Failed(int error)
{
    failed_ = true;
    if (error_.IsEmpty())
        error_ = std::strerror(error);
}

bool ReplacingFile::Open(const CString& target)
{
    Discard();
    error_.Empty();
    failed_ = false;

    bool exists = false;
    struct stat info = {};
    int error = 0;
    if (target.IsEmpty() || !FindTarget(target.str(), target_, exists, info, error))
    {
        error_ = error != 0 ? CString(std::strerror(error)) : CString("It is not a regular file.");
        return false;
    }

    const std::filesystem::path path(target_);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // A name of its own in the same folder, so that the rename below stays
    // on one file system and replaces the target in one step.
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt)
    {
        temporary_ = (folder / Platform::Format(".%s.%d-%d.tmp", path.filename().c_str(),
                                                static_cast<int>(getpid()), attempt))
                         .string();
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0)
    {
        error_ = std::strerror(errno);
        temporary_.clear();
        return false;
    }
    if (exists)
    {
        // Whoever could read or run the old file can do the same with the
        // new one. Handing the file to its old owner only works for the
        // owner or an administrator; otherwise the saver owns the copy.
        fchmod(fd_, info.st_mode & 07777);
        if (fchown(fd_, info.st_uid, info.st_gid) != 0)
            errno = 0;
    }
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    open_ = true;
    return true;
}

bool ReplacingFile::Write(std::string_view text)
{
    if (!open_ || failed_)
        return false;
    buffer_.append(text);
    return buffer_.size() < kBufferSize || Flush();
}

bool ReplacingFile::Flush()
{
    const char* data = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0 && !failed_)
    {
        const ssize_t written = write(fd_, data, left);
        if (written < 0)
        {
            if (errno != EINTR)
                Failed(errno);
            continue;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    buffer_.clear();
    return !failed_;
}

void ReplacingFile::Close()
{
    if (!open_)
        return;
    if (!failed_)
        Flush();
    open_ = false;
}

bool ReplacingFile::Commit()
{
    if (fd_ < 0)
        return false;
    Close();
    // A full disk may only show when the data reaches it.
    if (!failed_ && fsync(fd_) != 0)
        Failed(errno);
    if (close(fd_) != 0 && !failed_)
        Failed(errno);
    fd_ = -1;
    if (!failed_ && rename(temporary_.c_str(), target_.c_str()) != 0)
        Failed(errno);
    if (failed_)
    {
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::Discard()
{
    open_ = false;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}

} // namespace Flarion
