#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/containers/chunk_list.h"
#include "foundation/properties/byte_stream.h"
#include "foundation/properties/observer_list.h"
#include "foundation/properties/property_error.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class Property;
class PropertyGroup;
class PropertyOwnerObserver;
class POSelectionManager;

// Base of every object that publishes settings as properties: effects,
// systems, materials, the grid, the options. An owner has named groups of
// properties, a name (itself the "Name" property of the group "(misc)"), a
// parent and children (not owned), observers (not owned) and the selection
// managers that currently hold it.
//
// Derived owners create their properties in their constructor and override
// the hooks to veto values (ValidateChange) or to react to them (OnChange).
class FOUNDATION_API PropertyOwner
{
public:
    // The group that AddProperty without a group name uses.
    static constexpr const char* MiscGroup = "(misc)";
    static constexpr const char* NamePropertyName = "Name";

    explicit PropertyOwner(const CString& name = CString());
    // Tells the observers (OnShutdown), leaves every selection manager and
    // the parent, lets go of the children, then deletes every group and
    // property. Children are not deleted.
    virtual ~PropertyOwner();

    PropertyOwner(const PropertyOwner&) = delete;
    PropertyOwner& operator=(const PropertyOwner&) = delete;

    // Adds the property to the group of that name (created when absent) and
    // tells the observers. A property that is null or already in a group is
    // refused (false) and stays the caller's.
    virtual bool AddProperty(Property* property, const CString& group);
    // The same, in the group "(misc)".
    virtual bool AddProperty(Property* property);
    // Takes the property out of the named group, or without a name out of
    // the first group holding it, without deleting it; a group left empty is
    // deleted. False when no such group holds the property.
    virtual bool RemoveProperty(Property* property, const CString* group = nullptr);
    // The group of that name, created at the end of the groups when absent.
    virtual PropertyGroup* GetGroup(const CString& name);
    // Sets every property (but "Name" unless includeName) to the value of the
    // same-named property of `source` when that has the same type id, through
    // SetValue.
    virtual void CopyValues(const PropertyOwner& source, bool includeName);
    // Hook: a property's flags changed.
    virtual void OnFlagsChange(const Property& property, uint32_t oldFlags);
    // Writes the owner record: name, groups with their properties, and with
    // `withChildren` every child's record after it.
    virtual bool WriteData(ByteWriter& out, PropertyError& error, bool withChildren) const;
    // Reads an owner record (never the children's) into the existing groups
    // and properties. A failure stops at once; what was read stays.
    virtual bool ReadData(ByteReader& in, PropertyError& error, bool nameAlreadyRead);
    // Hook: may veto a proposed value (recording why in `error`).
    virtual bool ValidateChange(const Property& property, const void* current, const void* proposed,
                                PropertyError& error);
    // Hooks of the change pipeline, called before the observers are.
    virtual void OnBeginChange(const Property& property, const void* proposed);
    virtual void OnChange(const Property& property);
    virtual void OnCancelChange(const Property& property);

    const CString& GetName() const { return name_; }
    Property* GetNameProperty() const { return nameProperty_; }
    PropertyOwner* GetParent() const { return parent_; }
    const ChunkList<PropertyOwner*, 10>& GetChildren() const { return children_; }
    const ChunkList<PropertyGroup*, 10>& GetGroups() const { return groups_; }

    PropertyGroup* FindGroup(std::string_view name) const;
    // The first property of that name over the groups in order.
    Property* FindProperty(std::string_view name) const;
    // The property of that name in the named group.
    Property* FindProperty(std::string_view name, std::string_view group) const;
    PropertyOwner* FindChild(std::string_view name) const;

    // Appends unless null or already present.
    bool AddObserver(PropertyOwnerObserver* observer);
    bool RemoveObserver(PropertyOwnerObserver* observer);
    bool HasObserver(const PropertyOwnerObserver* observer) const;
    // The observer on this owner and, recursively, on every child.
    void AddTreeObserver(PropertyOwnerObserver* observer);
    void RemoveTreeObserver(PropertyOwnerObserver* observer);

    // Makes `child` a child of this owner, taking it from its old parent
    // first; the selection managers holding this owner take it (with its
    // children) too. False for null, for this owner or one of its ancestors
    // (a tree has no cycles); true with no change when it already is a
    // child.
    bool AddChild(PropertyOwner* child);
    // False unless `child` is a child of this owner. The selection managers
    // holding this owner let go of it.
    bool RemoveChild(PropertyOwner* child);

    // Find the property in any group; false when absent.
    bool SetPropertyFlags(std::string_view propertyName, uint32_t flags);
    bool ClearPropertyFlags(std::string_view propertyName, uint32_t mask);

    // The notifications of the change pipeline: the hook of this owner, then
    // every observer, newest first. Editors that change a value piecewise
    // (a drag) send begin-change and then changed or cancel-change
    // themselves; undo sends changed after restoring a value.
    bool SendValidateChange(const Property& property, const void* current, const void* proposed,
                            PropertyError& error);
    void SendBeginChange(const Property& property, const void* proposed);
    // OnNameChange instead of OnChange for the "Name" property.
    void SendChange(const Property& property);
    void SendCancelChange(const Property& property);
    void SendFlagsChange(const Property& property, uint32_t oldFlags);

private:
    friend class POSelectionManager;

    bool IsSelfOrAncestor(const PropertyOwner* owner) const;

    CString name_;
    ChunkList<PropertyGroup*, 10> groups_;
    PropertyOwner* parent_ = nullptr;
    ChunkList<PropertyOwner*, 10> children_;
    ObserverList<POSelectionManager> selectionManagers_;
    ObserverList<PropertyOwnerObserver> observers_;
    Property* nameProperty_ = nullptr;
};

} // namespace PLib
