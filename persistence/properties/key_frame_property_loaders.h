#pragma once

#include <vector>

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "persistence/properties/abc_property_loader.h"
#include "platform/cstring.h"

namespace Flarion
{

// Loads a key-framed property from the two blocks of its `Property` block:
//
//   MetaData
//   {
//     xScale 1.000000
//     yScaleMin 0.000000
//     yScaleMax 0.000000
//     yAutoScale 1
//   }
//   KeyFrames
//   {
//     count 2
//     frame 0.000000
//     {
//       float 1.000000
//     }
//     frame 1.000000
//     {
//       float 3.000000
//     }
//   }
//
// The graph settings are stored as found, each one that is there and
// finite. The keys replace the track's only once the `KeyFrames` block has
// been read to its end: without the block, or when it is damaged (a time or
// a value that is not finite, a document that ends inside it), the track
// stays as it was and Load is false. Keys are read in the file's order and
// placed by time, equal times in file order; `count` limits how many are
// read, but no more are read than the file holds. A `frame` whose block has
// no readable value entry is skipped; one without a time takes the time of
// the frame before it (0 for the first).
//
// A track that was loaded sends the owner's changed notification, with no
// begin-change: the owner reacts as to an edit, and no undo step is made.
class FLARX_API ABCKeyFramePropertyLoader : public ABCPropertyLoader
{
public:
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    // Reads the value entry of the `frame` block the reader is in and adds
    // the key (time, value) to the keys being loaded. True also when the
    // entry is missing (the key is skipped); false when the value is not
    // finite, which makes the whole track count as damaged.
    virtual bool LoadFrame(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load,
                           float time) = 0;
    // "KeyFrames".
    virtual void GetTagName(CString& tag) const;
    // "MetaData".
    virtual void GetMetaDataTagName(CString& tag) const;
    // The graph settings from the `MetaData` block the reader is in, for
    // the type ids 10 to 1017 (the key-framed types); nothing for others.
    // True when nothing was missing or refused.
    virtual bool LoadMetaData(ABlockCreator::Reader& reader, PLib::Property& property,
                              ABCLoad& load);
    // Starts the keys being loaded afresh, with none. The property's track
    // is left alone until CommitFrames.
    virtual void ClearFrames(PLib::Property& property) = 0;
    // The key of each frame's value entry.
    const char* GetTag() const override;

protected:
    ABCKeyFramePropertyLoader(int typeId, const char* tag);

    // Replaces the property's keys with the keys loaded, keeping its
    // interpolator.
    virtual void CommitFrames(PLib::Property& property) = 0;

private:
    const char* tag_;
};

// The frame handling of the tracks of T. The property's data must be a
// KeyFrame<T>.
template <typename T>
class FLARX_API ABCKeyFramePropertyLoaderT : public ABCKeyFramePropertyLoader
{
public:
    bool LoadFrame(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load,
                   float time) override;
    void ClearFrames(PLib::Property& property) override;

protected:
    ABCKeyFramePropertyLoaderT(int typeId, const char* tag);
    void CommitFrames(PLib::Property& property) override;

private:
    // The keys of the track being loaded, in file order. A loader loads one
    // track at a time (documents are read on one thread, and no loader
    // calls another).
    std::vector<typename KeyFrame<T>::Key> frames_;
};

extern template class ABCKeyFramePropertyLoaderT<float>;
extern template class ABCKeyFramePropertyLoaderT<Colour>;
extern template class ABCKeyFramePropertyLoaderT<Quaternion>;
extern template class ABCKeyFramePropertyLoaderT<Vector2>;
extern template class ABCKeyFramePropertyLoaderT<Vector3>;
extern template class ABCKeyFramePropertyLoaderT<Vector4>;

// Value entry `Vector2 x y`.
class FLARX_API ABCVector2KeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Vector2>
{
public:
    ABCVector2KeyFramePropertyLoader();
};

// Value entry `Vector3 x y z`.
class FLARX_API ABCVector3KeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Vector3>
{
public:
    ABCVector3KeyFramePropertyLoader();
};

// Value entry `Vector4 x y z w`.
class FLARX_API ABCVector4KeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Vector4>
{
public:
    ABCVector4KeyFramePropertyLoader();
};

// Value entry `Quaternion x y z w`, stored as read (not normalised).
class FLARX_API ABCQuaternionKeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Quaternion>
{
public:
    ABCQuaternionKeyFramePropertyLoader();
};

// Value entry `float v`.
class FLARX_API ABCFloatKeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<float>
{
public:
    ABCFloatKeyFramePropertyLoader();
};

// Value entry `Colour4 a r g b`, each integer giving its low byte.
class FLARX_API ABCColourKeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Colour>
{
public:
    ABCColourKeyFramePropertyLoader();
};

// Value entry `UV2 u1 v1 u2 v2`: two texture-coordinate pairs.
class FLARX_API ABCUV2KeyFramePropertyLoader : public ABCKeyFramePropertyLoaderT<Vector4>
{
public:
    ABCUV2KeyFramePropertyLoader();
};

} // namespace Flarion
