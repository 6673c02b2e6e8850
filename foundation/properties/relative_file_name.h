#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

// A file named both by its full path and relative to a base directory (the
// folder of the document that refers to it), so that a document and its
// textures can move together. The flag of the setters says whether to
// recompute the other form.
class FOUNDATION_API RelativeFileName
{
public:
    void SetAbsolute(const CString& path, bool recompute);
    void SetRelative(const CString& path, bool recompute);
    // The base directory becomes the folder of `filePath`.
    void SetBaseFromFile(const CString& filePath, bool recompute);

    // The path from the base directory to the absolute path; the absolute
    // path itself when there is none (no base, or one is relative and the
    // other is not).
    void RecomputeRelative();
    // The base directory joined with the relative path; unchanged when they
    // cannot be joined.
    void RecomputeAbsolute();

    // Whether the absolute path names an existing regular file.
    bool FileExists() const;
    void Clear();

    const CString& GetAbsolute() const { return absolute_; }
    const CString& GetRelative() const { return relative_; }
    const CString& GetBase() const { return base_; }

    // All three paths.
    friend bool operator==(const RelativeFileName&, const RelativeFileName&) = default;

private:
    CString absolute_;
    CString relative_;
    CString base_;
};

} // namespace PLib
