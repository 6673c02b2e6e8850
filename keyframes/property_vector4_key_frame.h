#pragma once

#include "keyframes/property_key_frame.h"

namespace PLib
{

// A track of 4D vectors ("Vector4KeyFrame"). The graph fits its value axis
// to the keys. When normalised, the editors keep every key at unit length.
class FLARX_API PropertyVector4KeyFrame : public PropertyKeyFrame<Vector4>
{
public:
    PropertyVector4KeyFrame(const CString& name, KeyFrame<Vector4>* track, bool normalised,
                            uint32_t flags);

    bool IsNormalised() const { return normalised_; }
    void SetNormalised(bool normalised) { normalised_ = normalised; }

protected:
    // For tracks of Vector4 with a meaning of their own (texture coordinates).
    PropertyVector4KeyFrame(const CString& name, KeyFrame<Vector4>* track, bool normalised,
                            uint32_t flags, const CString& typeName, PropertyTypeId typeId);

private:
    bool normalised_;
};

} // namespace PLib
