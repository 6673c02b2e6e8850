#include "platform/c_locale.h"

#include <cstdlib>

namespace Platform
{

locale_t CLocale()
{
    static const locale_t c = []
    {
        locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (l == static_cast<locale_t>(nullptr))
            std::abort(); // "C" always exists; without it nothing can be written
        return l;
    }();
    return c;
}

} // namespace Platform
