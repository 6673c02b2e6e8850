#pragma once

#include "foundation/properties/property_enum_base.h"

namespace PLib
{

// A combination of the bit values of a table of named entries.
class FOUNDATION_API PropertyBitFlag : public PropertyEnumBase
{
public:
    PropertyBitFlag(const CString& name, uint32_t* value, uint32_t flags, int entryCount,
                    const char* const* entryNames, const uint32_t* entryValues);
};

} // namespace PLib
