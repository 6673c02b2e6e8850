/*
 * Keeps an ordered list of properties and, through each one's group pointer, ensures that it sits
 * in one group at a time.
 */
#include "foundation/properties/property_group.h"

#include "foundation/properties/property.h"

namespace PLib
{

PropertyGroup::PropertyGroup(const CString& name, PropertyOwner* owner) : name_(name), owner_(owner)
{
}

PropertyGroup::~PropertyGroup()
{
    for (Property* property : properties_)
    {
        // Cleared before the delete, so the property's destructor sees no group.
        property->group_ = nullptr;
        delete property;
    }
    properties_.Clear();
}

bool PropertyGroup::AddProperty(Property* property)
{
    // In two lists a property would be deleted twice.
    if (!property || property->group_)
        return false;
    property->group_ = this;
    properties_.PushBack(property);
    return true;
}

bool PropertyGroup::RemoveProperty(Property* property)
{
    if (!property || property->group_ != this)
        return false;
    // A null pointer lets the property be added to a group again.
    property->group_ = nullptr;
    properties_.RemoveValue(property);
    return true;
}

// AddProperty allows duplicate names; the later one is hidden here.
Property* PropertyGroup::FindProperty(std::string_view name) const
{
    for (Property* property : properties_)
        if (property->GetName().view() == name)
            return property;
    return nullptr;
}

} // namespace PLib
