#include "keyframes/property_vector2.h"

#include <cmath>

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
    if (!proposed)
        return false;
    if (!normalise_)
        return true;
    const Vector2& v = *static_cast<const Vector2*>(proposed);
    // A NaN would pass the length test, since no comparison with it holds.
    const bool finite = std::isfinite(v.x) && std::isfinite(v.y);
    if (finite && !(v.x * v.x + v.y * v.y - 1.0f > NormalisedTolerance))
        return true;
    if (error)
        error->RecordFor(*this, "Value '(%f, %f)' not normalised.", static_cast<double>(v.x),
                         static_cast<double>(v.y));
    return false;
}

} // namespace PLib
