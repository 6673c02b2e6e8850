/*
 * Fixes the type id and graph settings of a rotation track: x scale 1, y from −1 to 1, no auto
 * scale; the unnamed bool is dropped.
 */
#include "keyframes/property_quaternion_key_frame.h"

namespace PLib
{

PropertyQuaternionKeyFrame::PropertyQuaternionKeyFrame(const CString& name,
                                                       KeyFrame<Quaternion>* track, bool,
                                                       uint32_t flags)
    : PropertyKeyFrame<Quaternion>(name, PropertyTypeIds::QuaternionKeyFrame, "QuaternionKeyFrame",
                                   track, flags, 1.0f, -1.0f, 1.0f, false)
{
}

} // namespace PLib
