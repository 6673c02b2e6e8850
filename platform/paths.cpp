/*
 * Path helpers that work on the text of a path, except for the two existence tests and the search
 * for the program's folder, which ask the file system. Input with '\' is turned to '/' first,
 * since std::filesystem on Linux takes a backslash for an ordinary character of a name. Functions
 * that change a path build the result in a local and assign it at the end, so an argument is not
 * altered halfway.
 */
#include "platform/paths.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Platform
{

namespace
{

fs::path ToPath(const CString& path)
{
    return fs::path(NormaliseSeparators(path).str());
}

CString FromPath(const fs::path& path)
{
    return CString(path.generic_string());
}

} // namespace

CString NormaliseSeparators(const CString& path)
{
    CString out(path);
    out.Replace('\\', '/');
    return out;
}

bool PathRemoveFileSpec(CString& path)
{
    CString p = NormaliseSeparators(path);
    // Trailing separators belong to the last component.
    int end = p.GetLength();
    // Stops at one character so that the root "/" keeps its separator. With "a/b/", end goes from
    // 4 to 3, the slash is found at 1 and the result is "a".
    while (end > 1 && p[end - 1] == '/')
        --end;
    const int slash = p.Left(end).ReverseFind('/');
    if (slash < 0)
    {
        const bool removed = !p.IsEmpty();
        path.Empty();
        return removed;
    }
    const CString result = slash == 0 ? CString("/") : p.Left(slash);
    // "/" yields "/" again, so nothing was removed. A caller that climbs folder by folder can stop
    // on this false.
    const bool removed = result != p;
    path = result;
    return removed;
}

bool PathAppend(CString& path, const CString& more)
{
    const fs::path joined = (ToPath(path) / ToPath(more)).lexically_normal();
    CString result = FromPath(joined);
    // lexically_normal keeps a trailing "/" for "a/b/.": the shell does not.
    while (result.GetLength() > 1 && result[result.GetLength() - 1] == '/')
        result = result.Left(result.GetLength() - 1);
    if (result.IsEmpty() || result == ".")
    {
        // "a" with ".." also ends up here, as "."; only two empty inputs count as failure, and
        // they leave path as it was.
        if (path.IsEmpty() && more.IsEmpty())
            return false;
        result = ".";
    }
    path = result;
    return true;
}

bool PathRelativePathTo(CString& out, const CString& from, bool fromIsDirectory, const CString& to)
{
    if (from.IsEmpty() || to.IsEmpty())
        return false;
    fs::path base = ToPath(from).lexically_normal();
    if (!fromIsDirectory)
        base = base.parent_path();
    const fs::path target = ToPath(to).lexically_normal();
    if (base.is_absolute() != target.is_absolute())
        return false;
    // Empty when no lexical answer exists, as from the folder ".." to "a": the name of the folder
    // to go back into is unknown.
    fs::path rel = target.lexically_relative(base);
    if (rel.empty())
        return false;
    CString result = FromPath(rel);
    // The test includes the slash because a name may itself begin with two dots: "..b/a.tga"
    // becomes "./..b/a.tga", while "../b/a.tga" stays.
    if (result == ".")
        result = "./";
    else if (result.Left(3) != "../" && result != "..")
        result = "./" + result;
    out = result;
    return true;
}

bool PathFileExists(const CString& path)
{
    if (path.IsEmpty())
        return false;
    // With an error code the query does not throw for a missing or unreachable path; it just
    // answers false.
    std::error_code ec;
    return fs::is_regular_file(ToPath(path), ec);
}

bool PathIsDirectory(const CString& path)
{
    if (path.IsEmpty())
        return false;
    std::error_code ec;
    return fs::is_directory(ToPath(path), ec);
}

CString PathFindFileName(const CString& path)
{
    const CString p = NormaliseSeparators(path);
    // Without a separator ReverseFind gives -1, so Mid starts at 0 and keeps the whole text.
    return p.Mid(p.ReverseFind('/') + 1);
}

CString PathFindExtension(const CString& path)
{
    // Searching only the last component keeps a dot in a folder name out: "a.b/c" has no
    // extension.
    const CString name = PathFindFileName(path);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot);
}

CString ProgramDirectory()
{
    // The kernel's link names the program's file; it still names it after
    // the file was deleted or replaced, when it no longer leads to the
    // program, so the file at its end must be the one running.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    struct stat running;
    struct stat named;
    // The order matters: both stat calls must succeed before their results are compared. Device
    // and inode together identify a file, so a new file under the old name is told apart.
    if (ec || !exe.is_absolute() || stat("/proc/self/exe", &running) != 0 ||
        stat(exe.c_str(), &named) != 0 || running.st_dev != named.st_dev ||
        running.st_ino != named.st_ino)
        return CString();
    return FromPath(exe.parent_path());
}

} // namespace Platform
