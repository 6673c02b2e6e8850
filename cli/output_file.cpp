/*
 * Checks output paths and writes files through a replacement that takes effect only on commit.
 * Bytes already in memory are written and committed in one call, whereas a staged output is
 * created first, filled through its path by someone else and committed last. Failures are reported
 * with the target's name.
 */
#include "cli/output_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/reporter.h"
#include "platform/file_replacement.h"

namespace fs = std::filesystem;

namespace Cli
{

namespace
{

// A bare name such as "out.png" has no parent path; "." stands for the current folder, since an
// empty path would not pass as a directory.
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
    // Looks at the link itself, so a link whose target is missing still counts as existing. The
    // followed status below then finds no regular file, and the path is refused.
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
    // The file is new, so only its folder must exist; it is not created here.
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
    // Empty content skips the write and still commits, leaving an empty file.
    if (written && !bytes.empty())
        written = std::fwrite(bytes.data(), 1, bytes.size(), file.GetFile()) == bytes.size();
    if (written)
        written = file.Commit();
    if (!written)
    {
        // A short write may leave no error text in `file`, hence the general reason. It is fetched
        // before Discard gives up the replacement.
        const CString reason =
            file.GetError().IsEmpty() ? CString("the write failed.") : file.GetError();
        reporter.Error(CString::Formatted("Cannot write '%s': %s", path.c_str(), reason.c_str()));
        file.Discard();
    }
    return written;
}

bool StagedOutput::Create(const CString& target, Reporter& reporter)
{
    if (file_.Open(target.c_str()))
        return true;
    reporter.Error(
        CString::Formatted("Cannot write '%s': %s", target.c_str(), file_.GetError().c_str()));
    return false;
}

bool StagedOutput::Commit(Reporter& reporter)
{
    // Without a staged file this fails silently; only a failed commit is reported.
    if (file_.GetPath().empty())
        return false;
    if (file_.Commit())
        return true;
    reporter.Error(CString::Formatted("Cannot write '%s': %s", file_.GetTarget().c_str(),
                                      file_.GetError().c_str()));
    return false;
}

} // namespace Cli
