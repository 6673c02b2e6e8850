/*
 * Holds no logic beyond construction: the shared key-frame base receives the float track together
 * with this type's fixed settings.
 */
#include "keyframes/property_float_key_frame.h"

namespace PLib
{

PropertyFloatKeyFrame::PropertyFloatKeyFrame(const CString& name, KeyFrame<float>* track,
                                             uint32_t flags)
    : PropertyKeyFrame<float>(name, PropertyTypeIds::FloatKeyFrame, "FloatKeyFrame", track, flags,
                              1.0f, 0.0f, 0.0f, true)
{
}

} // namespace PLib
