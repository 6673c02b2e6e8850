/*
 * Fixes the type id and graph settings of a Vector3 track; the normalised flag is kept beside it
 * and changes no key here.
 */
#include "keyframes/property_vector3_key_frame.h"

namespace PLib
{

PropertyVector3KeyFrame::PropertyVector3KeyFrame(const CString& name, KeyFrame<Vector3>* track,
                                                 bool normalised, uint32_t flags)
    : PropertyKeyFrame<Vector3>(name, PropertyTypeIds::Vector3KeyFrame, "Vector3KeyFrame", track,
                                flags, 1.0f, -1.0f, 1.0f, false),
      normalised_(normalised)
{
}

} // namespace PLib
