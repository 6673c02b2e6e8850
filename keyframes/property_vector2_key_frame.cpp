/*
 * Fixes the type id and graph settings of a Vector2 track; normalised_ is stored here and does not
 * alter the keys.
 */
#include "keyframes/property_vector2_key_frame.h"

namespace PLib
{

PropertyVector2KeyFrame::PropertyVector2KeyFrame(const CString& name, KeyFrame<Vector2>* track,
                                                 bool normalised, uint32_t flags)
    : PropertyKeyFrame<Vector2>(name, PropertyTypeIds::Vector2KeyFrame, "Vector2KeyFrame", track,
                                flags, 1.0f, -1.0f, 1.0f, false),
      normalised_(normalised)
{
}

} // namespace PLib
