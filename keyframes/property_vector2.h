#pragma once

#include "foundation/math/vector.h"
#include "foundation/properties/property_t.h"
#include "platform/export.h"

namespace PLib
{

// A 2D vector ("Vector2"), streamed as x and y. With normalise set the
// editors keep it at unit length and validation refuses a longer vector
// (shorter ones pass) or one with a component that is not finite. The labels
// name the components in the editors.
class FLARX_API PropertyVector2 : public PropertyT<Vector2>
{
public:
    PropertyVector2(const CString& name, Vector2* value, unsigned flags, bool normalise);

    // (0, 0).
    void Reset() override;
    bool ValidateChange(const void* current, const void* proposed,
                        PropertyError* error) const override;

    bool GetNormalise() const { return normalise_; }
    void SetNormalise(bool normalise) { normalise_ = normalise; }
    const CString& GetXLabel() const { return xLabel_; }
    void SetXLabel(const CString& label) { xLabel_ = label; }
    const CString& GetYLabel() const { return yLabel_; }
    void SetYLabel(const CString& label) { yLabel_ = label; }

private:
    bool normalise_;
    CString xLabel_ = "X";
    CString yLabel_ = "Y";
};

} // namespace PLib
