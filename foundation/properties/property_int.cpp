/*
 * Holds a signed integer in the owner and checks proposed values against an optional range, which
 * Reset and SetRange do not apply to the stored value.
 */
#include "foundation/properties/property_int.h"

namespace PLib
{

PropertyInt::PropertyInt(const CString& name, int32_t* value, uint32_t flags, int32_t minimum,
                         int32_t maximum)
    : PropertyT<int32_t>(name, value, flags, PropertyTypeIds::Int),
      minimum_(minimum),
      maximum_(maximum)
{
}

void PropertyInt::Reset()
{
    if (int32_t* value = GetValuePtr())
        *value = 0;
}

void PropertyInt::SetRange(int32_t minimum, int32_t maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

bool PropertyInt::ValidateChange(const void*, const void* proposed, PropertyError* error) const
{
    // Refused without a recorded message.
    if (!proposed)
        return false;
    if (!HasRange())
        return true;
    const int32_t value = *static_cast<const int32_t*>(proposed);
    // With the range 0 to 10, both 0 and 10 pass and 11 is refused.
    if (minimum_ <= value && value <= maximum_)
        return true;
    // The text says "(...]" but both ends are accepted.
    if (error)
        error->RecordFor(*this, "Value '%d' out of range (%d, %d].", value, minimum_, maximum_);
    return false;
}

} // namespace PLib
