#pragma once

#include <cstdint>

#include "foundation/properties/property_t.h"

namespace PLib
{

// A signed 32-bit integer, optionally limited to [minimum, maximum] (both
// ends included). With maximum <= minimum there is no limit.
class FOUNDATION_API PropertyInt : public PropertyT<int32_t>
{
public:
    PropertyInt(const CString& name, int32_t* value, uint32_t flags, int32_t minimum = 0,
                int32_t maximum = 0);

    void Reset() override;
    bool ValidateChange(const void* current, const void* proposed,
                        PropertyError* error) const override;

    int32_t GetMinimum() const { return minimum_; }
    int32_t GetMaximum() const { return maximum_; }
    void SetRange(int32_t minimum, int32_t maximum);
    bool HasRange() const { return maximum_ > minimum_; }

private:
    int32_t minimum_;
    int32_t maximum_;
};

} // namespace PLib
