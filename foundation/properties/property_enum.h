#pragma once

#include "foundation/properties/property_enum_base.h"

namespace PLib
{

// One of the values of a table of named entries.
class FOUNDATION_API PropertyEnum : public PropertyEnumBase
{
public:
    PropertyEnum(const CString& name, uint32_t* value, uint32_t flags, int entryCount,
                 const char* const* entryNames, const uint32_t* entryValues);
};

} // namespace PLib
