/*
 * Reads and formats three-part identifiers. ParseConfigKUID strips blanks and the bracketed
 * prefix, then takes the parts one by one through NextKUIDPart, whose position argument carries
 * the state between calls.
 */
#include "railixfx/kuid.h"

#include <string>

#include "platform/numbers.h"

namespace
{

constexpr std::string_view kPrefix = "<KUID:";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           CString(text.substr(0, prefix.size())).CompareNoCase(prefix) == 0;
}

} // namespace

// Null marks the end: "12:34" gives 12, then 34 with position set to null, and a third call
// returns false. On false, out is untouched.
bool NextKUIDPart(int& out, const char*& position)
{
    if (!position)
        return false;
    const std::string_view text(position);
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos)
    {
        out = Platform::ParseInt(text.substr(0, colon));
        position += colon + 1;
        return true;
    }
    if (text.empty())
        return false;
    out = Platform::ParseInt(text);
    position = nullptr;
    return true;
}

bool NextKUIDPart(int& out, char*& position)
{
    const char* rest = position;
    if (!NextKUIDPart(out, rest))
        return false;
    if (!rest)
    {
        position = nullptr;
        return true;
    }
    // rest points into the caller's own buffer, so its distance from position gives the writable
    // pointer without a cast.
    char* next = position + (rest - position);
    // The part read ends where its colon was.
    next[-1] = '\0';
    position = next;
    return true;
}

CString FormatKUID(const KUID& kuid)
{
    return CString::Formatted("%d:%d:%d", kuid.userId, kuid.contentId, kuid.revision);
}

bool ParseConfigKUID(std::string_view text, KUID& out)
{
    text = TrimBlanks(text);
    if (!StartsWithNoCase(text, kPrefix) || text.size() <= kPrefix.size() || text.back() != '>')
        return false;
    // The parts end where a C string would: at a NUL.
    const std::string inner(text.substr(kPrefix.size(), text.size() - kPrefix.size() - 1));
    const char* position = inner.c_str();
    KUID kuid;
    if (!NextKUIDPart(kuid.userId, position) || !NextKUIDPart(kuid.contentId, position))
        return false;
    // The revision is optional, so the result is ignored: "<KUID:12:34>" keeps the default
    // revision. A fourth part would be ignored.
    NextKUIDPart(kuid.revision, position);
    out = kuid;
    return true;
}
