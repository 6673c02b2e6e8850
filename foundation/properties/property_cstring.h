#pragma once

#include "foundation/properties/property_t.h"

namespace PLib
{

// A text. In the stream it is a counted string: a 32-bit length, then the
// bytes. Equality is case-sensitive.
class FOUNDATION_API PropertyCString : public PropertyT<CString>
{
public:
    PropertyCString(const CString& name, CString* value, uint32_t flags);

    // Text length + 4.
    unsigned GetDataSize() const override;
    void Reset() override;
    bool WriteData(ByteWriter& out, PropertyError& error) const override;
    bool ReadData(ByteReader& in, PropertyError& error) override;

protected:
    // For text types of their own (file names).
    PropertyCString(const CString& name, CString* value, uint32_t flags, PropertyTypeId typeId,
                    const CString& typeName);
};

} // namespace PLib
