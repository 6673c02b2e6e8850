/*
 * Holds an object's properties in named groups, links owners into a tree, and passes changes on to
 * observers. The constructor adds the owner's own name as a property, so it can be found and
 * changed like the others. The Send methods call the owner's own hook first and then the
 * observers. WriteData and ReadData share one record layout and must be changed together: the
 * owner name, a group count, then for each group its name, a property count and the properties.
 */
#include "foundation/properties/property_owner.h"

#include <limits>

#include "foundation/properties/observers.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_cstring.h"
#include "foundation/properties/property_group.h"

namespace PLib
{

namespace
{

// The largest count a 16-bit field holds, 65535; a count of 65536 would be cast to 0.
constexpr int kMaxCount16 = std::numeric_limits<uint16_t>::max();

} // namespace

PropertyOwner::PropertyOwner(const CString& name) : name_(name)
{
    // The property points straight at name_, so the two cannot drift apart. It goes in through the
    // group, not through AddProperty, so no property-added notification is sent.
    nameProperty_ = new PropertyCString(NamePropertyName, &name_, 0);
    PropertyOwner::GetGroup(MiscGroup)->AddProperty(nameProperty_);
}

PropertyOwner::~PropertyOwner()
{
    // Observers hear of the shutdown while the groups, the children and the parent link are still
    // in place.
    observers_.ForEachNewestFirst([this](PropertyOwnerObserver* o) { o->OnShutdown(this); });
    selectionManagers_.ForEachOldestFirst([this](POSelectionManager* m) { m->RemoveObject(this); });
    if (parent_)
        parent_->RemoveChild(this);
    // Children live on; they must not point at an owner that is gone.
    for (PropertyOwner* child : children_)
        child->parent_ = nullptr;
    children_.Clear();
    for (PropertyGroup* group : groups_)
        delete group;
    groups_.Clear();
}

bool PropertyOwner::AddProperty(Property* property, const CString& group)
{
    // Checked before the group is made, so a refusal leaves no empty group.
    if (!property || property->GetGroup())
        return false;
    PropertyGroup* into = GetGroup(group);
    if (!into || !into->AddProperty(property))
        return false;
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnPropertyAdded(this, property); });
    return true;
}

bool PropertyOwner::AddProperty(Property* property)
{
    return AddProperty(property, MiscGroup);
}

bool PropertyOwner::RemoveProperty(Property* property, const CString* group)
{
    if (!property)
        return false;
    // Without a name, the group holding it - when that is one of ours.
    PropertyGroup* from = group ? FindGroup(*group) : property->GetGroup();
    // The property may be in no group, or in another owner's group; neither is in groups_, so both
    // are refused below.
    if (!group && !groups_.Contains(from))
        from = nullptr;
    // A named group that does not hold the property removes nothing.
    if (!from || !from->RemoveProperty(property))
        return false;
    // An emptied group is deleted, so pointers to it must not be kept across a removal. GetGroup
    // makes a new one at the end of the list.
    if (from->IsEmpty())
    {
        groups_.RemoveValue(from);
        delete from;
    }
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnPropertyRemoved(this, property); });
    return true;
}

PropertyGroup* PropertyOwner::GetGroup(const CString& name)
{
    if (PropertyGroup* group = FindGroup(name))
        return group;
    PropertyGroup* group = new PropertyGroup(name, this);
    groups_.PushBack(group);
    return group;
}

// Matches by property name alone: the group does not matter, and a property the source lacks keeps
// its value.
void PropertyOwner::CopyValues(const PropertyOwner& source, bool includeName)
{
    for (PropertyGroup* group : groups_)
        for (Property* property : group->GetProperties())
        {
            if (!includeName && property->GetName() == NamePropertyName)
                continue;
            const Property* from = source.FindProperty(property->GetName());
            // The ids must match because SetValue takes an untyped pointer. It also runs
            // validation and notifications for each value; a refused one is skipped without a
            // report and the loop goes on.
            if (from && from->GetTypeId() == property->GetTypeId())
                property->SetValue(from->GetData(), nullptr);
        }
}

void PropertyOwner::OnFlagsChange(const Property&, uint32_t)
{
}

bool PropertyOwner::WriteData(ByteWriter& out, PropertyError& error, bool withChildren) const
{
    if (!out.WriteCountedString(name_))
    {
        error.Record("Unable to write property owner name for '%s'.", name_.GetString());
        return false;
    }
    const auto unwritable = [&]
    {
        error.Record("Unable to write data for property owner '%s'.", name_.GetString());
        return false;
    };
    // The counts are 16-bit in the record; more would corrupt it.
    if (groups_.GetCount() > kMaxCount16 ||
        !out.WriteU16(static_cast<uint16_t>(groups_.GetCount())))
        return unwritable();
    for (const PropertyGroup* group : groups_)
    {
        const int count = group->GetPropertyCount();
        if (!out.WriteCountedString(group->GetName()) || count > kMaxCount16 ||
            !out.WriteU16(static_cast<uint16_t>(count)))
            return unwritable();
        // Returns without recording, so that a message from the property itself is not
        // overwritten.
        for (const Property* property : group->GetProperties())
            if (!property->WriteName(out, error) || !property->WriteData(out, error))
                return false;
    }
    // Child records follow the parent's, depth first, with no count before them. ReadData reads a
    // single owner's record, so reading the children is up to its caller.
    if (withChildren)
        for (const PropertyOwner* child : children_)
            if (!child->WriteData(out, error, true))
                return false;
    return true;
}

// Fills the groups and properties the owner already has; nothing is created from the stream.
// Values read before a failure stay, so a false result can leave the owner partly updated.
bool PropertyOwner::ReadData(ByteReader& in, PropertyError& error, bool nameAlreadyRead)
{
    // With nameAlreadyRead the stream must stand at the group count. A name read here goes
    // straight into name_, without a notification.
    if (!nameAlreadyRead && !in.ReadCountedString(name_))
    {
        error.Record("Unable to read property owner name for '%s'.", name_.GetString());
        return false;
    }
    const auto unreadable = [&]
    {
        error.Record("Unable to read data for property owner '%s'.", name_.GetString());
        return false;
    };
    uint16_t groupCount;
    if (!in.ReadU16(groupCount))
        return unreadable();
    CString groupName;
    CString propertyName;
    for (int g = 0; g < groupCount; ++g)
    {
        if (!in.ReadCountedString(groupName))
            return unreadable();
        PropertyGroup* group = FindGroup(groupName);
        // The record holds no data sizes, so the bytes of an unknown group or property cannot be
        // skipped and reading has to stop.
        if (!group)
        {
            error.Record("Error reading property data. Group '%s' is unknown in property owner "
                         "'%s'.",
                         groupName.GetString(), name_.GetString());
            return false;
        }
        uint16_t propertyCount;
        if (!in.ReadU16(propertyCount))
            return unreadable();
        for (int p = 0; p < propertyCount; ++p)
        {
            if (!in.ReadCountedString(propertyName))
                return unreadable();
            Property* property = group->FindProperty(propertyName);
            if (!property)
            {
                error.Record("Error reading property data. Property '%s' not found in group '%s' "
                             "on property owner '%s'.",
                             propertyName.GetString(), groupName.GetString(), name_.GetString());
                return false;
            }
            // Each property must consume exactly the bytes its WriteData wrote, or every later
            // read is out of step.
            if (!property->ReadData(in, error))
                return false;
        }
    }
    return true;
}

bool PropertyOwner::ValidateChange(const Property&, const void*, const void*, PropertyError&)
{
    return true;
}

void PropertyOwner::OnBeginChange(const Property&, const void*)
{
}

void PropertyOwner::OnChange(const Property&)
{
}

void PropertyOwner::OnCancelChange(const Property&)
{
}

PropertyGroup* PropertyOwner::FindGroup(std::string_view name) const
{
    for (PropertyGroup* group : groups_)
        if (group->GetName().view() == name)
            return group;
    return nullptr;
}

Property* PropertyOwner::FindProperty(std::string_view name) const
{
    for (const PropertyGroup* group : groups_)
        if (Property* property = group->FindProperty(name))
            return property;
    return nullptr;
}

Property* PropertyOwner::FindProperty(std::string_view name, std::string_view group) const
{
    const PropertyGroup* in = FindGroup(group);
    return in ? in->FindProperty(name) : nullptr;
}

PropertyOwner* PropertyOwner::FindChild(std::string_view name) const
{
    for (PropertyOwner* child : children_)
        if (child->GetName().view() == name)
            return child;
    return nullptr;
}

bool PropertyOwner::AddObserver(PropertyOwnerObserver* observer)
{
    return observers_.Add(observer);
}

bool PropertyOwner::RemoveObserver(PropertyOwnerObserver* observer)
{
    return observers_.Remove(observer);
}

bool PropertyOwner::HasObserver(const PropertyOwnerObserver* observer) const
{
    return observers_.Contains(observer);
}

// Covers the owners in the tree at this moment. AddChild does not pass the observer on, so a child
// added later needs its own call.
void PropertyOwner::AddTreeObserver(PropertyOwnerObserver* observer)
{
    AddObserver(observer);
    for (PropertyOwner* child : children_)
        child->AddTreeObserver(observer);
}

void PropertyOwner::RemoveTreeObserver(PropertyOwnerObserver* observer)
{
    RemoveObserver(observer);
    for (PropertyOwner* child : children_)
        child->RemoveTreeObserver(observer);
}

bool PropertyOwner::IsSelfOrAncestor(const PropertyOwner* owner) const
{
    // Walks up the parent links to the root. With A the parent of B and B of C, C.AddChild(A)
    // checks C, B, then A, and is refused.
    for (const PropertyOwner* a = this; a; a = a->parent_)
        if (a == owner)
            return true;
    return false;
}

bool PropertyOwner::AddChild(PropertyOwner* child)
{
    // A cycle would make every walk over the tree endless.
    if (!child || IsSelfOrAncestor(child))
        return false;
    if (child->parent_ == this)
        return true;
    // A child has one parent, so a move first leaves the old one, whose managers and observers are
    // told before the new parent's.
    if (child->parent_)
        child->parent_->RemoveChild(child);
    children_.PushBack(child);
    child->parent_ = this;
    selectionManagers_.ForEachOldestFirst([child](POSelectionManager* m)
                                          { m->AddObject(child, true); });
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o) { o->OnChildAdded(this, child); });
    return true;
}

bool PropertyOwner::RemoveChild(PropertyOwner* child)
{
    if (!child || child->parent_ != this)
        return false;
    // Managers drop the child while it is still linked; observers hear afterwards, when its
    // parent_ is already null. The child is not deleted.
    selectionManagers_.ForEachOldestFirst([child](POSelectionManager* m)
                                          { m->RemoveObject(child); });
    children_.RemoveValue(child);
    child->parent_ = nullptr;
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnChildRemoved(this, child); });
    return true;
}

bool PropertyOwner::SetPropertyFlags(std::string_view propertyName, uint32_t flags)
{
    Property* property = FindProperty(propertyName);
    if (!property)
        return false;
    property->SetFlags(flags);
    return true;
}

bool PropertyOwner::ClearPropertyFlags(std::string_view propertyName, uint32_t mask)
{
    Property* property = FindProperty(propertyName);
    if (!property)
        return false;
    property->ClearFlags(mask);
    return true;
}

bool PropertyOwner::SendValidateChange(const Property& property, const void* current,
                                       const void* proposed, PropertyError& error)
{
    if (!ValidateChange(property, current, proposed, error))
        return false;
    return observers_.AllNewestFirst(
        [&](PropertyOwnerObserver* o)
        { return o->ValidateChange(this, property, current, proposed, error); });
}

// Runs before the value is stored, so the property still shows the old value.
void PropertyOwner::SendBeginChange(const Property& property, const void* proposed)
{
    OnBeginChange(property, proposed);
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnBeginChange(this, property, proposed); });
}

void PropertyOwner::SendChange(const Property& property)
{
    OnChange(property);
    // Compared by address, so another property that merely has the same name is reported through
    // OnChange. The owner's own hook above runs in both cases.
    const bool isName = &property == nameProperty_;
    observers_.ForEachNewestFirst(
        [&](PropertyOwnerObserver* o)
        {
            if (isName)
                o->OnNameChange(this);
            else
                o->OnChange(this, property);
        });
}

void PropertyOwner::SendCancelChange(const Property& property)
{
    OnCancelChange(property);
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnCancelChange(this, property); });
}

// The property already holds the new flags; compare them with oldFlags to see what changed. Old 3
// and new 1 differ in bit 1.
void PropertyOwner::SendFlagsChange(const Property& property, uint32_t oldFlags)
{
    OnFlagsChange(property, oldFlags);
    observers_.ForEachNewestFirst([&](PropertyOwnerObserver* o)
                                  { o->OnFlagsChange(this, property, oldFlags); });
}

} // namespace PLib
