#pragma once

#include "foundation/properties/property_t.h"
#include "railixfx/kuid.h"

// The property type of game content identifiers ("KUID"). In the stream the
// value is its three numbers, each a little-endian 32-bit integer; every
// value is accepted.
class PropertyKUID : public PLib::PropertyT<KUID>
{
public:
    static constexpr PLib::PropertyTypeId kTypeId = 1010;
    static constexpr const char* kTypeName = "KUID";

    PropertyKUID(const CString& name, KUID* value, uint32_t flags);

    // 0:0:0.
    void Reset() override;
};
