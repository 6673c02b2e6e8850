/*
 * Finds a texture file by a name whose separators or letter case may differ from the disk, and
 * reads it whole. ReadTextureFile resolves the name first; the resolver tries the exact path, then
 * rebuilds it component by component, scanning a folder only where the exact name is missing.
 */
#include "render/texture_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gfx/image.h"
#include "platform/paths.h"
#include "platform/safe_open.h"

namespace Flarion
{

namespace
{

namespace fs = std::filesystem;

bool Exists(const fs::path& p)
{
    // The link itself is examined, not its target, so a dangling link counts as existing. Any
    // error counts as missing.
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `folder` whose name equals `name` but for ASCII letter case;
// empty when there is none.
fs::path FindNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    std::string best;
    // Directory order is unspecified, so the whole folder is scanned and the smallest match kept:
    // "A.png" wins over "a.png".
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        const std::string entry = it->path().filename().string();
        if (CString(entry).CompareNoCase(name) == 0 && (best.empty() || entry < best))
            best = entry;
    }
    return best.empty() ? fs::path() : folder / best;
}

} // namespace

CString ResolveFilePathNoCase(const CString& path)
{
    const CString normalised = Platform::NormaliseSeparators(path);
    if (normalised.IsEmpty())
        return normalised;
    const fs::path wanted(normalised.str());
    if (Exists(wanted))
        return normalised;

    // Empty for a relative path; FindNoCase then scans the current folder.
    fs::path resolved = wanted.root_path();
    for (const fs::path& part : wanted.relative_path())
    {
        const std::string name = part.string();
        // Dot components are kept unmatched, since directory iteration does not list them.
        if (name.empty() || name == "." || name == "..")
        {
            resolved /= part;
            continue;
        }
        fs::path next = resolved / part;
        if (!Exists(next))
        {
            next = FindNoCase(resolved, name);
            if (next.empty())
                return normalised;
        }
        resolved = next;
    }
    return CString(resolved.string());
}

bool ReadTextureFile(const CString& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const CString resolved = ResolveFilePathNoCase(path);
    return !resolved.IsEmpty() &&
           Platform::ReadRegularFile(resolved.GetString(), Gfx::kMaxImageFileSize, bytes);
}

} // namespace Flarion
