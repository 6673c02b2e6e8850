/*
 * Supplies the type id and type name that mark a value as one table entry; PropertyEnumBase does
 * the rest.
 */
#include "foundation/properties/property_enum.h"

namespace PLib
{

PropertyEnum::PropertyEnum(const CString& name, uint32_t* value, uint32_t flags, int entryCount,
                           const char* const* entryNames, const uint32_t* entryValues)
    : PropertyEnumBase(name, value, flags, PropertyTypeIds::Enum, "Enum", entryCount, entryNames,
                       entryValues)
{
}

} // namespace PLib
