#pragma once

#include <array>

#include "graph/property_graph.h"

// The base of the observers that show a track of several components, one
// graph per component ("slot"), and keep the graphs in step: a point moved,
// added or removed in one graph moves, adds or removes the same-index point
// of its sibling graphs, and the key takes the values of all of them.
//
// While the observer changes the control itself (sync state not idle) the
// control's echo of those changes is ignored.
class FLARX_API SyncGraphObserver : public PropertyGraph
{
public:
    enum SyncState
    {
        Idle = 0,
        Adding = 1,
        Removing = 2,
        Moving = 3,
    };

    void OnPointMove(GraphCtrl& graph, const CString& name, Vector2& point, int index) override;
    void OnPointAdd(GraphCtrl& graph, const CString& name, Vector2& point, int index) override;
    void OnPointRemove(GraphCtrl& graph, const CString& name, const Vector2& point,
                       int index) override;

    int GetSyncState() const { return syncState_; }

protected:
    static constexpr int kMaxSlots = 4;
    // A value per slot.
    using Values = std::array<float, kMaxSlots>;

    // The graphs, slot by slot.
    virtual int GetSlotCount() const = 0;
    virtual const CString& GetSlotName(int slot) const = 0;
    // Whether `slot` follows a change in `moved`.
    virtual bool IsSibling(int moved, int slot) const = 0;

    // A move: the moved value as it may be stored.
    virtual void LimitMoved(float& /*y*/) const {}
    // A move after the siblings took the new time: may adjust the moved and
    // the siblings' values (in slot order, null for a missing graph).
    virtual void AdjustMoved(int /*moved*/, float& /*y*/, const std::array<float*, kMaxSlots>&) {}
    // An addition: the moved value and the siblings' start values (0) as
    // they are added.
    virtual void AdjustAdded(int /*moved*/, Values& /*values*/) {}
    // Writes key `index` from the values (a move) or inserts a new key (an
    // addition). `moved` is the slot the user changed.
    virtual void WriteKey(int index, float time, const Values& values, int moved, bool adding) = 0;
    // Removes key `index`.
    virtual void RemoveTrackKey(int index) = 0;

    // PointMove, AddPoints, RemovePoints: the work of each notification,
    // with the sync state set.
    void PointMove(GraphCtrl& graph, const CString& name, Vector2& point, int index);
    void AddPoints(GraphCtrl& graph, const CString& name, Vector2& point, int index);
    void RemovePoints(GraphCtrl& graph, const CString& name, int index);

    // The slot of a graph name, or -1.
    int SlotOf(const CString& name) const;
    // The control's graph of a slot, or -1.
    int GraphOf(const GraphCtrl& graph, int slot) const;

    // Rebuilds the graphs (by slot, graph index = slot) from `keys`, each
    // key giving one value per slot through `split`.
    template <typename T, typename Split>
    void RefreshSlots(const KeyFrame<T>* track, int slotCount, Split split)
    {
        GraphCtrl* graph = GetGraph();
        if (!graph)
            return;
        graph->RemoveAllPoints();
        if (!track)
            return;
        for (const auto& key : track->GetKeys())
        {
            const Values values = split(key.value);
            for (int slot = 0; slot < slotCount; ++slot)
                graph->AddPoint(slot, {key.time, values[static_cast<size_t>(slot)]});
        }
    }

private:
    class StateScope;

    int syncState_ = Idle;
};
