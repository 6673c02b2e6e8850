#pragma once

#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "graph/sync_graph_observer.h"

// Shows a track of texture-coordinate pairs as the graphs "u1", "v1", "u2"
// and "v2" (the key's x, y, z and w), which all move together; values stay
// within −1 … 1.
class FLARX_API UV2GraphSyncObserver : public SyncGraphObserver
{
public:
    static const CString u1GraphName;
    static const CString v1GraphName;
    static const CString u2GraphName;
    static const CString v2GraphName;

    // Stores the track, then observes the property.
    void SetFrames(KeyFrame<Vector4>* track, PLib::PropertyKeyFrameBase* property);
    KeyFrame<Vector4>* GetFrames() const { return track_; }

protected:
    void RefreshGraphPoints() override;
    void ForgetTrack() override { track_ = nullptr; }
    int GetSlotCount() const override { return 4; }
    const CString& GetSlotName(int slot) const override;
    bool IsSibling(int moved, int slot) const override { return slot != moved; }
    void LimitMoved(float& y) const override;
    void AdjustAdded(int moved, Values& values) override;
    void WriteKey(int index, float time, const Values& values, int moved, bool adding) override;
    void RemoveTrackKey(int index) override { RemoveKey(track_, index); }

private:
    KeyFrame<Vector4>* track_ = nullptr;
};
