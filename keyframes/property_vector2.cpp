/*
 * Binds a Vector2 to the shared PropertyT code and adds a length check that applies while
 * normalise_ is set.
 */
#include "keyframes/property_vector2.h"

#include "keyframes/vector_validation.h"

namespace PLib
{

PropertyVector2::PropertyVector2(const CString& name, Vector2* value, unsigned flags,
                                 bool normalise)
    : PropertyT<Vector2>(name, value, flags, PropertyTypeIds::Vector2, "Vector2"),
      normalise_(normalise)
{
}

void PropertyVector2::Reset()
{
    if (Vector2* value = GetValuePtr())
        *value = Vector2{0, 0};
}

bool PropertyVector2::ValidateChange(const void*, const void* proposed, PropertyError* error) const
{
    // Null is refused even when normalise_ is off.
    if (!proposed)
        return false;
    if (!normalise_)
        return true;
    const Vector2& v = *static_cast<const Vector2*>(proposed);
    // (1, 1) has squared length 2, far above 1 plus the tolerance, and is refused; the reset value
    // (0, 0) passes.
    if (IsWithinUnitLength(LengthSquared(v)))
        return true;
    if (error)
        error->RecordFor(*this, "Value '(%f, %f)' not normalised.", static_cast<double>(v.x),
                         static_cast<double>(v.y));
    return false;
}

} // namespace PLib
