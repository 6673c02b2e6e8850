#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

// Switches the whole process to a locale whose decimal separator is a comma
// for the lifetime of the object, then back to the locale it had. The build
// provides one (see tests/support/test_locale.h), so Active() is false only
// on a broken set-up, which tests report as a failure.
class CommaLocale
{
public:
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr))
    {
        const char* wanted = std::getenv("FLARIONS_TEST_LOCALE");
        for (const char* name : {wanted, "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        {
            if (!name || !std::setlocale(LC_ALL, name))
                continue;
            const std::lconv* lc = std::localeconv();
            if (lc && lc->decimal_point && lc->decimal_point[0] == ',')
            {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_ALL, previous_.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};
