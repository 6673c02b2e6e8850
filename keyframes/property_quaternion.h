#pragma once

#include "foundation/math/quaternion.h"
#include "foundation/properties/property_t.h"
#include "platform/export.h"

namespace PLib
{

// A rotation ("Quaternion"), streamed as x, y, z, w. Values are stored as
// given, without renormalising.
class FLARX_API PropertyQuaternion : public PropertyT<Quaternion>
{
public:
    PropertyQuaternion(const CString& name, Quaternion* value, unsigned flags);

    // (0, 0, 1, 0) as x, y, z, w, which is not the identity.
    void Reset() override;
};

} // namespace PLib
