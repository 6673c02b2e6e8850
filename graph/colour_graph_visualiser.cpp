/*
 * Paints a strip column by column, asking the graph control for the time at each column and the
 * function for each graph's value there. The first three values become the colour of the upper
 * half, the fourth the grey below it. The function serves one graph at a time, between Begin and
 * End.
 */
#include "graph/colour_graph_visualiser.h"

#include <QPainter>
#include <cmath>

#include "graph/graph_control_points.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"

void ColourGraphVisualiser::DrawError(const GraphCtrl& graph, QPainter& dc, const QRect& rect)
{
    dc.fillRect(rect, graph.palette().color(QPalette::Base));
}

void ColourGraphVisualiser::Draw(const GraphCtrl& graph, QPainter& dc, const QRect& rect,
                                 GraphFunction& function, const Graphs& graphs)
{
    if (graphs.GetCount() != 4)
        return DrawError(graph, dc, rect);
    const int half = rect.height() / 2;
    for (int column = rect.left(); column < rect.left() + rect.width(); ++column)
    {
        float t = 0;
        float unused = 0;
        graph.Pixel2Point(column, 0, t, unused);
        int bytes[4] = {};
        int channel = 0;
        for (const GraphControlPoints* g : graphs)
        {
            function.Begin(g->points);
            // The low eight bits of the truncated value, as a byte is stored.
            const float v = std::trunc(function.Evaluate(t) * 255.0f);
            // Taking fmod before the cast keeps the number within int's range. A value of 1.5
            // gives 382 and ends as 126; -0.5 gives -127 and ends as 129.
            bytes[channel++] = std::isfinite(v) ? static_cast<int>(std::fmod(v, 256.0f)) & 0xFF : 0;
            function.End();
        }
        dc.fillRect(column, rect.top(), 1, half, QColor(bytes[0], bytes[1], bytes[2]));
        dc.fillRect(column, rect.top() + half, 1, rect.height() - half,
                    QColor(bytes[3], bytes[3], bytes[3]));
    }
}
