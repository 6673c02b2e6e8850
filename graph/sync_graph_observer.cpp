/*
 * Turns one user edit in a component's graph into the same edit in its sibling graphs and then one
 * write to the track. Each notification enters from the idle state, marks the observer busy for as
 * long as it works, and hands over to the matching worker. The worker finds the slot by graph
 * name, lets the derived class adjust values, updates the siblings and finally the key. This
 * relies on point indices matching key indices across the graphs.
 */
#include "graph/sync_graph_observer.h"

// Sets the sync state for one notification's work.
class SyncGraphObserver::StateScope
{
public:
    StateScope(SyncGraphObserver& observer, SyncState state) : observer_(observer)
    {
        observer_.syncState_ = state;
    }
    // Runs on early returns too, so an unknown graph name cannot leave the observer busy and deaf
    // to later edits.
    ~StateScope() { observer_.syncState_ = Idle; }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    SyncGraphObserver& observer_;
};

// Linear search over the slots in use; graph names must differ, as the first match wins.
int SyncGraphObserver::SlotOf(const CString& name) const
{
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        if (GetSlotName(slot) == name)
            return slot;
    return -1;
}

int SyncGraphObserver::GraphOf(const GraphCtrl& graph, int slot) const
{
    return graph.GetGraphIndex(GetSlotName(slot));
}

void SyncGraphObserver::OnPointMove(GraphCtrl& graph, const CString& name, Vector2& point,
                                    int index)
{
    if (syncState_ != Idle)
        return;
    StateScope scope(*this, Moving);
    PointMove(graph, name, point, index);
}

void SyncGraphObserver::OnPointAdd(GraphCtrl& graph, const CString& name, Vector2& point, int index)
{
    if (syncState_ != Idle)
        return;
    StateScope scope(*this, Adding);
    AddPoints(graph, name, point, index);
}

void SyncGraphObserver::OnPointRemove(GraphCtrl& graph, const CString& name, const Vector2&,
                                      int index)
{
    if (syncState_ != Idle)
        return;
    StateScope scope(*this, Removing);
    RemovePoints(graph, name, index);
}

void SyncGraphObserver::PointMove(GraphCtrl& graph, const CString& name, Vector2& point, int index)
{
    const int moved = SlotOf(name);
    if (moved < 0)
        return;
    LimitMoved(point.y);
    // Pointers to the siblings' y values inside the control, so AdjustMoved changes the displayed
    // points directly. Slots without a point stay null.
    std::array<float*, kMaxSlots> siblings{};
    for (int slot = 0; slot < GetSlotCount(); ++slot)
    {
        if (slot == moved || !IsSibling(moved, slot))
            continue;
        if (Vector2* p = graph.GetPointByIndex(GraphOf(graph, slot), index))
        {
            p->x = point.x;
            siblings[static_cast<size_t>(slot)] = &p->y;
        }
    }
    AdjustMoved(moved, point.y, siblings);
    // Read back only after AdjustMoved, so the key gets the adjusted values; a slot left null
    // gives 0.
    Values values{};
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        if (const float* y = siblings[static_cast<size_t>(slot)])
            values[static_cast<size_t>(slot)] = *y;
    values[static_cast<size_t>(moved)] = point.y;
    WriteKey(index, point.x, values, moved, false);
}

void SyncGraphObserver::AddPoints(GraphCtrl& graph, const CString& name, Vector2& point, int)
{
    const int moved = SlotOf(name);
    if (moved < 0)
        return;
    Values values{};
    values[static_cast<size_t>(moved)] = point.y;
    // Adjust before adding: the siblings are created with their final values, and the new point
    // takes its own through the reference.
    AdjustAdded(moved, values);
    point.y = values[static_cast<size_t>(moved)];
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        if (slot != moved && IsSibling(moved, slot))
            graph.AddPoint(GraphOf(graph, slot), {point.x, values[static_cast<size_t>(slot)]});
    // An insertion has no existing key to address, hence index -1.
    WriteKey(-1, point.x, values, moved, true);
}

void SyncGraphObserver::RemovePoints(GraphCtrl& graph, const CString& name, int index)
{
    const int moved = SlotOf(name);
    if (moved < 0)
        return;
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        if (slot != moved && IsSibling(moved, slot))
            graph.RemovePoint(GraphOf(graph, slot), index);
    RemoveTrackKey(index);
}
