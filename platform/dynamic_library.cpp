#include "platform/dynamic_library.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/paths.h"

namespace Platform
{

namespace
{

// A path to the file open at `fd`. The loader knows a library it has loaded
// by the name it was asked for, and descriptor numbers come round again, so
// each call gives a name never given before: between "/proc/self/" and
// "fd/" it spells the number of the call in binary, "./" for a one and "/"
// for a zero, both of which the file system reads as nothing.
std::string DescriptorPath(int fd)
{
    static std::atomic<uint32_t> calls{0};
    const uint32_t call = calls++;
    std::string path = "/proc/self/";
    for (int bit = 31; bit >= 0; --bit)
        path += ((call >> bit) & 1u) ? "./" : "/";
    return path + "fd/" + std::to_string(fd);
}

} // namespace

bool DynamicLibrary::Open(const CString& path)
{
    Close();
    error_.Empty();
    const std::filesystem::path p(NormaliseSeparators(path).str());
    if (!p.is_absolute())
    {
        error_ = "not an absolute path";
        return false;
    }
    handle_ = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_)
    {
        const char* why = dlerror();
        error_ = why ? why : "cannot open the library";
        return false;
    }
    path_ = CString(p.string());
    return true;
}

DynamicLibrary::TrustedOpen DynamicLibrary::OpenTrusted(const CString& path)
{
    Close();
    error_.Empty();
    const std::filesystem::path p(NormaliseSeparators(path).str());
    if (!p.is_absolute())
    {
        error_ = "not an absolute path";
        return TrustedOpen::Untrusted;
    }
    // Not following a link, and not waiting on a FIFO.
    const int fd = open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        error_ = errno == ELOOP ? "it is a symbolic link" : "it cannot be opened";
        return TrustedOpen::Untrusted;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error_ = "it is not a regular file";
    else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        error_ = "other users may write to it";
    else if (info.st_uid != geteuid() && info.st_uid != 0)
        error_ = "it belongs to another user";
    if (!error_.IsEmpty())
    {
        close(fd);
        return TrustedOpen::Untrusted;
    }
    handle_ = dlopen(DescriptorPath(fd).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    close(fd);
    if (!handle_)
    {
        const char* why = dlerror();
        error_ = why ? why : "cannot open the library";
        return TrustedOpen::NotLoadable;
    }
    path_ = CString(p.string());
    return TrustedOpen::Opened;
}

void DynamicLibrary::Close()
{
    if (handle_)
        dlclose(handle_); // RTLD_NODELETE keeps the code mapped
    handle_ = nullptr;
    path_.Empty();
}

void* DynamicLibrary::Symbol(const char* name) const
{
    if (!handle_ || !name)
        return nullptr;
    return dlsym(handle_, name);
}

CStringList ListFiles(const CString& folder, const CString& suffix)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::absolute(fs::path(NormaliseSeparators(folder).str()), ec);
    std::vector<std::string> names;
    if (!ec)
    {
        fs::directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec))
        {
            // Folders are passed over; links and special files are listed
            // for the caller to refuse by name.
            std::error_code typeError;
            if (it->symlink_status(typeError).type() == fs::file_type::directory)
                continue;
            if (it->path().filename().string().ends_with(suffix.view()))
                names.push_back(it->path().lexically_normal().string());
        }
    }
    std::sort(names.begin(), names.end());
    CStringList out;
    for (const std::string& n : names)
        out.AddTail(CString(n));
    return out;
}

} // namespace Platform
