/*
 * Writes a key-framed property as block text: a block of graph settings, then a block with the key
 * count and, for each key, its time and a nested block with its value. The base class's Write
 * fixes that order and closes the blocks; it gets count, times and values from the template's
 * overrides, which read the KeyFrame<T> behind the property's data pointer. The concrete classes
 * at the end only pair a type id with a value key.
 */
#include "persistence/properties/key_frame_property_writers.h"

#include "keyframes/property_key_frame_base.h"
#include "persistence/blocktext/writer.h"
#include "persistence/properties/key_frame_meta_data.h"
#include "persistence/properties/value_writing.h"
#include "persistence/properties/written_blocks.h"

namespace Flarion
{

namespace
{

// The track with its key array built: the writer reads the keys by index,
// which the list alone would answer by walking from the first key each
// time.
template <typename T>
const KeyFrame<T>* TrackOf(const PLib::Property* property)
{
    // The cast is unchecked, so T must match the track the property holds. A null property or null
    // data gives null.
    const auto* track = property ? static_cast<const KeyFrame<T>*>(property->GetData()) : nullptr;
    // Each accessor comes through here, so none relies on another having built the array: writing
    // 3 keys makes 7 calls, one for the count and two per key.
    if (track)
        track->Rebuild();
    return track;
}

} // namespace

// Only the pointer is kept, so the tag must outlive the writer; the constructors below pass
// literals.
ABCKeyFramePropertyWriter::ABCKeyFramePropertyWriter(int typeId, const char* tag)
    : ABCPropertyWriter(typeId), tag_(tag)
{
}

// Names the block of keys. The key of the values inside it is GetFrameTag's.
void ABCKeyFramePropertyWriter::GetTagName(CString& tag) const
{
    tag = "KeyFrames";
}

void ABCKeyFramePropertyWriter::GetMetaDataTagName(CString& tag) const
{
    tag = "MetaData";
}

bool ABCKeyFramePropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                      ABCSave& save)
{
    if (!Serves(property))
        return false;
    // Taken before the first block is opened, so that a failure closes only the blocks opened here
    // and not the caller's.
    const int depth = writer.GetDepth();
    CString tag;
    GetMetaDataTagName(tag);
    // The block is written even when WriteMetaData adds nothing to it.
    bool ok = writer.WriteBlock(tag) && WriteMetaData(writer, property, save) && writer.EndBlock();
    GetTagName(tag);
    // Read once, so the number written and the loop bound agree. No keys gives a count of 0 and no
    // frames.
    const int count = GetFrameCount(property);
    ok = ok && writer.WriteBlock(tag) && writer.WriteInt("count", count);
    // Every step counts: a key that could not be written fails the whole
    // write, whichever key it was.
    for (int i = 0; ok && i < count; ++i)
        ok = writer.WriteFloat("frame", GetFrameTime(property, i)) && writer.BeginBlock() &&
             WriteFrameData(writer, property, i, save) && writer.EndBlock();
    ok = ok && writer.EndBlock();
    // How many blocks are open depends on the step that failed: a value leaves both its own block
    // and the key block open, the count only the latter.
    if (!ok)
        EndBlocksTo(writer, depth);
    return ok;
}

bool ABCKeyFramePropertyWriter::WriteMetaData(ABlockCreator::Writer& writer,
                                              const PLib::Property* property, ABCSave&)
{
    // Having nothing to write is no failure: false here would make Write give up before the keys.
    if (!Serves(property) || !HasKeyFrameMetaData(property->GetTypeId()))
        return true;
    // Relies on the type id test above; the cast itself checks nothing.
    const auto& graph = *static_cast<const PLib::PropertyKeyFrameBase*>(property);
    return writer.WriteFloat("xScale", graph.GetXScale()) &&
           writer.WriteFloat("yScaleMin", graph.GetYScaleMin()) &&
           writer.WriteFloat("yScaleMax", graph.GetYScaleMax()) &&
           writer.WriteInt("yAutoScale", graph.IsYAutoScale() ? 1 : 0);
}

template <typename T>
ABCKeyFramePropertyWriterT<T>::ABCKeyFramePropertyWriterT(int typeId, const char* tag)
    : ABCKeyFramePropertyWriter(typeId, tag)
{
}

template <typename T>
int ABCKeyFramePropertyWriterT<T>::GetFrameCount(const PLib::Property* property) const
{
    const KeyFrame<T>* track = TrackOf<T>(property);
    // A missing track counts as empty, so Write succeeds with no frames.
    return track ? track->GetKeyCount() : 0;
}

template <typename T>
float ABCKeyFramePropertyWriterT<T>::GetFrameTime(const PLib::Property* property, int index) const
{
    const KeyFrame<T>* track = TrackOf<T>(property);
    float time = 0.0f;
    T value{};
    // The result of GetKey is not tested here; WriteFrameData makes the same call and fails the
    // write.
    if (track)
        track->GetKey(index, time, value);
    return time;
}

template <typename T>
bool ABCKeyFramePropertyWriterT<T>::WriteFrameData(ABlockCreator::Writer& writer,
                                                   const PLib::Property* property, int index,
                                                   ABCSave&)
{
    const KeyFrame<T>* track = TrackOf<T>(property);
    float time = 0.0f;
    T value{};
    return track && track->GetKey(index, time, value) && WriteValue(writer, value, GetFrameTag());
}

// The member bodies are in this file and the header declares these instantiations extern, so a
// track of another T needs a line in both.
template class ABCKeyFramePropertyWriterT<float>;
template class ABCKeyFramePropertyWriterT<Colour>;
template class ABCKeyFramePropertyWriterT<Quaternion>;
template class ABCKeyFramePropertyWriterT<Vector2>;
template class ABCKeyFramePropertyWriterT<Vector3>;
template class ABCKeyFramePropertyWriterT<Vector4>;

ABCVector2KeyFramePropertyWriter::ABCVector2KeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::Vector2KeyFrame, "Vector2")
{
}

ABCVector3KeyFramePropertyWriter::ABCVector3KeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::Vector3KeyFrame, "Vector3")
{
}

ABCVector4KeyFramePropertyWriter::ABCVector4KeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::Vector4KeyFrame, "Vector4")
{
}

ABCQuaternionKeyFramePropertyWriter::ABCQuaternionKeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::QuaternionKeyFrame, "Quaternion")
{
}

ABCFloatKeyFramePropertyWriter::ABCFloatKeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::FloatKeyFrame, "float")
{
}

ABCColourKeyFramePropertyWriter::ABCColourKeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::ColourKeyFrame, "Colour4")
{
}

// Shares the Vector4 track and value code; only the type id and the key differ from the Vector4
// writer.
ABCUV2KeyFramePropertyWriter::ABCUV2KeyFramePropertyWriter()
    : ABCKeyFramePropertyWriterT(PLib::PropertyTypeIds::UV2KeyFrame, "UV2")
{
}

} // namespace Flarion
