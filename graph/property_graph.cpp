/*
 * Passes edits made in the graph control to the owner of the shown property, and rebuilds the
 * graph when that property changes elsewhere. The first OnPointMoveBegin of an edit saves the
 * track's bytes and sends begin-change; EndOpenEdit compares them with the current bytes and sends
 * either change or cancel-change. While moving_ is set, OnChange does not rebuild the graph under
 * the user's hand.
 */
#include "graph/property_graph.h"

#include "foundation/properties/byte_stream.h"
#include "foundation/properties/property_owner.h"
#include "keyframes/property_key_frame_base.h"

PropertyGraph::~PropertyGraph()
{
    if (property_ && property_->GetOwner())
        property_->GetOwner()->RemoveObserver(this);
}

void PropertyGraph::SetProperty(PLib::PropertyKeyFrameBase* property)
{
    // Must come before property_ is replaced, so that the closing notification goes to the
    // property on which the edit began.
    EndOpenEdit();
    if (property_ && property_->GetOwner())
        property_->GetOwner()->RemoveObserver(this);
    property_ = property;
    if (property_ && property_->GetOwner())
        property_->GetOwner()->AddObserver(this);
}

void PropertyGraph::SendBeginChange()
{
    if (property_ && property_->GetOwner())
        property_->GetOwner()->SendBeginChange(*property_, nullptr);
}

void PropertyGraph::SendChange()
{
    if (property_ && property_->GetOwner())
        property_->GetOwner()->SendChange(*property_);
}

void PropertyGraph::SendCancelChange()
{
    if (property_ && property_->GetOwner())
        property_->GetOwner()->SendCancelChange(*property_);
}

std::vector<uint8_t> PropertyGraph::Snapshot() const
{
    PLib::ByteWriter out;
    PLib::PropertyError error;
    // Without a property, or when writing fails, the snapshot is empty.
    if (!property_ || !property_->WriteData(out, error))
        return {};
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetPosition());
}

void PropertyGraph::OnPointMoveBegin(GraphCtrl&, const CString&, Vector2& point, int)
{
    // The points of one edit (all the points of a Shift drag) begin it
    // together: the property hears one begin-change.
    if (!moving_ && property_)
    {
        // The track is saved before the notification, so that nothing done in answer to it can get
        // into the state compared later.
        SetMoveStartPoint(point);
        startTrack_ = Snapshot();
        SendBeginChange();
    }
    moving_ = true;
}

void PropertyGraph::OnPointMoveDone(GraphCtrl&, const CString&, Vector2&, int)
{
    EndOpenEdit();
}

void PropertyGraph::EndOpenEdit()
{
    if (moving_ && property_ && GetMoveStartPoint().valid)
    {
        // Marked as ended before anyone is notified, so that a nested call made during the
        // notification does not send a second one.
        InvalidateMoveStartPoint();
        // Any key may have changed, not just the one the edit began with.
        if (Snapshot() != startTrack_)
            SendChange();
        else
            SendCancelChange();
    }
    InvalidateMoveStartPoint();
    startTrack_.clear();
    // Cleared after the notification, so that this object's own OnChange
    // leaves the graph as the user left it.
    moving_ = false;
}

void PropertyGraph::OnSetXScale(GraphCtrl&, float scale)
{
    // A zero scale is not stored; RefreshGraph likewise shows a stored zero as 1.
    if (property_ && scale != 0)
        property_->SetXScale(scale);
}

void PropertyGraph::OnSetYScale(GraphCtrl&, float minimum, float maximum)
{
    if (!property_)
        return;
    property_->SetYScaleMin(minimum);
    property_->SetYScaleMax(maximum);
}

void PropertyGraph::OnSetAutoScale(GraphCtrl&, bool on)
{
    if (property_)
        property_->SetYAutoScale(on);
}

void PropertyGraph::OnChange(PLib::PropertyOwner*, const PLib::Property& property)
{
    // Compared by address, as the owner also reports its other properties here.
    if (!moving_ && &property == property_)
        RefreshGraph();
}

void PropertyGraph::OnShutdown(PLib::PropertyOwner* owner)
{
    if (!property_ || property_->GetOwner() != owner)
        return;
    owner->RemoveObserver(this);
    property_ = nullptr;
    // An open edit is dropped without a closing notification, because its property is going away.
    moving_ = false;
    InvalidateMoveStartPoint();
    ForgetTrack();
}

void PropertyGraph::RefreshGraph()
{
    GraphCtrl* graph = graph_;
    // The control is shared by several observers; one that is not attached at the moment must not
    // overwrite the points of another's track.
    if (!graph || graph->GetObserver() != this)
        return;
    // The rebuild adds and removes points through the control, which would
    // tell this object of each.
    const bool owned = graph->DeleteObserver();
    // The ownership flag was read before this call, and is given back with the observer after the
    // rebuild.
    graph->SetObserver(nullptr, false);
    RefreshGraphPoints();
    graph->SetObserver(this, owned);
    if (property_)
    {
        const float xScale = property_->GetXScale();
        graph->SetXScale(xScale != 0 ? xScale : 1);
        // A maximum not above the minimum means that the property has no range of its own, and the
        // control keeps the one it has.
        if (property_->GetYScaleMax() > property_->GetYScaleMin())
            graph->SetYScale(property_->GetYScaleMin(), property_->GetYScaleMax());
    }
    graph->update();
}
