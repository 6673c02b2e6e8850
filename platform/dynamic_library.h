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

    enum class TrustedOpen
    {
        Opened,
        // The file is not one to run code from; GetError says why.
        Untrusted,
        // A file that may be trusted, but is no library that loads.
        NotLoadable,
    };
    // Opens a plug-in found in a folder, as Open does, but only when `path`
    // names a regular file (not a link to one, not a device or a FIFO) that
    // belongs to this user or to root and that neither its group nor other
    // users may write to. The file is opened once, checked through its
    // descriptor and loaded through it, so the file checked is the file run.
    TrustedOpen OpenTrusted(const CString& path);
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

// The entries of `folder` other than folders whose names end in `suffix`
// (".so"), links and special files included, as absolute paths, sorted by
// name so that loading order does not depend on the file system. An
// unreadable or missing folder gives an empty list.
PLATFORM_API CStringList ListFiles(const CString& folder, const CString& suffix);

} // namespace Platform
