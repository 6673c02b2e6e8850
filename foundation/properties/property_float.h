#pragma once

#include "foundation/properties/property_t.h"

namespace PLib
{

// A 32-bit float, optionally limited to [minimum, maximum] (both ends
// included). With maximum <= minimum there is no limit.
class FOUNDATION_API PropertyFloat : public PropertyT<float>
{
public:
    PropertyFloat(const CString& name, float* value, uint32_t flags, float minimum = 0.0f,
                  float maximum = 0.0f);

    void Reset() override;
    bool ValidateChange(const void* current, const void* proposed,
                        PropertyError* error) const override;

    float GetMinimum() const { return minimum_; }
    float GetMaximum() const { return maximum_; }
    void SetRange(float minimum, float maximum);
    bool HasRange() const { return maximum_ > minimum_; }

private:
    float minimum_;
    float maximum_;
};

} // namespace PLib
