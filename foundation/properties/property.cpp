/*
 * Carries a property's value changes and their notifications. SetValue is the full route: the
 * property validates, then the owner, then the change is announced, stored and finally confirmed
 * or cancelled. The owner is found through the group, so a property outside a group, or in a group
 * without an owner, changes silently.
 */
#include "foundation/properties/property.h"

#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

Property::Property(const CString& name, PropertyTypeId typeId, const CString& typeName, void* data,
                   uint32_t flags)
    : name_(name), typeName_(typeName), typeId_(typeId), data_(data), flags_(flags)
{
}

Property::~Property()
{
    // Groups clear the pointer before deleting their properties; a property
    // deleted by anyone else must not stay in the group's list.
    if (group_)
        group_->RemoveProperty(this);
}

PropertyOwner* Property::GetOwner() const
{
    return group_ ? group_->GetOwner() : nullptr;
}

bool Property::WriteName(ByteWriter& out, PropertyError& error) const
{
    if (out.WriteCountedString(name_))
        return true;
    error.RecordFor(*this, "Unable to write property name for property '%s'.", name_.GetString());
    return false;
}

bool Property::WriteData(ByteWriter& out, PropertyError& error) const
{
    const unsigned size = GetDataSize();
    // No storage or a size of 0 counts as failure, although WriteBytes itself would accept an
    // empty write.
    if (data_ && size != 0 && out.WriteBytes(data_, size))
        return true;
    error.RecordFor(*this, "Failed to write property data for property '%s'.", name_.GetString());
    return false;
}

bool Property::ReadData(ByteReader& in, PropertyError& error)
{
    // The bytes go straight into data_ without validation or a begin notification; owners hear
    // only the final change. A failed read leaves the value alone and sends nothing.
    const unsigned size = GetDataSize();
    if (!data_ || size == 0 || !in.ReadBytes(data_, size))
    {
        error.RecordFor(*this, "Failed to read property data for property '%s'.",
                        name_.GetString());
        return false;
    }
    SendChange();
    return true;
}

bool Property::ValidateChange(const void*, const void*, PropertyError*) const
{
    return true;
}

void Property::NotifyFlagsChange(uint32_t oldFlags)
{
    if (PropertyOwner* owner = GetOwner())
        owner->SendFlagsChange(*this, oldFlags);
}

void Property::SetFlags(uint32_t flags)
{
    const uint32_t old = flags_;
    // Stored before notifying, so listeners read the new flags from the property and get the old
    // ones as an argument. The notification goes out even when nothing differs.
    flags_ = flags;
    NotifyFlagsChange(old);
}

void Property::ClearFlags(uint32_t mask)
{
    const uint32_t old = flags_;
    // Only the bits in the mask are dropped: flags 7 with mask 5 leave 2.
    flags_ &= ~mask;
    NotifyFlagsChange(old);
}

void Property::SendChange()
{
    if (PropertyOwner* owner = GetOwner())
        owner->SendChange(*this);
}

bool Property::SetValue(const void* newValue, PropertyError* error)
{
    // Stands in when the caller passes no record, so the steps below can always write to one.
    PropertyError local;
    PropertyError& err = error ? *error : local;
    // The record describes this change only: a failure left over from an
    // earlier use must not veto it.
    err.Clear();

    if (!newValue)
    {
        err.RecordFor(*this, "Property '%s' failed changed validation.", name_.GetString());
        return false;
    }
    if (!ValidateChange(data_, newValue, &err))
        return false;

    // Looked up once, so the begin notification and the change or cancel that answers it go to the
    // same owner.
    PropertyOwner* owner = GetOwner();
    if (owner)
    {
        const bool accepted = owner->SendValidateChange(*this, data_, newValue, err);
        // A veto without a reason gets a general message. The reverse also refuses the change: a
        // recorded failure counts even if the owner returned true.
        if (!accepted && !err.failed)
            err.RecordFor(*this, "Property '%s' failed changed validation.", name_.GetString());
        if (!accepted || err.failed)
            return false;
        // Sent only once all validation has passed, which is why the earlier returns need no
        // cancel. From here on each path ends in SendChange or SendCancelChange.
        owner->SendBeginChange(*this, newValue);
    }

    if (!SetData(newValue, &err))
    {
        if (owner)
            owner->SendCancelChange(*this);
        return false;
    }
    if (owner)
        owner->SendChange(*this);
    return true;
}

} // namespace PLib
