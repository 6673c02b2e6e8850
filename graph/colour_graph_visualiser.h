#pragma once

#include "graph/graph_ctrl_observer.h"

// The strip under a colour graph: along the time axis the colour the four
// graphs "r", "g", "b", "a" give (upper half) and its alpha as a grey
// (lower half).
class FLARX_API ColourGraphVisualiser : public GraphVisualiser
{
public:
    static constexpr int prefHeight = 30;

    int GetPreferredHeight() override { return prefHeight; }
    void Draw(const GraphCtrl& graph, QPainter& dc, const QRect& rect, GraphFunction& function,
              const Graphs& graphs) override;
    // Anything but four graphs: the strip is left blank.
    virtual void DrawError(const GraphCtrl& graph, QPainter& dc, const QRect& rect);
};
