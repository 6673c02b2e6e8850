#pragma once

#include <locale.h>

namespace Platform
{

// The process-wide "C" locale object, for the *_l conversions and uselocale.
locale_t CLocale();

// Makes the C numeric locale current on this thread for its lifetime.
class ScopedCLocale
{
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

} // namespace Platform
