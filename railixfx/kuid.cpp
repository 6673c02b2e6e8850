#include "railixfx/kuid.h"

#include <optional>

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

// The parts between colons, one at a time. The first calls give each part
// in turn; once the last part has been given, or when the rest is empty,
// there is none.
class KUIDParts
{
public:
    explicit KUIDParts(std::string_view text) : rest_(text) {}

    std::optional<int> Next()
    {
        if (!rest_)
            return std::nullopt;
        const std::string_view text = *rest_;
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos)
        {
            rest_ = text.substr(colon + 1);
            return Platform::ParseInt(text.substr(0, colon));
        }
        rest_.reset();
        if (text.empty())
            return std::nullopt;
        return Platform::ParseInt(text);
    }

private:
    std::optional<std::string_view> rest_;
};

} // namespace

CString FormatKUID(const KUID& kuid)
{
    return CString::Formatted("%d:%d:%d", kuid.userId, kuid.contentId, kuid.revision);
}

bool ParseConfigKUID(std::string_view text, KUID& out)
{
    text = TrimBlanks(text);
    if (!StartsWithNoCase(text, kPrefix) || text.size() <= kPrefix.size() || text.back() != '>')
        return false;
    KUIDParts parts(text.substr(kPrefix.size(), text.size() - kPrefix.size() - 1));
    const std::optional<int> user = parts.Next();
    const std::optional<int> content = parts.Next();
    if (!user || !content)
        return false;
    const std::optional<int> revision = parts.Next();
    out = KUID{*user, *content, revision.value_or(0)};
    return true;
}
