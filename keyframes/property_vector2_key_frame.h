#pragma once

#include "keyframes/property_key_frame.h"

namespace PLib
{

// A track of 2D vectors ("Vector2KeyFrame"), on a value axis from −1 to 1.
// When normalised, the editors keep every key at unit length. The labels
// name the components in the editors.
class FLARX_API PropertyVector2KeyFrame : public PropertyKeyFrame<Vector2>
{
public:
    PropertyVector2KeyFrame(const CString& name, KeyFrame<Vector2>* track, bool normalised,
                            uint32_t flags);

    bool IsNormalised() const { return normalised_; }
    void SetNormalised(bool normalised) { normalised_ = normalised; }

    const CString& GetXLabel() const { return xLabel_; }
    void SetXLabel(const CString& label) { xLabel_ = label; }
    const CString& GetYLabel() const { return yLabel_; }
    void SetYLabel(const CString& label) { yLabel_ = label; }

private:
    bool normalised_;
    CString xLabel_ = "X";
    CString yLabel_ = "Y";
};

} // namespace PLib
