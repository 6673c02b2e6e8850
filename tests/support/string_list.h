#pragma once

#include <string>
#include <vector>

#include "platform/cstring.h"

namespace TestSupport
{

// A string list as standard strings, for comparing and printing in tests.
inline std::vector<std::string> Strings(const CStringList& list)
{
    std::vector<std::string> out;
    for (const CString& s : list)
        out.push_back(s.str());
    return out;
}

} // namespace TestSupport
