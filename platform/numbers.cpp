#include "platform/numbers.h"

#include <cerrno>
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

bool TryParseDouble(std::string_view text, double& value, size_t* used)
{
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
    if (v > INT_MAX)
        value = INT_MAX;
    else if (v < INT_MIN)
        value = INT_MIN;
    else
        value = static_cast<int>(v);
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
