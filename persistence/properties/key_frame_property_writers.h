#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "persistence/properties/abc_property_writer.h"

namespace Flarion
{

// Writes a key-framed property as a `MetaData` block with its graph
// settings and a `KeyFrames` block with its keys in track order (see
// ABCKeyFramePropertyLoader for the text). False when anything could not be
// written; the blocks opened are closed again.
class FLARX_API ABCKeyFramePropertyWriter : public ABCPropertyWriter
{
public:
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    // "KeyFrames".
    void GetTagName(CString& tag) const override;
    // "MetaData".
    virtual void GetMetaDataTagName(CString& tag) const;
    virtual int GetFrameCount(const PLib::Property* property) const = 0;
    // The time of the key at `index`, 0 when there is none.
    virtual float GetFrameTime(const PLib::Property* property, int index) const = 0;
    // The value entry of the key at `index`.
    virtual bool WriteFrameData(ABlockCreator::Writer& writer, const PLib::Property* property,
                                int index, ABCSave& save) = 0;
    // `xScale`, `yScaleMin`, `yScaleMax` and `yAutoScale` (1 or 0) for the
    // type ids 10 to 1017 (the key-framed types); nothing for others.
    virtual bool WriteMetaData(ABlockCreator::Writer& writer, const PLib::Property* property,
                               ABCSave& save);

    // The key of each frame's value entry.
    const char* GetFrameTag() const { return tag_; }

protected:
    ABCKeyFramePropertyWriter(int typeId, const char* tag);

private:
    const char* tag_;
};

// The frames of the tracks of T. The property's data must be a KeyFrame<T>.
template <typename T>
class FLARX_API ABCKeyFramePropertyWriterT : public ABCKeyFramePropertyWriter
{
public:
    int GetFrameCount(const PLib::Property* property) const override;
    float GetFrameTime(const PLib::Property* property, int index) const override;
    bool WriteFrameData(ABlockCreator::Writer& writer, const PLib::Property* property, int index,
                        ABCSave& save) override;

protected:
    ABCKeyFramePropertyWriterT(int typeId, const char* tag);
};

extern template class ABCKeyFramePropertyWriterT<float>;
extern template class ABCKeyFramePropertyWriterT<Colour>;
extern template class ABCKeyFramePropertyWriterT<Quaternion>;
extern template class ABCKeyFramePropertyWriterT<Vector2>;
extern template class ABCKeyFramePropertyWriterT<Vector3>;
extern template class ABCKeyFramePropertyWriterT<Vector4>;

// Value entry `Vector2 x y`.
class FLARX_API ABCVector2KeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Vector2>
{
public:
    ABCVector2KeyFramePropertyWriter();
};

// Value entry `Vector3 x y z`.
class FLARX_API ABCVector3KeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Vector3>
{
public:
    ABCVector3KeyFramePropertyWriter();
};

// Value entry `Vector4 x y z w`.
class FLARX_API ABCVector4KeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Vector4>
{
public:
    ABCVector4KeyFramePropertyWriter();
};

// Value entry `Quaternion x y z w`.
class FLARX_API ABCQuaternionKeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Quaternion>
{
public:
    ABCQuaternionKeyFramePropertyWriter();
};

// Value entry `float v`.
class FLARX_API ABCFloatKeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<float>
{
public:
    ABCFloatKeyFramePropertyWriter();
};

// Value entry `Colour4 a r g b`.
class FLARX_API ABCColourKeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Colour>
{
public:
    ABCColourKeyFramePropertyWriter();
};

// Value entry `UV2 u1 v1 u2 v2`.
class FLARX_API ABCUV2KeyFramePropertyWriter : public ABCKeyFramePropertyWriterT<Vector4>
{
public:
    ABCUV2KeyFramePropertyWriter();
};

} // namespace Flarion
