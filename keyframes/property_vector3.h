#pragma once

#include "foundation/math/vector.h"
#include "foundation/properties/property_t.h"
#include "platform/export.h"

namespace PLib
{

// A 3D vector ("Vector3"), streamed as x, y and z: offsets, directions,
// wind. With normalise set the editors keep it at unit length and
// validation refuses a longer vector (shorter ones pass) or one with a
// component that is not finite. The labels name the components in the
// editors.
class FLARX_API PropertyVector3 : public PropertyT<Vector3>
{
public:
    PropertyVector3(const CString& name, Vector3* value, unsigned flags, bool normalise);

    // (0, 0, 0).
    void Reset() override;
    bool ValidateChange(const void* current, const void* proposed,
                        PropertyError* error) const override;

    bool GetNormalise() const { return normalise_; }
    void SetNormalise(bool normalise) { normalise_ = normalise; }
    const CString& GetXLabel() const { return xLabel_; }
    void SetXLabel(const CString& label) { xLabel_ = label; }
    const CString& GetYLabel() const { return yLabel_; }
    void SetYLabel(const CString& label) { yLabel_ = label; }
    const CString& GetZLabel() const { return zLabel_; }
    void SetZLabel(const CString& label) { zLabel_ = label; }

private:
    bool normalise_;
    CString xLabel_ = "X";
    CString yLabel_ = "Y";
    CString zLabel_ = "Z";
};

} // namespace PLib
