/*
 * Holds a float in the owner and checks proposed values against an optional range. The range takes
 * part only in ValidateChange; Reset stores 0 whatever the limits are.
 */
#include "foundation/properties/property_float.h"

namespace PLib
{

PropertyFloat::PropertyFloat(const CString& name, float* value, uint32_t flags, float minimum,
                             float maximum)
    : PropertyT<float>(name, value, flags, PropertyTypeIds::Float),
      minimum_(minimum),
      maximum_(maximum)
{
}

void PropertyFloat::Reset()
{
    if (float* value = GetValuePtr())
        *value = 0.0f;
}

// The current value is not checked against the new limits.
void PropertyFloat::SetRange(float minimum, float maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

bool PropertyFloat::ValidateChange(const void*, const void* proposed, PropertyError* error) const
{
    if (!proposed)
        return false;
    if (!HasRange())
        return true;
    const float value = *static_cast<const float*>(proposed);
    // A NaN fails both comparisons, so it is refused while a range is set.
    if (minimum_ <= value && value <= maximum_)
        return true;
    // The text says "(...]" but both ends are accepted.
    if (error)
        error->RecordFor(*this, "Value '%f' out of range (%f, %f].", static_cast<double>(value),
                         static_cast<double>(minimum_), static_cast<double>(maximum_));
    return false;
}

} // namespace PLib
