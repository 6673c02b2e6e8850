#include "platform/numbers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <stdlib.h>

#include "platform/c_locale.h"
#include "platform/format.h"

namespace Platform
{

std::string FormatFloat(double value)
{
    return Format("%f", value);
}

std::string FormatInt(long long value)
{
    return Format("%lld", value);
}

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Plain decimal text, as documents hold it: an optional minus, then a digit
// or a point. std::from_chars reads such text exactly as strtod does (both
// round correctly) without a terminated copy; everything else (leading
// white space, a plus, hex, "inf", "nan", values beyond the range) takes the
// strtod path.
bool IsPlainNumber(std::string_view text, bool allowPoint)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i >= text.size())
        return false;
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return false;
    return IsDigit(text[i]) ||
           (allowPoint && text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]));
}

int Saturate(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

bool TryParseDouble(std::string_view text, double& value, size_t* used)
{
    if (IsPlainNumber(text, true))
    {
        double v = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error == std::errc())
        {
            value = v;
            if (used)
                *used = static_cast<size_t>(end - text.data());
            return true;
        }
    }
    // strtod needs a terminator; the copy also keeps it inside `text`.
    const std::string copy(text);
    char* end = nullptr;
    const double v = strtod_l(copy.c_str(), &end, CLocale());
    const size_t n = static_cast<size_t>(end - copy.c_str());
    if (used)
        *used = n;
    if (n == 0)
    {
        value = 0.0;
        return false;
    }
    value = v;
    return true;
}

bool TryParseInt(std::string_view text, int& value, size_t* used)
{
    if (IsPlainNumber(text, false))
    {
        long long v = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error == std::errc())
        {
            value = Saturate(v);
            if (used)
                *used = static_cast<size_t>(end - text.data());
            return true;
        }
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long long v = strtoll_l(copy.c_str(), &end, 10, CLocale());
    const size_t n = static_cast<size_t>(end - copy.c_str());
    if (used)
        *used = n;
    if (n == 0)
    {
        value = 0;
        return false;
    }
    value = Saturate(v);
    return true;
}

double ParseDouble(std::string_view text)
{
    double v = 0.0;
    TryParseDouble(text, v);
    return v;
}

int ParseInt(std::string_view text)
{
    int v = 0;
    TryParseInt(text, v);
    return v;
}

} // namespace Platform
