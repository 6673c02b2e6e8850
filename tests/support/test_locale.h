#pragma once

#include <clocale>
#include <cstdlib>

// The locale test and benchmark programs run in. Like the editor, whose Qt
// start-up does the same, a program takes the locale of its environment;
// with FLARIONS_TEST_LOCALE set (FLARIONS_COMMA_LOCALE_ENV in CMake) it takes
// that one from the build's own locale folder instead, so that a whole run
// proves that what the code writes and reads does not depend on the locale.
namespace TestSupport
{

inline void SetProgramLocale()
{
    const char* wanted = std::getenv("FLARIONS_TEST_LOCALE");
    if (wanted && *wanted)
        setenv("LOCPATH", FLARIONS_TEST_LOCPATH, 0);
    std::setlocale(LC_ALL, wanted && *wanted ? wanted : "");
}

} // namespace TestSupport
