#include "platform/dynamic_library.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/paths.h"

namespace Platform
{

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
            std::error_code typeError;
            if (!it->is_regular_file(typeError))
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
