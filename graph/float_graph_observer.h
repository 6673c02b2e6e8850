#pragma once

#include "foundation/tracks/key_frame.h"
#include "graph/property_graph.h"

// Shows a float track as one graph (index 0): a point per key at (time,
// value).
class FLARX_API FloatGraphObserver : public PropertyGraph
{
public:
    void OnPointMove(GraphCtrl& graph, const CString& name, Vector2& point, int index) override;
    void OnPointAdd(GraphCtrl& graph, const CString& name, Vector2& point, int index) override;
    void OnPointRemove(GraphCtrl& graph, const CString& name, const Vector2& point,
                       int index) override;

    // Stores the track, then observes the property.
    void SetFrames(KeyFrame<float>* track, PLib::PropertyKeyFrameBase* property);
    KeyFrame<float>* GetFrames() const { return track_; }

protected:
    void RefreshGraphPoints() override;
    void ForgetTrack() override { track_ = nullptr; }

private:
    KeyFrame<float>* track_ = nullptr;
};
