/*
 * Reads small content files into a string and finds them below a folder without regard to case.
 * Both functions set their output only on success, so a caller's earlier value survives a failure.
 */
#include "railixfx/content_file.h"

#include <cstdint>
#include <vector>

#include "platform/paths.h"
#include "platform/safe_open.h"
#include "render/texture_file.h"

bool ReadContentFile(const CString& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!Platform::ReadRegularFile(path.GetString(), kMaxContentFileSize, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool FindContentFile(const CString& folder, const CString& relative, CString& found)
{
    CString path = folder;
    if (!Platform::PathAppend(path, relative))
        return false;
    const CString resolved = Flarion::ResolveFilePathNoCase(path);
    if (!Platform::PathFileExists(resolved))
        return false;
    found = resolved;
    return true;
}
