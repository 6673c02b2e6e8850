/*
 * Stores a 32-bit number and translates between it and a table of names, searched in table order.
 */
#include "foundation/properties/property_enum_base.h"

namespace PLib
{

// A negative count or a missing array gives a count of 0, so the lookups never touch a null table.
PropertyEnumBase::PropertyEnumBase(const CString& name, uint32_t* value, uint32_t flags,
                                   PropertyTypeId typeId, const CString& typeName, int entryCount,
                                   const char* const* entryNames, const uint32_t* entryValues)
    : PropertyT<uint32_t>(name, value, flags, typeId, typeName),
      entryCount_(entryCount > 0 && entryNames && entryValues ? entryCount : 0),
      entryNames_(entryNames),
      entryValues_(entryValues)
{
}

void PropertyEnumBase::Reset()
{
    if (uint32_t* value = GetValuePtr())
        *value = 0;
}

const char* PropertyEnumBase::GetEntryName(int index) const
{
    return index >= 0 && index < entryCount_ ? entryNames_[index] : nullptr;
}

uint32_t PropertyEnumBase::GetEntryValue(int index) const
{
    return index >= 0 && index < entryCount_ ? entryValues_[index] : 0u;
}

// With the values {1, 2, 2}, looking for 2 gives index 1; the later duplicate is not reached.
int PropertyEnumBase::FindEntry(uint32_t value) const
{
    for (int i = 0; i < entryCount_; ++i)
        if (entryValues_[i] == value)
            return i;
    return -1;
}

} // namespace PLib
