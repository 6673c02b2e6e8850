#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/vector.h"
#include "platform/cstring.h"
#include "platform/export.h"

class GraphCtrl;
class GraphFunction;
struct GraphControlPoints;
class QPainter;
class QRect;

// Hears every change the user makes in a graph control. `name` is the
// graph's name and `index` the point's index in its graph. An edit of a
// point runs from OnPointMoveBegin through any number of OnPointMove calls
// to OnPointMoveDone; the observer may change the proposed position in
// OnPointMove. Adding and removing a point are single calls.
class FLARX_API GraphCtrlObserver
{
public:
    virtual ~GraphCtrlObserver();

    virtual void OnPointMoveBegin(GraphCtrl& /*graph*/, const CString& /*name*/, Vector2& /*point*/,
                                  int /*index*/)
    {
    }
    virtual void OnPointMove(GraphCtrl& graph, const CString& name, Vector2& point, int index) = 0;
    virtual void OnPointMoveDone(GraphCtrl& /*graph*/, const CString& /*name*/, Vector2& /*point*/,
                                 int /*index*/)
    {
    }
    virtual void OnPointAdd(GraphCtrl& graph, const CString& name, Vector2& point, int index) = 0;
    virtual void OnPointRemove(GraphCtrl& graph, const CString& name, const Vector2& point,
                               int index) = 0;
    virtual void OnSetXScale(GraphCtrl& /*graph*/, float /*scale*/) {}
    virtual void OnSetYScale(GraphCtrl& /*graph*/, float /*minimum*/, float /*maximum*/) {}
    virtual void OnSetAutoScale(GraphCtrl& /*graph*/, bool /*on*/) {}
};

// Edits one point of a graph numerically (a dialog). True when it changed
// the point.
class FLARX_API GraphCtrlPointEditor
{
public:
    virtual ~GraphCtrlPointEditor();
    virtual bool OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex) = 0;
};

// Draws a strip under the graph (the colour ramp of a colour track).
class FLARX_API GraphVisualiser
{
public:
    using Graphs = ChunkList<GraphControlPoints*, 10>;

    virtual ~GraphVisualiser();
    // Pixels the strip wants.
    virtual int GetPreferredHeight() = 0;
    // `rect` is the strip, in the control's coordinates.
    virtual void Draw(const GraphCtrl& graph, QPainter& dc, const QRect& rect,
                      GraphFunction& function, const Graphs& graphs) = 0;
};
