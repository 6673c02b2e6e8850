#pragma once

#include "attrview/property_editor.h"
#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "keyframes/property_key_frame.h"
#include "platform/cstring.h"
#include "platform/export.h"

class GraphComponents;

// The property editors of the key-framed types. Their row shows a label
// ("Float Frames"); clicking it shows the first selected owner's track in
// the program's graph control, where every edit is written straight into
// the track, so there is nothing to commit.
template <typename T>
class FLARX_API PropertyKeyFrameEditor : public PLib::PropertyEditor
{
public:
    using Track = KeyFrame<T>;

    // The graph components, while they exist.
    static GraphComponents* graphComps;

    // Shows the first owner's track of the edited name. True.
    bool BeginEdit() override;
    bool EndEdit(bool /*cancel*/) override { return true; }
    // The edits are in the track already.
    void UpdateValue() override {}
    void PropertyValueAsString(CString& text) override { text = label_; }

    const CString& GetLabel() const { return label_; }

protected:
    explicit PropertyKeyFrameEditor(const CString& label) : label_(label) {}
    // Shows the track in the graph control; nothing here.
    virtual void DisplayFrames(PLib::PropertyKeyFrame<T>* property, Track* track);

private:
    CString label_;
};

extern template class PropertyKeyFrameEditor<float>;
extern template class PropertyKeyFrameEditor<Colour>;
extern template class PropertyKeyFrameEditor<Vector2>;
extern template class PropertyKeyFrameEditor<Vector3>;
extern template class PropertyKeyFrameEditor<Quaternion>;
extern template class PropertyKeyFrameEditor<Vector4>;

// "FloatKeyFrame": the graph "f".
class FLARX_API PropertyFloatKeyFrameEditor : public PropertyKeyFrameEditor<float>
{
public:
    PropertyFloatKeyFrameEditor() : PropertyKeyFrameEditor("Float Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<float>* property, Track* track) override;
};

// "ColourKeyFrame": the graphs "r", "g", "b", "a" over the colour strip.
class FLARX_API PropertyColourKeyFrameEditor : public PropertyKeyFrameEditor<Colour>
{
public:
    PropertyColourKeyFrameEditor() : PropertyKeyFrameEditor("Colour Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<Colour>* property, Track* track) override;
};

// "Vector2KeyFrame": the graphs "x", "y".
class FLARX_API PropertyVector2KeyFrameEditor : public PropertyKeyFrameEditor<Vector2>
{
public:
    PropertyVector2KeyFrameEditor() : PropertyKeyFrameEditor("Vector2 Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<Vector2>* property, Track* track) override;
};

// "Vector3KeyFrame": the graphs "x", "y", "z".
class FLARX_API PropertyVector3KeyFrameEditor : public PropertyKeyFrameEditor<Vector3>
{
public:
    PropertyVector3KeyFrameEditor() : PropertyKeyFrameEditor("Vector3 Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<Vector3>* property, Track* track) override;
};

// "QuaternionKeyFrame": the graphs "x", "y", "z", "w".
class FLARX_API PropertyQuaternionKeyFrameEditor : public PropertyKeyFrameEditor<Quaternion>
{
public:
    PropertyQuaternionKeyFrameEditor() : PropertyKeyFrameEditor("Quaternion Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<Quaternion>* property, Track* track) override;
};

// "UV2KeyFrame": the graphs "u1", "v1", "u2", "v2", edited over the
// property's texture.
class FLARX_API PropertyUV2KeyFrameEditor : public PropertyKeyFrameEditor<Vector4>
{
public:
    PropertyUV2KeyFrameEditor() : PropertyKeyFrameEditor("UV2 Frames") {}

protected:
    void DisplayFrames(PLib::PropertyKeyFrame<Vector4>* property, Track* track) override;
};

// "Vector4KeyFrame": shown in no graph.
class FLARX_API PropertyVector4KeyFrameEditor : public PropertyKeyFrameEditor<Vector4>
{
public:
    PropertyVector4KeyFrameEditor() : PropertyKeyFrameEditor("Vector4 Frames") {}
};
