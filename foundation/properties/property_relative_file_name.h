#pragma once

#include "foundation/properties/property_t.h"
#include "foundation/properties/relative_file_name.h"

namespace PLib
{

// A file kept both absolute and relative to the document (a texture, say).
// Equal when the absolute paths are equal (case-sensitive). In the stream:
// the absolute path, then the relative path, as counted strings; the base
// directory belongs to the document that is reading and is not stored.
class FOUNDATION_API PropertyRelativeFileName : public PropertyT<RelativeFileName>
{
public:
    PropertyRelativeFileName(const CString& name, RelativeFileName* value, uint32_t flags,
                             const CString& filter = CString());

    bool IsEqual(const Property* other) const override;
    // Length of the absolute path + length of the relative path + 8.
    unsigned GetDataSize() const override;
    // Empties all three paths.
    void Reset() override;
    bool WriteData(ByteWriter& out, PropertyError& error) const override;
    // Stores both paths as they are, recomputing neither, and sends no
    // notification; the base directory stays as it was.
    bool ReadData(ByteReader& in, PropertyError& error) override;

    const CString& GetFilter() const { return filter_; }
    void SetFilter(const CString& filter) { filter_ = filter; }

private:
    CString filter_;
};

} // namespace PLib
