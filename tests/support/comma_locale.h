#pragma once

#include <clocale>
#include <cstdlib>

// Switches the whole process to a locale whose decimal separator is a comma
// for the lifetime of the object. The build provides one (see
// FLARIONS_COMMA_LOCALE in the test's environment), so Active() is false only
// on a broken set-up, which tests report as a failure.
class CommaLocale
{
public:
    CommaLocale()
    {
        const char* wanted = std::getenv("FLARIONS_COMMA_LOCALE");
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
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    bool active_ = false;
};
