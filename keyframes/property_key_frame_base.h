#pragma once

#include "foundation/properties/property.h"
#include "platform/export.h"

namespace PLib
{

// The base of the key-framed properties: a property whose data pointer
// points at a KeyFrame<T> owned by the effect. It carries how the graph
// editor shows the track, settings the document stores with it.
class FLARX_API PropertyKeyFrameBase : public Property
{
public:
    // Horizontal scale of the graph.
    float GetXScale() const { return xScale_; }
    void SetXScale(float scale) { xScale_ = scale; }
    // The value axis, from minimum to maximum, unless the graph fits it to
    // the keys (y auto scale).
    float GetYScaleMin() const { return yScaleMin_; }
    void SetYScaleMin(float minimum) { yScaleMin_ = minimum; }
    float GetYScaleMax() const { return yScaleMax_; }
    void SetYScaleMax(float maximum) { yScaleMax_ = maximum; }
    bool IsYAutoScale() const { return yAutoScale_; }
    void SetYAutoScale(bool autoScale) { yAutoScale_ = autoScale; }

protected:
    PropertyKeyFrameBase(const CString& name, PropertyTypeId typeId, const CString& typeName,
                         void* track, uint32_t flags, float xScale, float yScaleMin,
                         float yScaleMax, bool yAutoScale);

private:
    float xScale_;
    float yScaleMin_;
    float yScaleMax_;
    bool yAutoScale_;
};

} // namespace PLib
