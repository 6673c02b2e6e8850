#pragma once

#include "keyframes/property_key_frame.h"

namespace PLib
{

// A track of floats ("FloatKeyFrame"): rates, sizes, speeds over a life. The
// graph fits its value axis to the keys.
class FLARX_API PropertyFloatKeyFrame : public PropertyKeyFrame<float>
{
public:
    PropertyFloatKeyFrame(const CString& name, KeyFrame<float>* track, uint32_t flags);
};

} // namespace PLib
