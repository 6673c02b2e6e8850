#pragma once

#include "platform/cstring.h"

// A shared library opened by absolute path. Its code stays mapped until the
// process ends, even after Close: objects a library created may outlive the
// handle (an effect deleted after its plug-in was "unloaded" still runs the
// library's destructor), and unmapping under them would crash.
namespace Platform
{

class PLATFORM_API DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { Close(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Opens the library at `path`, which must be absolute (a relative path
    // would be searched for and could pick up another file). Binds every
    // symbol at once, so a library with missing dependencies fails here.
    bool Open(const CString& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;

    // The loader's text for the last failure of Open.
    const CString& GetError() const { return error_; }
    const CString& GetPath() const { return path_; }
    // An opaque handle, the same for two opens of the same library.
    void* GetHandle() const { return handle_; }

private:
    void* handle_ = nullptr;
    CString path_;
    CString error_;
};

// The regular files of `folder` whose names end in `suffix` (".so"), as
// absolute paths, sorted by name so that loading order does not depend on
// the file system. An unreadable or missing folder gives an empty list.
PLATFORM_API CStringList ListFiles(const CString& folder, const CString& suffix);

} // namespace Platform
