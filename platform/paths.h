#pragma once

#include "platform/cstring.h"

// Path helpers with the meaning of the shell path functions the code was
// written against, over std::filesystem. Paths are UTF-8 with '/' separators;
// a '\' coming from a document written on Windows is read as a separator.
// There is no length limit.
namespace Platform
{

// "a\\b/c.txt" -> "a/b/c.txt".
PLATFORM_API CString NormaliseSeparators(const CString& path);

// Removes the last component and its separator: "/a/b/c.txt" -> "/a/b",
// "/a" -> "/", "c.txt" -> "". False when there was nothing to remove.
PLATFORM_API bool PathRemoveFileSpec(CString& path);

// Appends `more` to `path` with one separator between them and resolves "."
// and ".." lexically. An absolute `more` replaces the path. False when the
// result would be empty.
PLATFORM_API bool PathAppend(CString& path, const CString& more);

// The relative path that leads from `from` (a directory when fromIsDirectory,
// otherwise a file whose folder is used) to `to`, in the shell's form:
// "./tex/a.tga" below the folder, "../b/a.tga" beside it. False when either
// path is empty or one is absolute and the other is not.
PLATFORM_API bool PathRelativePathTo(CString& out, const CString& from, bool fromIsDirectory,
                                     const CString& to);

// True only for an existing regular file (or a link to one).
PLATFORM_API bool PathFileExists(const CString& path);

// True for an existing directory.
PLATFORM_API bool PathIsDirectory(const CString& path);

// The last component: "/a/b/c.txt" -> "c.txt"; a path ending in a separator
// gives "".
PLATFORM_API CString PathFindFileName(const CString& path);

// The extension with its dot, "" when there is none: "a/b.tar.gz" -> ".gz".
PLATFORM_API CString PathFindExtension(const CString& path);

// The folder of the running program's file, without a trailing separator,
// found from the program itself (never from the current directory). Empty
// when it cannot be found, as when the file was deleted or replaced since
// the program started: callers then do without it instead of guessing.
PLATFORM_API CString ProgramDirectory();

} // namespace Platform
