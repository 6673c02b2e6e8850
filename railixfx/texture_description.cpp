/*
 * Finds the image files that belong to a texture's config.txt. The folder's own name gives the
 * name of a description file, that file's "Primary" line names an image, and the image is looked
 * for in the same folder. FindTextures follows this chain once for the main image and, on request,
 * once more for the mask.
 */
#include "railixfx/texture_description.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "railixfx/content_file.h"

namespace
{

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrDigit(char c)
{
    return IsLetter(c) || (c >= '0' && c <= '9');
}

constexpr std::string_view kPrimary = "Primary";

enum class LineResult
{
    Skip,
    // Ends the whole search without a name, unlike Skip, which moves on to the next line.
    Stop,
    Name,
};

// One line of a description; `name` is set for a usable "Primary" line.
LineResult ReadLine(std::string_view line, std::string_view& name)
{
    // A NUL ends the text of a line, as it would for any C string.
    line = line.substr(0, line.find('\0'));
    // Cuts everything after the last letter, such as a carriage return or closing quote: `Primary
    // = "smoke.tga"` yields smoke.tga. A line without letters ends the search.
    while (!line.empty() && !IsLetter(line.back()))
        line.remove_suffix(1);
    if (line.empty())
        return LineResult::Stop;
    size_t first = 0;
    // Cannot run past the end, because the line is known to end in a letter.
    while (!IsLetter(line[first]))
        ++first;
    const std::string_view text = line.substr(first);
    // Only the start of the line is compared, ignoring case.
    if (text.size() < kPrimary.size() ||
        CString(text.substr(0, kPrimary.size())).CompareNoCase(kPrimary) != 0)
        return LineResult::Skip;
    const size_t equals = text.find('=', kPrimary.size());
    if (equals == std::string_view::npos)
        return LineResult::Stop;
    size_t start = equals + 1;
    while (start < text.size() && !IsLetterOrDigit(text[start]))
        ++start;
    if (start == text.size())
        return LineResult::Stop;
    name = text.substr(start);
    return LineResult::Name;
}

bool FindDescribedImage(const CString& folder, const CString& descriptionName, CString& image)
{
    CString description;
    return FindContentFile(folder, descriptionName, description) &&
           FindPrimary(folder, description, image);
}

} // namespace

bool FindPrimaryName(std::string_view text, std::string& name)
{
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string_view found;
        switch (ReadLine(line, found))
        {
        case LineResult::Skip:
            continue;
        case LineResult::Stop:
            return false;
        case LineResult::Name:
            name = found;
            return true;
        }
    }
    return false;
}

bool FindPrimary(const CString& folder, const CString& descriptionPath, CString& image)
{
    std::string text;
    std::string name;
    return ReadContentFile(descriptionPath, text) && FindPrimaryName(text, name) &&
           FindContentFile(folder, CString(name), image);
}

bool FindTextures(const CString& configPath, bool& subBlend, CString& texture, CString& second)
{
    CString folder = configPath;
    if (!Platform::PathRemoveFileSpec(folder) || folder.IsEmpty())
        return false;
    // Resolves "." and ".." so that the last part is a real folder name: content/fire/../smoke
    // becomes content/smoke.
    folder = CString(std::filesystem::path(Platform::NormaliseSeparators(folder).str())
                         .lexically_normal()
                         .generic_string());
    // A trailing slash would leave PathFindFileName no folder name to return.
    folder.TrimRight("/");
    const CString name = Platform::PathFindFileName(folder);
    if (name.IsEmpty() || name == "." || name == "..")
        return false;

    CString primary;
    // For content/smoke/config.txt this looks for smoke.texture.txt, and the mask below for
    // smoke_sub.texture.txt.
    if (!FindDescribedImage(folder, name + ".texture.txt", primary))
        return false;
    CString subImage;
    const bool foundSecond =
        subBlend && FindDescribedImage(folder, name + "_sub.texture.txt", subImage);
    // The outputs are written only here, so a failure leaves the caller's values untouched. A
    // missing mask is no failure; it just turns subBlend off.
    texture = primary;
    second = foundSecond ? subImage : CString();
    subBlend = foundSecond;
    return true;
}
