/*
 * Supplies the type id and type name that mark a value as a combination of bits; storage, reset
 * and table lookups come from PropertyEnumBase.
 */
#include "foundation/properties/property_bit_flag.h"

namespace PLib
{

PropertyBitFlag::PropertyBitFlag(const CString& name, uint32_t* value, uint32_t flags,
                                 int entryCount, const char* const* entryNames,
                                 const uint32_t* entryValues)
    : PropertyEnumBase(name, value, flags, PropertyTypeIds::BitFlag, "BitFlag", entryCount,
                       entryNames, entryValues)
{
}

} // namespace PLib
