/*
 * Formats printf-style text into a std::string under the C locale, trying a stack buffer first and
 * formatting again only when the result does not fit.
 */
#include "platform/format.h"

#include <cstdio>

#include "platform/c_locale.h"

namespace Platform
{

std::string FormatV(const char* format, va_list args)
{
    ScopedCLocale cLocale;
    char small[256];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass works on a copy.
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));

    std::string out(static_cast<size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

} // namespace Platform
