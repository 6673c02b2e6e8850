#pragma once

#include <QPointer>
#include <cstdint>
#include <vector>

#include "foundation/properties/observers.h"
#include "foundation/tracks/key_frame.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_ctrl_observer.h"
#include "platform/export.h"

namespace PLib
{
class PropertyKeyFrameBase;
}

// The base of the observers that show a key-framed property's track in the
// graph control and write the user's edits back into it. It hears the
// control (GraphCtrlObserver) and the property's owner
// (PropertyOwnerObserver).
//
// An edit of points (a drag, a match, a numeric edit) is one change of the
// property: begin-change when it starts, then changed when it ends with the
// track different from how it began (any key, not just the one under the
// mouse), else cancel-change. Adding and removing a point are single
// changes. Changes made elsewhere (undo, loading, another editor) rebuild
// the graph from the track; a rebuild is not echoed back to the track.
//
// The graph's scale settings go into the property's graph settings
// directly, without notifications.
class FLARX_API PropertyGraph : public GraphCtrlObserver, public PLib::PropertyOwnerObserver
{
public:
    struct MoveStartPoint
    {
        bool valid = false;
        Vector2 point;
    };

    PropertyGraph() = default;
    // Leaves the owner it observes.
    ~PropertyGraph() override;
    PropertyGraph(const PropertyGraph&) = delete;
    PropertyGraph& operator=(const PropertyGraph&) = delete;

    void OnPointMoveBegin(GraphCtrl& graph, const CString& name, Vector2& point,
                          int index) override;
    void OnPointMoveDone(GraphCtrl& graph, const CString& name, Vector2& point, int index) override;
    void OnSetXScale(GraphCtrl& graph, float scale) override;
    void OnSetYScale(GraphCtrl& graph, float minimum, float maximum) override;
    void OnSetAutoScale(GraphCtrl& graph, bool on) override;
    // Rebuilds the control's points from the track (when the control is this
    // object's) and gives it the property's scales.
    virtual void RefreshGraph();

    void OnChange(PLib::PropertyOwner* owner, const PLib::Property& property) override;
    // The shown property's owner goes: the property and track are forgotten.
    void OnShutdown(PLib::PropertyOwner* owner) override;

    void SetGraph(GraphCtrl* graph) { graph_ = graph; }
    GraphCtrl* GetGraph() const { return graph_; }
    // Observes the property's owner instead of the previous one's. An edit
    // still open on the previous property ends first.
    void SetProperty(PLib::PropertyKeyFrameBase* property);
    PLib::PropertyKeyFrameBase* GetProperty() const { return property_; }

protected:
    // Fills the control's graphs with the track's keys.
    virtual void RefreshGraphPoints() = 0;
    // Drops the track (its owner is going).
    virtual void ForgetTrack() = 0;

    bool IsMoving() const { return moving_; }
    void SetMoveStartPoint(const Vector2& point) { moveStart_ = {true, point}; }
    void InvalidateMoveStartPoint() { moveStart_.valid = false; }
    const MoveStartPoint& GetMoveStartPoint() const { return moveStart_; }

    // One change of the track as a single step: begin-change, `edit`,
    // changed (the notifications only when the property has an owner).
    template <typename Edit>
    void ChangeTrack(Edit edit)
    {
        SendBeginChange();
        edit();
        SendChange();
    }
    template <typename T>
    void InsertKey(KeyFrame<T>* track, float time, const T& value)
    {
        if (track)
            ChangeTrack([&] { track->AddKey(time, value); });
    }
    template <typename T>
    void RemoveKey(KeyFrame<T>* track, int index)
    {
        if (track)
            ChangeTrack([&] { track->RemoveKey(index); });
    }

private:
    void SendBeginChange();
    void SendChange();
    void SendCancelChange();
    // The track's bytes, to tell whether an edit changed it.
    std::vector<uint8_t> Snapshot() const;
    void EndOpenEdit();

    bool moving_ = false;
    QPointer<GraphCtrl> graph_;
    PLib::PropertyKeyFrameBase* property_ = nullptr;
    MoveStartPoint moveStart_;
    std::vector<uint8_t> startTrack_;
};
