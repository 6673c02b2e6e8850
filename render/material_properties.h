#pragma once

#include <cstdint>

#include "foundation/properties/property.h"
#include "foundation/properties/property_owner.h"
#include "foundation/properties/relative_file_name.h"
#include "platform/cstring.h"

namespace Flarion
{

// Creates a material's properties in order, each with its tool tip and
// description, in the group last named.
class MaterialProperties
{
public:
    explicit MaterialProperties(PLib::PropertyOwner& owner) : owner_(owner) {}

    void Group(const char* name) { group_ = name; }
    // Adds `property` (taking it) and returns it.
    PLib::Property* Add(PLib::Property* property, const char* toolTip, const char* description);
    PLib::Property* Bool(const char* name, bool* value, const char* toolTip,
                         const char* description, const char* trueText = "true",
                         const char* falseText = "false");
    PLib::Property* Enum(const char* name, uint32_t* value, int count, const char* const* names,
                         const uint32_t* values, const char* toolTip, const char* description);
    PLib::Property* FileName(const char* name, PLib::RelativeFileName* value, const char* filter,
                             const char* toolTip, const char* description);

private:
    PLib::PropertyOwner& owner_;
    CString group_;
};

} // namespace Flarion
