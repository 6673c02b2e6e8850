/*
 * Binds a Quaternion to the shared PropertyT code under its type id; Reset does nothing without a
 * value pointer.
 */
#include "keyframes/property_quaternion.h"

namespace PLib
{

PropertyQuaternion::PropertyQuaternion(const CString& name, Quaternion* value, unsigned flags)
    : PropertyT<Quaternion>(name, value, flags, PropertyTypeIds::Quaternion, "Quaternion")
{
}

void PropertyQuaternion::Reset()
{
    if (Quaternion* value = GetValuePtr())
        *value = Quaternion{0, 0, 1, 0};
}

} // namespace PLib
