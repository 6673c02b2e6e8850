#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "cli/reporter.h"
#include "platform/file_replacement.h"

namespace fs = std::filesystem;

namespace Cli
{

namespace
{

constexpr int kNameAttempts = 100;

fs::path FolderOf(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

} // namespace

bool CheckOutputPath(const CString& path, bool mayReplace, Reporter& reporter)
{
    if (path.IsEmpty())
    {
        reporter.Error("No output file named.");
        return false;
    }
    const fs::path file(path.str());
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(file, ec);
    if (fs::exists(own))
    {
        const fs::file_status target = fs::status(file, ec);
        if (fs::is_directory(target))
        {
            reporter.Error(CString::Formatted("'%s' is a folder, not a file.", path.c_str()));
            return false;
        }
        if (!fs::is_regular_file(target))
        {
            reporter.Error(CString::Formatted("'%s' is not a regular file.", path.c_str()));
            return false;
        }
        if (!mayReplace)
        {
            reporter.Error(
                CString::Formatted("'%s' exists already; --force replaces it.", path.c_str()));
            return false;
        }
        return true;
    }
    const fs::path folder = FolderOf(file);
    if (!fs::is_directory(folder, ec))
    {
        reporter.Error(CString::Formatted("The folder '%s' does not exist.", folder.c_str()));
        return false;
    }
    return true;
}

bool WriteOutputFile(const CString& path, std::string_view bytes, Reporter& reporter)
{
    Platform::FileReplacement file;
    bool written = file.Open(path.c_str());
    if (written && !bytes.empty())
        written = std::fwrite(bytes.data(), 1, bytes.size(), file.GetFile()) == bytes.size();
    if (written)
        written = file.Commit();
    if (!written)
    {
        const CString reason =
            file.GetError().IsEmpty() ? CString("the write failed.") : file.GetError();
        reporter.Error(CString::Formatted("Cannot write '%s': %s", path.c_str(), reason.c_str()));
        file.Discard();
    }
    return written;
}

StagedOutput::~StagedOutput()
{
    Discard();
}

bool StagedOutput::Create(const CString& target, Reporter& reporter)
{
    Discard();
    // A link stays a link: the file it leads to is the one replaced.
    std::error_code ec;
    fs::path file(target.str());
    if (fs::is_symlink(fs::symlink_status(file, ec)))
    {
        const fs::path real = fs::canonical(file, ec);
        if (!ec)
            file = real;
    }
    const fs::path folder = FolderOf(file);
    struct stat old = {};
    const bool replacing = stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt)
    {
        const fs::path name = folder / CString::Formatted(".%s.%d-%d.part", file.filename().c_str(),
                                                          static_cast<int>(getpid()), attempt)
                                           .str();
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
        if (fd >= 0)
            staged_ = name.string();
        else if (error != EEXIST)
            break;
    }
    if (fd < 0)
    {
        reporter.Error(
            CString::Formatted("Cannot write '%s': %s", target.c_str(), std::strerror(error)));
        return false;
    }
    if (replacing)
        fchmod(fd, old.st_mode & 07777);
    close(fd);
    target_ = file.string();
    return true;
}

bool StagedOutput::Commit(Reporter& reporter)
{
    if (staged_.IsEmpty())
        return false;
    if (rename(staged_.c_str(), target_.c_str()) != 0)
    {
        reporter.Error(
            CString::Formatted("Cannot write '%s': %s", target_.c_str(), std::strerror(errno)));
        Discard();
        return false;
    }
    staged_.Empty();
    return true;
}

void StagedOutput::Discard()
{
    if (!staged_.IsEmpty())
        unlink(staged_.c_str());
    staged_.Empty();
}

} // namespace Cli
