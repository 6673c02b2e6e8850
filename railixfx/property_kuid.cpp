/*
 * Binds a KUID to the generic property template and lets Reset skip a null value pointer.
 */
#include "railixfx/property_kuid.h"

PropertyKUID::PropertyKUID(const CString& name, KUID* value, uint32_t flags)
    : PropertyT<KUID>(name, value, flags, kTypeId, kTypeName)
{
}

void PropertyKUID::Reset()
{
    if (KUID* value = GetValuePtr())
        *value = KUID{};
}
