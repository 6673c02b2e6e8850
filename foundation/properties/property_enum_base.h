#pragma once

#include <cstdint>

#include "foundation/properties/property_t.h"

namespace PLib
{

// An unsigned 32-bit value described by a table of named entries. The table
// is not copied: the names and values must outlive the property (they are
// static tables in the owner's code). The value is never checked against
// the table.
class FOUNDATION_API PropertyEnumBase : public PropertyT<uint32_t>
{
public:
    void Reset() override;

    int GetEntryCount() const { return entryCount_; }
    const char* const* GetEntryNames() const { return entryNames_; }
    const uint32_t* GetEntryValues() const { return entryValues_; }
    // Null (or 0) for an index outside the table.
    const char* GetEntryName(int index) const;
    uint32_t GetEntryValue(int index) const;
    // The index of the first entry with that value, or -1.
    int FindEntry(uint32_t value) const;

protected:
    PropertyEnumBase(const CString& name, uint32_t* value, uint32_t flags, PropertyTypeId typeId,
                     const CString& typeName, int entryCount, const char* const* entryNames,
                     const uint32_t* entryValues);

private:
    int entryCount_;
    const char* const* entryNames_;
    const uint32_t* entryValues_;
};

} // namespace PLib
