#pragma once

#include "foundation/math/colour.h"
#include "foundation/properties/property_t.h"
#include "platform/export.h"

namespace PLib
{

// A 32-bit colour ("Colour4"), streamed as its four bytes blue, green, red,
// alpha. Equal when the 0xAARRGGBB values are.
class FLARX_API PropertyColour4 : public PropertyT<Colour>
{
public:
    PropertyColour4(const CString& name, Colour* value, unsigned flags);

    // Opaque white.
    void Reset() override;
};

} // namespace PLib
