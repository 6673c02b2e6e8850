/*
 * Stores the graph settings beside the Property it constructs; the track passes through as an
 * untyped pointer, which PropertyKeyFrame<T> casts back to its own KeyFrame<T>.
 */
#include "keyframes/property_key_frame_base.h"

namespace PLib
{

PropertyKeyFrameBase::PropertyKeyFrameBase(const CString& name, PropertyTypeId typeId,
                                           const CString& typeName, void* track, uint32_t flags,
                                           float xScale, float yScaleMin, float yScaleMax,
                                           bool yAutoScale)
    : Property(name, typeId, typeName, track, flags),
      xScale_(xScale),
      yScaleMin_(yScaleMin),
      yScaleMax_(yScaleMax),
      yAutoScale_(yAutoScale)
{
}

} // namespace PLib
