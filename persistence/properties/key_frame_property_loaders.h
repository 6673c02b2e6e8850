#pragma once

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
// finite. Keys are read in the file's order and placed by time, equal times
// in file order; `count` limits how many are read, but no more are read than
// the file holds. A `frame` whose block has no readable value entry is
// skipped; one without a time takes the time of the frame before it (0 for
// the first).
//
// A track is loaded whole or not at all. Without the `KeyFrames` block the
// track is not touched. When the block is damaged (a time or a value that is
// not finite, a document that ends inside it) the track is put back as it
// was, which its owner hears as a change, and Load is false. A track that
// was loaded sends the owner's changed notification, with no begin-change:
// the owner reacts as to an edit, and no undo step is made.
//
// A loader of a key-framed type of one's own derives from this class and
// implements LoadFrame and ClearFrames for its track.
class FLARX_API ABCKeyFramePropertyLoader : public ABCPropertyLoader
{
public:
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    // Reads the value entry (GetTag) of the `frame` block the reader is in
    // and inserts the key (time, value) into the property's track after
    // every key whose time is not greater; the track's evaluation is then
    // stale. A frame without a readable value entry adds nothing; one whose
    // value is damaged calls MarkTrackDamaged.
    virtual void LoadFrame(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load,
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
    // Removes every key of the property's track.
    virtual void ClearFrames(PLib::Property& property) = 0;
    // The key of each frame's value entry.
    const char* GetTag() const override;

protected:
    ABCKeyFramePropertyLoader(int typeId, const char* tag);

    // For LoadFrame: the value read is damaged, and with it the whole
    // track, which Load puts back as it was.
    void MarkTrackDamaged() { damaged_ = true; }

private:
    const char* tag_;
    // Set by MarkTrackDamaged during one Load. A loader loads one track at
    // a time (documents are read on one thread, and no loader calls
    // another).
    bool damaged_ = false;
};

// The frame handling of the tracks of T. The property's data must be a
// KeyFrame<T>.
template <typename T>
class FLARX_API ABCKeyFramePropertyLoaderT : public ABCKeyFramePropertyLoader
{
public:
    void LoadFrame(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load,
                   float time) override;
    void ClearFrames(PLib::Property& property) override;

protected:
    ABCKeyFramePropertyLoaderT(int typeId, const char* tag);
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
