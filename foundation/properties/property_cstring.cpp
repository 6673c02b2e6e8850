/*
 * Gives a text property its size, reset and stream form, working directly on the owner's string
 * through the value pointer. A missing pointer makes reading and writing fail with an error
 * recorded, while Reset does nothing.
 */
#include "foundation/properties/property_cstring.h"

namespace PLib
{

PropertyCString::PropertyCString(const CString& name, CString* value, uint32_t flags)
    : PropertyT<CString>(name, value, flags, PropertyTypeIds::CString)
{
}

PropertyCString::PropertyCString(const CString& name, CString* value, uint32_t flags,
                                 PropertyTypeId typeId, const CString& typeName)
    : PropertyT<CString>(name, value, flags, typeId, typeName)
{
}

unsigned PropertyCString::GetDataSize() const
{
    const CString* value = GetValuePtr();
    // The 4 is the length field: "abc" takes 3 + 4 = 7 bytes, an empty text 4.
    return (value ? static_cast<unsigned>(value->GetLength()) : 0u) + 4u;
}

void PropertyCString::Reset()
{
    if (CString* value = GetValuePtr())
        value->Empty();
}

bool PropertyCString::WriteData(ByteWriter& out, PropertyError& error) const
{
    const CString* value = GetValuePtr();
    if (value && out.WriteCountedString(*value))
        return true;
    error.RecordFor(*this, "Unable to write property value for property '%s'.",
                    GetName().GetString());
    return false;
}

bool PropertyCString::ReadData(ByteReader& in, PropertyError& error)
{
    CString* value = GetValuePtr();
    if (!value || !in.ReadCountedString(*value))
    {
        error.RecordFor(*this, "Unable to read property value for property '%s'.",
                        GetName().GetString());
        return false;
    }
    // Sent only after a complete read, so a failed one notifies nobody.
    SendChange();
    return true;
}

} // namespace PLib
