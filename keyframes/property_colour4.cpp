/*
 * Binds a colour value to its property type; resetting sets every channel to full, or does nothing
 * without a value.
 */
#include "keyframes/property_colour4.h"

namespace PLib
{

PropertyColour4::PropertyColour4(const CString& name, Colour* value, unsigned flags)
    : PropertyT<Colour>(name, value, flags, PropertyTypeIds::Colour4, "Colour4")
{
}

void PropertyColour4::Reset()
{
    if (Colour* value = GetValuePtr())
        *value = Colour(0xFFFFFFFFu);
}

} // namespace PLib
