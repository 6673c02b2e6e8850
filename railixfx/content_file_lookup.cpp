/*
 * Finds a content file by trying the exact path first and then walking the relative path one
 * component at a time. An exact name wins at each step, and only a missing one has its folder
 * searched without regard to case.
 */
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/paths.h"
#include "railixfx/content_file.h"

namespace fs = std::filesystem;

namespace
{

// The entry of `folder` whose name equals `name` but for case.
std::optional<fs::path> FindEntryNoCase(const fs::path& folder, const CString& name)
{
    std::optional<fs::path> best;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const fs::path entry = it->path().filename();
        if (CString(entry.string()).CompareNoCase(name) != 0)
            continue;
        // Directory order is unspecified, so the smallest name in byte order is taken to keep the
        // choice stable: "CONFIG.TXT" wins over "Config.txt", as 'O' sorts before 'o'.
        if (!best || entry.native() < best->filename().native())
            best = it->path();
    }
    return best;
}

} // namespace

bool FindContentFile(const CString& folder, const CString& relative, CString& found)
{
    CString exact = folder;
    if (Platform::PathAppend(exact, relative) && Platform::PathFileExists(exact))
    {
        found = exact;
        return true;
    }
    fs::path current(Platform::NormaliseSeparators(folder).str());
    const fs::path rest(Platform::NormaliseSeparators(relative).str());
    if (rest.empty() || rest.is_absolute())
        return false;
    for (const fs::path& part : rest)
    {
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
        {
            current = current.lexically_normal().parent_path();
            continue;
        }
        std::error_code error;
        // For "Tex/GLOW.TGA" where only "Tex/glow.tga" exists, "Tex" is taken as it stands and the
        // second step finds "glow.tga".
        fs::path next = current / part;
        if (!fs::exists(next, error))
        {
            const std::optional<fs::path> match = FindEntryNoCase(current, CString(part.string()));
            if (!match)
                return false;
            next = *match;
        }
        current = next;
    }
    const CString path(current.lexically_normal().generic_string());
    // The walk only asks that each entry exists, so it can end at a folder; this admits regular
    // files alone.
    if (!Platform::PathFileExists(path))
        return false;
    found = path;
    return true;
}
