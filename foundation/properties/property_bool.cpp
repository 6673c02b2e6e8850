#include "foundation/properties/property_bool.h"

namespace PLib
{

PropertyBool::PropertyBool(const CString& name, bool* value, uint32_t flags,
                           const CString& trueText, const CString& falseText)
    : PropertyT<bool>(name, value, flags, PropertyTypeIds::Bool),
      trueText_(trueText),
      falseText_(falseText)
{
}

void PropertyBool::Reset()
{
    if (bool* value = GetValuePtr())
        *value = false;
}

bool PropertyBool::WriteData(ByteWriter& out, PropertyError& error) const
{
    // The byte is spelled out: a bool's own byte is 0x01, not 0xFF.
    const bool* value = GetValuePtr();
    if (value && out.WriteU8(*value ? 0xFF : 0x00))
        return true;
    error.RecordFor(*this, "Failed to write property data for property '%s'.",
                    GetName().GetString());
    return false;
}

bool PropertyBool::ReadData(ByteReader& in, PropertyError& error)
{
    // Never copy the byte into the bool: only 0 and 1 are bools.
    bool* value = GetValuePtr();
    uint8_t byte;
    if (!value || !in.ReadU8(byte))
    {
        error.RecordFor(*this, "Failed to read property data for property '%s'.",
                        GetName().GetString());
        return false;
    }
    *value = byte != 0;
    SendChange();
    return true;
}

} // namespace PLib
