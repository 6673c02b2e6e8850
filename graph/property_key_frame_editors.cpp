/*
 * Shows the track of a key-framed property in the shared graph control, with the observer and the
 * point editor that suit its value type. BeginEdit finds the property and hands its track to the
 * DisplayFrames of the matching editor. That empties the control, gives the observer its track,
 * sets scales and graphs, adds missing end keys and binds the observer last, which fills in the
 * points. The control, observers and point editors come from graphComps and are used again for the
 * next track, so each display must set whatever the previous one may have left behind.
 */
#include "graph/property_key_frame_editors.h"

#include <initializer_list>

#include "foundation/properties/property_owner.h"
#include "foundation/properties/property_type_id.h"
#include "graph/colour_graph_observer.h"
#include "graph/colour_graph_visualiser.h"
#include "graph/float_graph_observer.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"
#include "graph/graph_options.h"
#include "graph/graph_point_editors.h"
#include "graph/uv2_graph_sync_observer.h"
#include "graph/vector_graph_sync_observer.h"
#include "keyframes/property_uv2_key_frame.h"
#include "keyframes/property_vector2_key_frame.h"
#include "keyframes/property_vector3_key_frame.h"

// There is one pointer for each value type, not one for all editors, so each must be set
// separately. While it is null, DisplayFrames does nothing.
template <typename T>
GraphComponents* PropertyKeyFrameEditor<T>::graphComps = nullptr;

namespace
{

// The seven key-framed types, and no other.
bool IsKeyFramedType(PLib::PropertyTypeId id)
{
    // Relies on the order of the ids: the key-framed types must stay together, with
    // Vector2KeyFrame first and UV2KeyFrame last.
    return id >= PLib::PropertyTypeIds::Vector2KeyFrame && id <= PLib::PropertyTypeIds::UV2KeyFrame;
}

// One graph to add. The name is held by reference, so the string must live until AddGraphs
// returns; the colour has the form 0x00BBGGRR.
struct GraphEntry
{
    const CString& name;
    unsigned long colour;
};

// The steps every key-frame editor takes to show its track.
class TrackDisplay
{
public:
    explicit TrackDisplay(GraphCtrl& graph) : graph_(graph) {}

    // Empties the control and gives it the linear function.
    void Reset(GraphComponents& components, bool colourStrip)
    {
        graph_.Reset();
        graph_.SetFunction(components.GetLinearFunction(), false);
        graph_.SetAllowMatchAll(true);
        if (colourStrip)
            graph_.SetVisualiser(components.GetColourVisualiser(), false);
    }

    // The property's own scales: its value range when it has one (and then
    // its auto scale flag), else auto scale.
    void ScalesFromProperty(const PLib::PropertyKeyFrameBase& property)
    {
        graph_.SetXScale(property.GetXScale());
        // A range such as 0 … 0 counts as none, and the graph then scales itself.
        if (property.GetYScaleMax() > property.GetYScaleMin())
        {
            graph_.SetYScale(property.GetYScaleMin(), property.GetYScaleMax());
            graph_.SetAutoScale(property.IsYAutoScale());
        }
        else
        {
            graph_.SetAutoScale(true);
        }
    }
    void FixedScale(float minimum, float maximum)
    {
        // For values with known limits: the property's own scales are ignored and automatic
        // scaling is off.
        graph_.SetAutoScale(false);
        graph_.SetYScale(minimum, maximum);
    }

    void AddGraphs(std::initializer_list<GraphEntry> graphs)
    {
        for (const GraphEntry& g : graphs)
            graph_.AddGraph(g.name, g.colour, GraphConstraint::FixedEnds);
    }

    // Binds the observer and the point editor and draws the track.
    void Bind(PropertyGraph& observer, GraphCtrlPointEditor& editor, bool validateYScale)
    {
        // The order matters: RefreshGraph returns at once unless the observer knows the control
        // and the control's current observer is this one. Without both calls the graphs would stay
        // empty.
        observer.SetGraph(&graph_);
        // Passing false keeps the observer from being deleted by the control; it is needed again
        // for the next track.
        graph_.SetObserver(&observer, false);
        observer.RefreshGraph();
        graph_.SetEditor(&editor, false);
        // Done after the rebuild, when the track's points are in the control.
        if (validateYScale)
            graph_.ValidateYScale();
        graph_.update();
    }

private:
    GraphCtrl& graph_;
};

// The editors keep a key at the start and one at the end of every track
// they show. Adding them changes the document, so it is one change of the
// property, which undo can take back.
template <typename T>
void EnsureEndKeys(PLib::PropertyKeyFrameBase& property, KeyFrame<T>& track, const T& value)
{
    // The times are compared exactly: a key at 0.999 is not an end key, and another is added at 1.
    const auto hasKeyAt = [&](float time)
    {
        for (const auto& key : track.GetKeys())
            if (key.time == time)
                return true;
        return false;
    };
    const bool hasEnd = hasKeyAt(1);
    const bool hasStart = hasKeyAt(0);
    // A track with both keys is left alone and sends no notification, so that merely showing it
    // does not count as a change.
    if (hasEnd && hasStart)
        return;
    PLib::PropertyOwner* owner = property.GetOwner();
    // Without an owner the keys are still added, but nobody is told.
    if (owner)
        owner->SendBeginChange(property, nullptr);
    // Both keys get the same value, so an empty track becomes a constant one from 0 to 1.
    if (!hasEnd)
        track.AddKey(1, value);
    if (!hasStart)
        track.AddKey(0, value);
    if (owner)
        owner->SendChange(property);
}

unsigned long GraphColour(int index)
{
    return GraphOptions::GraphColourRef(index);
}

} // namespace

// Answers true in every case, also when there is nothing to show: no owner, no property of that
// name, or one of another type.
template <typename T>
bool PropertyKeyFrameEditor<T>::BeginEdit()
{
    PLib::PropertyOwnerList* owners = GetOwners();
    if (!owners || owners->IsEmpty())
        return true;
    // Only the first owner is asked, so with several selected the graph shows the track of the
    // first.
    PLib::Property* found = (*owners->Begin())->FindProperty(GetPropertyName().view());
    if (!found || !IsKeyFramedType(found->GetTypeId()))
        return true;
    // Only a track of this editor's value type.
    if (auto* property = dynamic_cast<PLib::PropertyKeyFrame<T>*>(found))
        DisplayFrames(property, property->GetKeyFrame());
    return true;
}

// Shows nothing by default; the editors of the concrete types override it.
template <typename T>
void PropertyKeyFrameEditor<T>::DisplayFrames(PLib::PropertyKeyFrame<T>*, Track*)
{
}

// The member templates are defined in this source file, so other sources can link only to the
// value types instantiated here.
template class PropertyKeyFrameEditor<float>;
template class PropertyKeyFrameEditor<Colour>;
template class PropertyKeyFrameEditor<Vector2>;
template class PropertyKeyFrameEditor<Vector3>;
template class PropertyKeyFrameEditor<Quaternion>;
template class PropertyKeyFrameEditor<Vector4>;

void PropertyFloatKeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<float>* property,
                                                Track* track)
{
    GraphComponents* c = graphComps;
    // Checked before the control is touched, so that with a part missing the graph keeps what it
    // shows.
    if (!c || !track || !c->GetGraphCtrl() || !c->GetFloatObserver() || !c->GetFloatEditor())
        return;
    TrackDisplay show(*c->GetGraphCtrl());
    show.Reset(*c, false);
    // The observer needs its track before Bind, whose RefreshGraph builds the points from it.
    c->GetFloatObserver()->SetFrames(track, property);
    c->GetGraphCtrl()->SetTitle(property->GetName());
    show.ScalesFromProperty(*property);
    static const CString f = "f";
    show.AddGraphs({{f, GraphColour(0)}});
    // Done before Bind, so that the first rebuild already includes the added keys.
    EnsureEndKeys(*property, *track, 0.0f);
    show.Bind(*c->GetFloatObserver(), *c->GetFloatEditor(), true);
}

void PropertyColourKeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<Colour>* property,
                                                 Track* track)
{
    GraphComponents* c = graphComps;
    if (!c || !track || !c->GetGraphCtrl() || !c->GetColourObserver() || !c->GetColourEditor())
        return;
    TrackDisplay show(*c->GetGraphCtrl());
    show.Reset(*c, true);
    c->GetColourObserver()->SetFrames(track, property);
    c->GetGraphCtrl()->SetTitle(property->GetName());
    // Colour components run from 0 to 1, so the scale is fixed, and Bind is told not to validate
    // it.
    show.FixedScale(0, 1);
    // The channels have colours of their own instead of those from the options. Blue is the high
    // byte, so 0x0000FF is red and 0xFF0000 is blue.
    show.AddGraphs({{ColourGraphObserver::rGraphName, 0x0000FF},
                    {ColourGraphObserver::gGraphName, 0x00FF00},
                    {ColourGraphObserver::bGraphName, 0xFF0000},
                    {ColourGraphObserver::aGraphName, 0x808080}});
    // A missing end key becomes transparent black.
    EnsureEndKeys(*property, *track, Colour(0, 0, 0, 0));
    show.Bind(*c->GetColourObserver(), *c->GetColourEditor(), false);
}

namespace
{

// The vector tracks: "x", "y" (and "z", "w") by mode.
template <typename T>
void ShowVectorTrack(GraphComponents& c, PLib::PropertyKeyFrame<T>& property, KeyFrame<T>& track,
                     int mode, bool normalised, const T& endValue)
{
    VectorGraphSyncObserver& observer = *c.GetVectorObserver();
    TrackDisplay show(*c.GetGraphCtrl());
    show.Reset(c, false);
    // The observer has a separate entry point for each value type, and the choice is made at
    // compile time because only the matching call accepts this track. Types other than the two
    // vectors go the quaternion way.
    if constexpr (std::is_same_v<T, Vector2>)
        observer.SetFramesV2(&track, &property);
    else if constexpr (std::is_same_v<T, Vector3>)
        observer.SetFramesV3(&track, &property);
    else
        observer.SetFramesQ(&track, &property);
    // Written for every track, with 0 when the length is free, so that the flag of a previous
    // unit-length track does not stay on the shared observer.
    observer.SetFlags(normalised ? VectorGraphSyncObserver::kUnitLength : 0);
    c.GetGraphCtrl()->SetTitle(property.GetName());
    // No component of a unit-length value can leave −1 … 1, so that range is fixed.
    if (mode == VectorGraphSyncObserver::QuaternionMode || normalised)
        show.FixedScale(-1, 1);
    else
        show.ScalesFromProperty(property);
    show.AddGraphs({{VectorGraphSyncObserver::xGraphName, GraphColour(0)},
                    {VectorGraphSyncObserver::yGraphName, GraphColour(1)}});
    // Relies on the modes ascending with the number of components: a Vector3 track passes this
    // test only, a quaternion also the next one, which adds w.
    if (mode >= VectorGraphSyncObserver::Vector3Mode)
        show.AddGraphs({{VectorGraphSyncObserver::zGraphName, GraphColour(2)}});
    if (mode == VectorGraphSyncObserver::QuaternionMode)
        show.AddGraphs({{VectorGraphSyncObserver::wGraphName, GraphColour(3)}});
    EnsureEndKeys(property, track, endValue);
    // The scale is validated only where it came from the property; the fixed range stays as it is.
    show.Bind(observer, *c.GetVectorEditor(),
              mode != VectorGraphSyncObserver::QuaternionMode && !normalised);
}

// Tests the components pointer first, so callers may pass null.
bool HasVectorParts(const GraphComponents* c)
{
    return c && c->GetGraphCtrl() && c->GetVectorObserver() && c->GetVectorEditor();
}

// The track of a vector property of class P: its labels, and whether it is
// held at unit length, when the property is one.
template <typename P, typename T>
void ShowVectorProperty(GraphComponents* c, PLib::PropertyKeyFrame<T>* property, KeyFrame<T>* track,
                        int mode, const T& endValue)
{
    if (!track || !HasVectorParts(c))
        return;
    // The cast gives null for a property of another class with the same value type; its track is
    // then shown with free length.
    auto* vector = dynamic_cast<P*>(property);
    const bool normalised = vector && vector->IsNormalised();
    VectorGraphEditor& editor = *c->GetVectorEditor();
    // The editor is shared, so mode and normalising are set on each display; OnEdit reads them
    // when the user opens a point.
    editor.SetMode(mode);
    editor.SetNormalised(normalised);
    if (vector)
    {
        // A two-component property has no z label, so a fixed text fills the third place.
        if constexpr (std::is_same_v<T, Vector2>)
            editor.SetLabels(vector->GetXLabel(), vector->GetYLabel(), "Z");
        else
            editor.SetLabels(vector->GetXLabel(), vector->GetYLabel(), vector->GetZLabel());
    }
    ShowVectorTrack(*c, *property, *track, mode, normalised, endValue);
}

} // namespace

void PropertyVector2KeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<Vector2>* property,
                                                  Track* track)
{
    // The end value has length 1, so it also suits a property held at unit length.
    ShowVectorProperty<PLib::PropertyVector2KeyFrame>(
        graphComps, property, track, VectorGraphSyncObserver::Vector2Mode, Vector2{0, 1});
}

void PropertyVector3KeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<Vector3>* property,
                                                  Track* track)
{
    // Again a unit vector, here along z.
    ShowVectorProperty<PLib::PropertyVector3KeyFrame>(
        graphComps, property, track, VectorGraphSyncObserver::Vector3Mode, Vector3{0, 0, 1});
}

void PropertyQuaternionKeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<Quaternion>* property,
                                                     Track* track)
{
    GraphComponents* c = graphComps;
    if (!track || !HasVectorParts(c))
        return;
    // Only the mode is needed: in this mode the editor opens the quaternion dialog and reads
    // neither the labels nor the normalised flag. The end value passed below is the identity,
    // meaning no rotation.
    c->GetVectorEditor()->SetMode(VectorGraphSyncObserver::QuaternionMode);
    // A quaternion always stays at unit length.
    ShowVectorTrack(*c, *property, *track, VectorGraphSyncObserver::QuaternionMode, true,
                    Quaternion{0, 0, 0, 1});
}

void PropertyUV2KeyFrameEditor::DisplayFrames(PLib::PropertyKeyFrame<Vector4>* property,
                                              Track* track)
{
    GraphComponents* c = graphComps;
    if (!c || !track || !c->GetGraphCtrl() || !c->GetUVObserver() || !c->GetUVEditor())
        return;
    TrackDisplay show(*c->GetGraphCtrl());
    show.Reset(*c, false);
    c->GetUVObserver()->SetFrames(track, property);
    c->GetGraphCtrl()->SetTitle(property->GetName());
    // UV values are not tied to a fixed range, so the property's own scales apply.
    show.ScalesFromProperty(*property);
    show.AddGraphs({{UV2GraphSyncObserver::u1GraphName, GraphColour(0)},
                    {UV2GraphSyncObserver::v1GraphName, GraphColour(1)},
                    {UV2GraphSyncObserver::u2GraphName, GraphColour(2)},
                    {UV2GraphSyncObserver::v2GraphName, GraphColour(3)}});
    EnsureEndKeys(*property, *track, Vector4{0, 0, 1, 1});
    show.Bind(*c->GetUVObserver(), *c->GetUVEditor(), false);
    // A Vector4 track may belong to a property of another type, which has no texture file to
    // offer.
    const auto* uv = property->GetTypeId() == PLib::PropertyTypeIds::UV2KeyFrame
                         ? dynamic_cast<const PLib::PropertyUV2KeyFrame*>(property)
                         : nullptr;
    // Set in both cases, because null clears the file left by the previous property. The editor
    // keeps only the pointer, so the string must stay alive as long as points can be edited.
    c->GetUVEditor()->SetTextureFile(uv ? uv->GetTextureFile() : nullptr);
}
