/*
 * Keeps a four-component track in step with four graphs, where the slot number picks both the
 * graph and the vector component. The base class drives the edits and calls back here to limit
 * values and store keys.
 */
#include "graph/uv2_graph_sync_observer.h"

#include <algorithm>

const CString UV2GraphSyncObserver::u1GraphName = "u1";
const CString UV2GraphSyncObserver::v1GraphName = "v1";
const CString UV2GraphSyncObserver::u2GraphName = "u2";
const CString UV2GraphSyncObserver::v2GraphName = "v2";

void UV2GraphSyncObserver::SetFrames(KeyFrame<Vector4>* track, PLib::PropertyKeyFrameBase* property)
{
    track_ = track;
    SetProperty(property);
}

const CString& UV2GraphSyncObserver::GetSlotName(int slot) const
{
    // This order must match the component order in WriteKey and RefreshGraphPoints; slot must be 0
    // to 3.
    static const CString* const names[] = {&u1GraphName, &v1GraphName, &u2GraphName, &v2GraphName};
    return *names[slot];
}

void UV2GraphSyncObserver::LimitMoved(float& y) const
{
    y = std::clamp(y, -1.0f, 1.0f);
}

// AddPoints does not call LimitMoved itself, so a new point is clamped here: 1.4 is stored as 1.
void UV2GraphSyncObserver::AdjustAdded(int moved, Values& values)
{
    LimitMoved(values[static_cast<size_t>(moved)]);
}

// The key takes the new time too, as the vector keys do.
void UV2GraphSyncObserver::WriteKey(int index, float time, const Values& v, int, bool adding)
{
    const Vector4 value{v[0], v[1], v[2], v[3]};
    if (adding)
        InsertKey(track_, time, value);
    else if (track_)
        track_->SetKey(index, time, value);
}

void UV2GraphSyncObserver::RefreshGraphPoints()
{
    RefreshSlots(track_, 4, [](const Vector4& v) { return Values{v.x, v.y, v.z, v.w}; });
}
