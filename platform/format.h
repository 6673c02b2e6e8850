#pragma once

#include <cstdarg>
#include <string>

#include "platform/export.h"

// printf-style formatting into a string of any length. The format is always
// a literal checked by the compiler; text that comes from data goes in as an
// argument ("%s"), never as the format.
//
// Numbers are formatted in the C numeric locale whatever the user's locale
// is, so "%f" always writes a dot: documents and messages read the same on
// every machine.

namespace Platform
{

PLATFORM_API std::string FormatV(const char* format, va_list args)
    __attribute__((format(printf, 1, 0)));

PLATFORM_API std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Platform
