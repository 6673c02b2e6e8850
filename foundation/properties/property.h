#pragma once

#include <cstdint>

#include "foundation/properties/byte_stream.h"
#include "foundation/properties/property_error.h"
#include "foundation/properties/property_type_id.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class PropertyGroup;
class PropertyOwner;

// Bit 0 of a property's flags hides it from the property display; the other
// bits are the owner's to use.
inline constexpr uint32_t PropertyFlagHidden = 1u;

// One named, typed, observable value of a property owner. The value lives in
// the owning object; the property reads and writes it through its data
// pointer. Properties are created on the heap by their owner and owned by the
// group they are added to.
//
// Adding a property type:
// - derive from PropertyT<T> (property_t.h) when the value is a T held by
//   value in the owner, or from Property for anything else;
// - give it a type id (property_type_id.h) and a type name: the property
//   display finds its editor, and the document its text encoding, by them;
// - implement the value operations below. WriteData and ReadData define the
//   value's bytes in the stream; the defaults here copy GetDataSize raw
//   bytes, which suits plain little-endian values only.
class FOUNDATION_API Property
{
public:
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    virtual ~Property();

    // Whether `other` holds an equal value: false for null or another type id.
    virtual bool IsEqual(const Property* other) const = 0;
    // Bytes WriteData writes for the current value.
    virtual unsigned GetDataSize() const = 0;
    // Sets the value to the type's default, without notifications.
    virtual void Reset() = 0;
    // The name as a counted string.
    virtual bool WriteName(ByteWriter& out, PropertyError& error) const;
    // The value's bytes; the default copies GetDataSize raw bytes.
    virtual bool WriteData(ByteWriter& out, PropertyError& error) const;
    // Reads the value's bytes and sends the owner's changed notification,
    // with no validation. The default copies GetDataSize raw bytes.
    virtual bool ReadData(ByteReader& in, PropertyError& error);
    // Stores `newValue` (a value of the type's value type); false when it
    // cannot.
    virtual bool SetData(const void* newValue, PropertyError* error) = 0;
    // The type's own check of a proposed value; accepts everything here.
    virtual bool ValidateChange(const void* current, const void* proposed,
                                PropertyError* error) const;
    // Tells the owner and its observers that the flags changed.
    virtual void NotifyFlagsChange(uint32_t oldFlags);

    // The change pipeline: this property's validation, the owner's, the
    // observers'; then begin-change, SetData, and changed or cancel-change.
    // With no error record a local one is used. A refused change leaves the
    // value as it was.
    bool SetValue(const void* newValue, PropertyError* error);

    const CString& GetName() const { return name_; }
    const CString& GetTypeName() const { return typeName_; }
    PropertyTypeId GetTypeId() const { return typeId_; }
    const CString& GetToolTip() const { return toolTip_; }
    const CString& GetDescription() const { return description_; }
    void SetToolTip(const CString& text) { toolTip_ = text; }
    void SetDescription(const CString& text) { description_ = text; }

    void* GetData() { return data_; }
    const void* GetData() const { return data_; }

    uint32_t GetFlags() const { return flags_; }
    bool IsHidden() const { return (flags_ & PropertyFlagHidden) != 0; }
    // Replaces the whole flags word, then notifies with the old flags.
    void SetFlags(uint32_t flags);
    // Clears the bits of `mask`, then notifies with the old flags.
    void ClearFlags(uint32_t mask);

    PropertyGroup* GetGroup() const { return group_; }
    // The owner of the group, or null.
    PropertyOwner* GetOwner() const;

protected:
    Property(const CString& name, PropertyTypeId typeId, const CString& typeName, void* data,
             uint32_t flags);

    // The owner's changed notification (ReadData sends it).
    void SendChange();

private:
    friend class PropertyGroup;

    CString name_;
    CString typeName_;
    CString toolTip_;
    CString description_;
    PropertyTypeId typeId_;
    void* data_;
    uint32_t flags_;
    PropertyGroup* group_ = nullptr;
};

} // namespace PLib
