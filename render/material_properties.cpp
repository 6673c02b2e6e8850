/*
 * Wraps the creation of property objects so that a material can declare its settings in one call
 * each. The typed helpers construct the matching property around the caller's value pointer, and
 * all of them pass through Add, which sets the texts and registers the property with the owner.
 */
#include "render/material_properties.h"

#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_relative_file_name.h"

namespace Flarion
{

// The property must not be null, as it is used at once. It lands in the group named by the latest
// Group call, so Group has to come before the properties it should hold.
PLib::Property* MaterialProperties::Add(PLib::Property* property, const char* toolTip,
                                        const char* description)
{
    property->SetToolTip(toolTip);
    property->SetDescription(description);
    owner_.AddProperty(property, group_);
    return property;
}

PLib::Property* MaterialProperties::Bool(const char* name, bool* value, const char* toolTip,
                                         const char* description, const char* trueText,
                                         const char* falseText)
{
    return Add(new PLib::PropertyBool(name, value, 0, trueText, falseText), toolTip, description);
}

PLib::Property* MaterialProperties::Enum(const char* name, uint32_t* value, int count,
                                         const char* const* names, const uint32_t* values,
                                         const char* toolTip, const char* description)
{
    return Add(new PLib::PropertyEnum(name, value, 0, count, names, values), toolTip, description);
}

PLib::Property* MaterialProperties::FileName(const char* name, PLib::RelativeFileName* value,
                                             const char* filter, const char* toolTip,
                                             const char* description)
{
    return Add(new PLib::PropertyRelativeFileName(name, value, 0, filter), toolTip, description);
}

} // namespace Flarion
