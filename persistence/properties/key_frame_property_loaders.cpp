#include "persistence/properties/key_frame_property_loaders.h"

#include <cmath>

#include "foundation/properties/property_owner.h"
#include "keyframes/property_key_frame_base.h"
#include "persistence/blocktext/reader.h"
#include "persistence/properties/key_frame_meta_data.h"
#include "persistence/properties/value_reading.h"

namespace Flarion
{

ABCKeyFramePropertyLoader::ABCKeyFramePropertyLoader(int typeId, const char* tag)
    : ABCPropertyLoader(typeId), tag_(tag)
{
}

const char* ABCKeyFramePropertyLoader::GetTag() const
{
    return tag_;
}

void ABCKeyFramePropertyLoader::GetTagName(CString& tag) const
{
    tag = "KeyFrames";
}

void ABCKeyFramePropertyLoader::GetMetaDataTagName(CString& tag) const
{
    tag = "MetaData";
}

bool ABCKeyFramePropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                     ABCLoad& load)
{
    if (!Serves(property))
        return false;
    CString tag;
    GetMetaDataTagName(tag);
    if (reader.OpenBlock(tag, true))
    {
        LoadMetaData(reader, property, load);
        reader.LeaveBlock();
    }
    GetTagName(tag);
    if (!reader.OpenBlock(tag, true))
        return false;

    int count = 0;
    reader.ReadInt("count", count);
    // The keys go straight into the track, so what it holds is kept aside
    // first, to be put back should the block turn out to be damaged.
    PLib::ByteWriter saved;
    PLib::PropertyError error;
    if (!property.WriteData(saved, error))
    {
        reader.LeaveBlock();
        return false;
    }
    ClearFrames(property);
    damaged_ = false;
    bool intact = true;
    float time = 0.0f;
    // The count only limits the loop: what ends it is the last `frame` of
    // the block, so a count larger than the file costs nothing.
    for (int i = 0; i < count && intact && reader.Find("frame"); ++i)
    {
        float read = 0.0f;
        if (reader.FloatValue(read))
            time = read;
        if (!std::isfinite(time))
            intact = false;
        else if (reader.EnterBlock())
        {
            LoadFrame(reader, property, load, time);
            // Left in any case, so that the reader stays in step with the
            // blocks of the document.
            intact = reader.LeaveBlock() && !damaged_;
        }
    }
    // A block that does not end before the document does has lost keys.
    intact = reader.LeaveBlock() && intact;
    if (!intact)
    {
        PLib::ByteReader in(saved.GetData(), saved.GetPosition());
        property.ReadData(in, error);
        return false;
    }
    if (PLib::PropertyOwner* owner = property.GetOwner())
        owner->SendChange(property);
    return true;
}

bool ABCKeyFramePropertyLoader::LoadMetaData(ABlockCreator::Reader& reader,
                                             PLib::Property& property, ABCLoad&)
{
    if (!Serves(property) || !HasKeyFrameMetaData(property.GetTypeId()))
        return true;
    auto& graph = static_cast<PLib::PropertyKeyFrameBase&>(property);
    // Searched with wrap, so that a setting missing from the block does not
    // hide the ones after it.
    bool complete = true;
    float value = 0.0f;
    if (ReadValue(reader, "xScale", value, true) == ValueRead::Read)
        graph.SetXScale(value);
    else
        complete = false;
    if (ReadValue(reader, "yScaleMin", value, true) == ValueRead::Read)
        graph.SetYScaleMin(value);
    else
        complete = false;
    if (ReadValue(reader, "yScaleMax", value, true) == ValueRead::Read)
        graph.SetYScaleMax(value);
    else
        complete = false;
    bool autoScale = false;
    if (reader.ReadBool("yAutoScale", autoScale, true))
        graph.SetYAutoScale(autoScale);
    else
        complete = false;
    return complete;
}

template <typename T>
ABCKeyFramePropertyLoaderT<T>::ABCKeyFramePropertyLoaderT(int typeId, const char* tag)
    : ABCKeyFramePropertyLoader(typeId, tag)
{
}

template <typename T>
void ABCKeyFramePropertyLoaderT<T>::LoadFrame(ABlockCreator::Reader& reader,
                                              PLib::Property& property, ABCLoad&, float time)
{
    if (!Serves(property))
        return;
    T value{};
    switch (ReadValue(reader, GetTag(), value))
    {
    case ValueRead::Read:
        // Appended: the track orders the keys once, when they are next
        // looked at, however the file orders them.
        static_cast<KeyFrame<T>*>(property.GetData())->AppendKey(time, value);
        break;
    case ValueRead::Missing:
        break;
    case ValueRead::NotFinite:
        MarkTrackDamaged();
        break;
    }
}

template <typename T>
void ABCKeyFramePropertyLoaderT<T>::ClearFrames(PLib::Property& property)
{
    if (Serves(property))
        static_cast<KeyFrame<T>*>(property.GetData())->RemoveAllKeys();
}

template class ABCKeyFramePropertyLoaderT<float>;
template class ABCKeyFramePropertyLoaderT<Colour>;
template class ABCKeyFramePropertyLoaderT<Quaternion>;
template class ABCKeyFramePropertyLoaderT<Vector2>;
template class ABCKeyFramePropertyLoaderT<Vector3>;
template class ABCKeyFramePropertyLoaderT<Vector4>;

ABCVector2KeyFramePropertyLoader::ABCVector2KeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::Vector2KeyFrame, "Vector2")
{
}

ABCVector3KeyFramePropertyLoader::ABCVector3KeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::Vector3KeyFrame, "Vector3")
{
}

ABCVector4KeyFramePropertyLoader::ABCVector4KeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::Vector4KeyFrame, "Vector4")
{
}

ABCQuaternionKeyFramePropertyLoader::ABCQuaternionKeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::QuaternionKeyFrame, "Quaternion")
{
}

ABCFloatKeyFramePropertyLoader::ABCFloatKeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::FloatKeyFrame, "float")
{
}

ABCColourKeyFramePropertyLoader::ABCColourKeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::ColourKeyFrame, "Colour4")
{
}

ABCUV2KeyFramePropertyLoader::ABCUV2KeyFramePropertyLoader()
    : ABCKeyFramePropertyLoaderT(PLib::PropertyTypeIds::UV2KeyFrame, "UV2")
{
}

} // namespace Flarion
