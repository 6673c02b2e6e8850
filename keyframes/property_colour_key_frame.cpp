/*
 * Only forwards the name, track and flags to the shared key-frame property, adding this type's
 * identity and fixed settings.
 */
#include "keyframes/property_colour_key_frame.h"

namespace PLib
{

PropertyColourKeyFrame::PropertyColourKeyFrame(const CString& name, KeyFrame<Colour>* track,
                                               uint32_t flags)
    : PropertyKeyFrame<Colour>(name, PropertyTypeIds::ColourKeyFrame, "ColourKeyFrame", track,
                               flags, 1.0f, 0.0f, 1.0f, false)
{
}

} // namespace PLib
