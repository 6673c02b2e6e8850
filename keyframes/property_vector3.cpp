/*
 * Binds a Vector3 to the shared PropertyT code and checks proposed values against unit length
 * while normalise_ is set.
 */
#include "keyframes/property_vector3.h"

#include "keyframes/vector_validation.h"

namespace PLib
{

PropertyVector3::PropertyVector3(const CString& name, Vector3* value, unsigned flags,
                                 bool normalise)
    : PropertyT<Vector3>(name, value, flags, PropertyTypeIds::Vector3, "Vector3"),
      normalise_(normalise)
{
}

void PropertyVector3::Reset()
{
    if (Vector3* value = GetValuePtr())
        *value = Vector3{0, 0, 0};
}

bool PropertyVector3::ValidateChange(const void*, const void* proposed, PropertyError* error) const
{
    // Comes before the normalise_ test, so null is refused in both modes.
    if (!proposed)
        return false;
    if (!normalise_)
        return true;
    const Vector3& v = *static_cast<const Vector3*>(proposed);
    if (IsWithinUnitLength(LengthSquared(v)))
        return true;
    // Without an error object the refusal shows in the return value alone.
    if (error)
        error->RecordFor(*this, "Value '(%f, %f, %f)' not normalised.", static_cast<double>(v.x),
                         static_cast<double>(v.y), static_cast<double>(v.z));
    return false;
}

} // namespace PLib
