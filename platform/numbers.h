#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

// Number text for documents and configuration files, always in the C numeric
// locale, whatever the user's locale is.
namespace Platform
{

// As printf "%f" and "%d" in the C locale.
PLATFORM_API std::string FormatFloat(double value);
PLATFORM_API std::string FormatInt(long long value);

// As atof: leading white space, then the longest prefix that reads as a
// number (decimal or hex, "inf", "nan"); 0 when there is none. Never reads
// past the end of `text`.
PLATFORM_API double ParseDouble(std::string_view text);

// As atoi, except that values beyond the int range saturate to INT_MIN or
// INT_MAX instead of being undefined.
PLATFORM_API int ParseInt(std::string_view text);

// Stricter forms: true only when a number was read; `used` receives how many
// characters it took (white space included).
PLATFORM_API bool TryParseDouble(std::string_view text, double& value, size_t* used = nullptr);
PLATFORM_API bool TryParseInt(std::string_view text, int& value, size_t* used = nullptr);

} // namespace Platform
