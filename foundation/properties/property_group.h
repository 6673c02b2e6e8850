#pragma once

#include <string_view>

#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class Property;
class PropertyOwner;

// A named group of properties of one owner, shown together in the property
// display. The group owns its properties, in order of addition.
class FOUNDATION_API PropertyGroup
{
public:
    PropertyGroup(const CString& name, PropertyOwner* owner);
    // Deletes every property, clearing its group pointer first.
    ~PropertyGroup();

    PropertyGroup(const PropertyGroup&) = delete;
    PropertyGroup& operator=(const PropertyGroup&) = delete;

    // Takes the property over and appends it. A property that is null or
    // already in a group (this one included) is refused and stays the
    // caller's.
    bool AddProperty(Property* property);
    // Only a property of this group: gives it back to the caller (not deleted).
    bool RemoveProperty(Property* property);
    // The first property of that name (case-sensitive), or null.
    Property* FindProperty(std::string_view name) const;

    const CString& GetName() const { return name_; }
    PropertyOwner* GetOwner() const { return owner_; }
    const ChunkList<Property*, 10>& GetProperties() const { return properties_; }
    int GetPropertyCount() const { return properties_.GetCount(); }
    bool IsEmpty() const { return properties_.IsEmpty(); }

private:
    CString name_;
    PropertyOwner* owner_;
    ChunkList<Property*, 10> properties_;
};

} // namespace PLib
