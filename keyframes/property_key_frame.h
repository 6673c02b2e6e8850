#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "keyframes/property_key_frame_base.h"

namespace PLib
{

// A property over a KeyFrame<T>. In the stream a track is its 32-bit key
// count, then for each key its time (float) and the value's bytes: a float,
// the four bytes blue, green, red, alpha of a colour, or the components of
// a vector or quaternion in order (x, y, z, w), all little-endian.
//
// Reading inserts the keys in time order as AddKey does, whatever order the
// stream has them in, then sends the owner's changed notification (with no
// validation). A stream that ends before its keys do, or holds a key time
// that is not finite, leaves the track as it was and fails with the
// read-failure message. SetData copies a track as KeyFrame's assignment
// does.
template <typename T>
class FLARX_API PropertyKeyFrame : public PropertyKeyFrameBase
{
public:
    using Track = KeyFrame<T>;

    // Null when the property was made without a track.
    Track* GetKeyFrame() { return static_cast<Track*>(GetData()); }
    const Track* GetKeyFrame() const { return static_cast<const Track*>(GetData()); }

    // The same type id and keys equal in time and in every component.
    bool IsEqual(const Property* other) const override;
    // 4 + key count × (4 + the value's size).
    unsigned GetDataSize() const override;
    // No keys.
    void Reset() override;
    bool WriteData(ByteWriter& out, PropertyError& error) const override;
    bool ReadData(ByteReader& in, PropertyError& error) override;
    // `newValue` points at a KeyFrame<T>.
    bool SetData(const void* newValue, PropertyError* error) override;

protected:
    PropertyKeyFrame(const CString& name, PropertyTypeId typeId, const CString& typeName,
                     Track* track, uint32_t flags, float xScale, float yScaleMin, float yScaleMax,
                     bool yAutoScale);
};

// The tracks the system has; the support library holds their code.
extern template class PropertyKeyFrame<float>;
extern template class PropertyKeyFrame<Colour>;
extern template class PropertyKeyFrame<Quaternion>;
extern template class PropertyKeyFrame<Vector2>;
extern template class PropertyKeyFrame<Vector3>;
extern template class PropertyKeyFrame<Vector4>;

} // namespace PLib
