#pragma once

#include "keyframes/property_key_frame.h"

namespace PLib
{

// A track of colours ("ColourKeyFrame"). The graph shows the channels on a
// value axis from 0 to 1.
class FLARX_API PropertyColourKeyFrame : public PropertyKeyFrame<Colour>
{
public:
    PropertyColourKeyFrame(const CString& name, KeyFrame<Colour>* track, uint32_t flags);
};

} // namespace PLib
