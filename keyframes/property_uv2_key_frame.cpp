/*
 * Reuses the Vector4 track under its own type id, with normalised off, and keeps the texture
 * file's pointer, not a copy.
 */
#include "keyframes/property_uv2_key_frame.h"

namespace PLib
{

PropertyUV2KeyFrame::PropertyUV2KeyFrame(const CString& name, KeyFrame<Vector4>* track,
                                         uint32_t flags, const CString* textureFile)
    : PropertyVector4KeyFrame(name, track, false, flags, "UV2KeyFrame",
                              PropertyTypeIds::UV2KeyFrame),
      textureFile_(textureFile)
{
}

} // namespace PLib
