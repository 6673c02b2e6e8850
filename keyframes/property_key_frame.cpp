#include "keyframes/property_key_frame.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace PLib
{

namespace
{

// The value bytes of a key are the value's own: every value type is plain
// little-endian data with no padding.
template <typename T>
constexpr size_t KeyBytes = sizeof(float) + sizeof(T);

} // namespace

template <typename T>
PropertyKeyFrame<T>::PropertyKeyFrame(const CString& name, PropertyTypeId typeId,
                                      const CString& typeName, Track* track, uint32_t flags,
                                      float xScale, float yScaleMin, float yScaleMax,
                                      bool yAutoScale)
    : PropertyKeyFrameBase(name, typeId, typeName, track, flags, xScale, yScaleMin, yScaleMax,
                           yAutoScale)
{
    static_assert(std::is_trivially_copyable_v<T>, "key values are streamed as their bytes");
}

template <typename T>
bool PropertyKeyFrame<T>::IsEqual(const Property* other) const
{
    if (!other || other->GetTypeId() != GetTypeId())
        return false;
    // The same type id means the same track type behind the pointer.
    const Track* mine = GetKeyFrame();
    const Track* theirs = static_cast<const Track*>(other->GetData());
    if (!mine || !theirs || mine->GetKeyCount() != theirs->GetKeyCount())
        return false;
    auto b = theirs->GetKeys().begin();
    for (const auto& a : mine->GetKeys())
    {
        if (!(a.time == b->time) || !(a.value == b->value))
            return false;
        ++b;
    }
    return true;
}

template <typename T>
unsigned PropertyKeyFrame<T>::GetDataSize() const
{
    const Track* track = GetKeyFrame();
    const unsigned count = track ? static_cast<unsigned>(track->GetKeyCount()) : 0u;
    return 4u + count * static_cast<unsigned>(KeyBytes<T>);
}

template <typename T>
void PropertyKeyFrame<T>::Reset()
{
    if (Track* track = GetKeyFrame())
        track->Clear();
}

template <typename T>
bool PropertyKeyFrame<T>::WriteData(ByteWriter& out, PropertyError& error) const
{
    const Track* track = GetKeyFrame();
    bool written = track && out.WriteU32(static_cast<uint32_t>(track->GetKeyCount()));
    if (written)
        for (const auto& key : track->GetKeys())
            if (!out.WriteFloat(key.time) || !out.WriteBytes(&key.value, sizeof(T)))
            {
                written = false;
                break;
            }
    if (written)
        return true;
    error.RecordFor(*this, "Failed to write property data for property '%s'.",
                    GetName().GetString());
    return false;
}

template <typename T>
bool PropertyKeyFrame<T>::ReadData(ByteReader& in, PropertyError& error)
{
    Track* track = GetKeyFrame();
    const size_t start = in.GetPosition();
    uint32_t count = 0;
    // The count comes from the data: it is believed only as far as the bytes
    // that follow can hold that many keys, so a damaged count fails here
    // instead of reserving memory for keys that are not there.
    bool read = track && in.ReadU32(count) && count <= in.GetRemaining() / KeyBytes<T> &&
                count <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    std::vector<typename Track::Key> keys;
    if (read)
    {
        keys.resize(count);
        // A time that is not finite has no place among the others (and the
        // block text loaders refuse it too): the track is damaged.
        for (auto& key : keys)
            if (!in.ReadFloat(key.time) || !in.ReadBytes(&key.value, sizeof(T)) ||
                !std::isfinite(key.time))
            {
                read = false;
                break;
            }
    }
    if (!read)
    {
        in.SetPosition(start);
        error.RecordFor(*this, "Failed to read property data for property '%s'.",
                        GetName().GetString());
        return false;
    }
    track->RemoveAllKeys();
    for (const auto& key : keys)
        track->AppendKey(key.time, key.value);
    track->Rebuild();
    SendChange();
    return true;
}

template <typename T>
bool PropertyKeyFrame<T>::SetData(const void* newValue, PropertyError*)
{
    Track* track = GetKeyFrame();
    if (!track || !newValue)
        return false;
    // Assignment keeps a track copied onto itself (an editor committing the
    // property's own track) instead of clearing it first.
    *track = *static_cast<const Track*>(newValue);
    return true;
}

template class PropertyKeyFrame<float>;
template class PropertyKeyFrame<Colour>;
template class PropertyKeyFrame<Quaternion>;
template class PropertyKeyFrame<Vector2>;
template class PropertyKeyFrame<Vector3>;
template class PropertyKeyFrame<Vector4>;

} // namespace PLib
