#pragma once

#include <type_traits>

#include "foundation/properties/property.h"
#include "foundation/properties/property_type_name.h"

namespace PLib
{

// The typed base of properties whose value is a T held by value in the
// owner. It supplies equality with ==, GetDataSize = sizeof(T), assignment
// for SetData and the raw byte copy of Property for WriteData and ReadData.
// A T that is not trivially copyable has no raw form: its property must
// override GetDataSize, WriteData and ReadData (see PropertyCString).
template <typename T>
class FOUNDATION_API PropertyT : public Property
{
public:
    using ValueType = T;

    // Null when the property was made without a value.
    T* GetValuePtr() { return static_cast<T*>(GetData()); }
    const T* GetValuePtr() const { return static_cast<const T*>(GetData()); }
    // The value; the property must have one.
    const T& GetValue() const { return *GetValuePtr(); }

    // Same type id and equal values.
    bool IsEqual(const Property* other) const override
    {
        if (!other || other->GetTypeId() != GetTypeId())
            return false;
        // The same type id means the same value type behind the pointer.
        const T* mine = GetValuePtr();
        const T* theirs = static_cast<const T*>(other->GetData());
        return mine && theirs && *mine == *theirs;
    }

    unsigned GetDataSize() const override { return sizeof(T); }

    bool WriteData(ByteWriter& out, PropertyError& error) const override
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            return Property::WriteData(out, error);
        }
        else
        {
            error.RecordFor(*this, "Failed to write property data for property '%s'.",
                            GetName().GetString());
            return false;
        }
    }

    bool ReadData(ByteReader& in, PropertyError& error) override
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            return Property::ReadData(in, error);
        }
        else
        {
            error.RecordFor(*this, "Failed to read property data for property '%s'.",
                            GetName().GetString());
            return false;
        }
    }

    bool SetData(const void* newValue, PropertyError*) override
    {
        T* value = GetValuePtr();
        if (!value || !newValue)
            return false;
        *value = *static_cast<const T*>(newValue);
        return true;
    }

protected:
    // `typeName` defaults to the value type's own name (property_type_name.h);
    // types without one pass it explicitly.
    PropertyT(const CString& name, T* value, uint32_t flags, PropertyTypeId typeId,
              const CString& typeName = PropertyTypeName<T>::value)
        : Property(name, typeId, typeName, value, flags)
    {
    }
};

} // namespace PLib
