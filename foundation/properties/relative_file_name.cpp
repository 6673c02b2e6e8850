/*
 * Keeps the absolute and relative forms of a path in step through a base directory, recomputing
 * one from the other only when a setter is asked to.
 */
#include "foundation/properties/relative_file_name.h"

#include "platform/paths.h"

namespace PLib
{

void RelativeFileName::SetAbsolute(const CString& path, bool recompute)
{
    absolute_ = path;
    if (recompute)
        RecomputeRelative();
}

void RelativeFileName::SetRelative(const CString& path, bool recompute)
{
    relative_ = path;
    if (recompute)
        RecomputeAbsolute();
}

void RelativeFileName::SetBaseFromFile(const CString& filePath, bool recompute)
{
    CString base = filePath;
    Platform::PathRemoveFileSpec(base);
    base_ = base;
    // A new base keeps the absolute path and derives the relative one again, so the same file
    // stays named.
    if (recompute)
        RecomputeRelative();
}

void RelativeFileName::RecomputeRelative()
{
    CString relative;
    if (Platform::PathRelativePathTo(relative, base_, true, absolute_))
        relative_ = relative;
    else
        relative_ = absolute_;
}

void RelativeFileName::RecomputeAbsolute()
{
    // Joins on a copy, so a failed append cannot damage absolute_.
    CString absolute = base_;
    if (Platform::PathAppend(absolute, relative_))
        absolute_ = absolute;
}

bool RelativeFileName::FileExists() const
{
    return Platform::PathFileExists(absolute_);
}

void RelativeFileName::Clear()
{
    absolute_.Empty();
    relative_.Empty();
    base_.Empty();
}

} // namespace PLib
