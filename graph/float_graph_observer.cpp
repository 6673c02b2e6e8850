#include "graph/float_graph_observer.h"

void FloatGraphObserver::SetFrames(KeyFrame<float>* track, PLib::PropertyKeyFrameBase* property)
{
    track_ = track;
    SetProperty(property);
}

void FloatGraphObserver::OnPointMove(GraphCtrl&, const CString&, Vector2& point, int index)
{
    if (track_)
        track_->SetKey(index, point.x, point.y);
}

// The control inserts points by the rule AddKey inserts keys by, so point
// and key indices agree.
void FloatGraphObserver::OnPointAdd(GraphCtrl&, const CString&, Vector2& point, int)
{
    InsertKey(track_, point.x, point.y);
}

void FloatGraphObserver::OnPointRemove(GraphCtrl&, const CString&, const Vector2&, int index)
{
    RemoveKey(track_, index);
}

void FloatGraphObserver::RefreshGraphPoints()
{
    GraphCtrl* graph = GetGraph();
    if (!track_ || !graph)
        return;
    graph->RemoveAllPoints();
    for (const auto& key : track_->GetKeys())
        graph->AddPoint(0, {key.time, key.value});
}
