/*
 * Sets up Vector4 tracks through one shared constructor, which takes the type name and id so that
 * derived tracks can supply their own.
 */
#include "keyframes/property_vector4_key_frame.h"

namespace PLib
{

PropertyVector4KeyFrame::PropertyVector4KeyFrame(const CString& name, KeyFrame<Vector4>* track,
                                                 bool normalised, uint32_t flags)
    : PropertyVector4KeyFrame(name, track, normalised, flags, "Vector4KeyFrame",
                              PropertyTypeIds::Vector4KeyFrame)
{
}

// The y limits are both 0 because auto scale is on; turning it off calls for real limits first.
PropertyVector4KeyFrame::PropertyVector4KeyFrame(const CString& name, KeyFrame<Vector4>* track,
                                                 bool normalised, uint32_t flags,
                                                 const CString& typeName, PropertyTypeId typeId)
    : PropertyKeyFrame<Vector4>(name, typeId, typeName, track, flags, 1.0f, 0.0f, 0.0f, true),
      normalised_(normalised)
{
}

} // namespace PLib
