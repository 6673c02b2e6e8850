#pragma once

#include "keyframes/property_key_frame.h"

namespace PLib
{

// A track of rotations ("QuaternionKeyFrame"), on a value axis from −1 to 1.
class FLARX_API PropertyQuaternionKeyFrame : public PropertyKeyFrame<Quaternion>
{
public:
    // `normalised` is accepted for symmetry with the vector tracks and has
    // no effect: rotations are always kept at unit length.
    PropertyQuaternionKeyFrame(const CString& name, KeyFrame<Quaternion>* track, bool normalised,
                               uint32_t flags);
};

} // namespace PLib
