#pragma once

#include <QWidget>
#include <vector>

#include "attrview/tool_tip_wnd_ext.h"
#include "foundation/containers/chunk_list.h"
#include "foundation/math/vector.h"
#include "graph/graph_control_points.h"
#include "graph/graph_geometry.h"
#include "platform/cstring.h"
#include "platform/export.h"

class GraphCtrlObserver;
class GraphCtrlPointEditor;
class GraphFunction;
class GraphVisualiser;
class QMenu;

// The window in which the user edits curves: one or more named graphs of
// control points, drawn through one interpolation function over a plot area
// with labelled axes. The user drags points (Shift adds the points under the
// mouse to the selection), adds and deletes them, copies a neighbour's value
// ("Match Point"), sets the value range (the "Graph Scale" dialog, the
// mouse wheel) and the label scale of the time axis, and picks the graph
// that wins when points overlap (the digit keys, "Prefer Graph").
//
// The control knows nothing about what its graphs stand for: it reports
// every change to one observer, asks one point editor to edit a point
// numerically (a double click), and lets one visualiser draw a strip under
// the plot. An edit of points runs from OnPointMoveBegin to OnPointMoveDone;
// a drag always ends, with its done notifications sent once: when the
// button is released (inside the window or not), on Escape, when the
// control loses the focus and when it is hidden. Nothing is edited or drawn
// through a plot area or value range with no extent.
//
// Setters only store; they neither repaint nor notify.
class FLARX_API GraphCtrl : public QWidget
{
public:
    using Graphs = ChunkList<GraphControlPoints*, 10>;

    // The commands of the point menu.
    enum Command
    {
        CmdMatchLeft = 138,
        CmdMatchRight = 139,
        CmdMatchAllLeft = 1007,
        CmdMatchAllRight = 1008,
        CmdAutoScale = 1010,
        CmdSetScaleY = 1011,
        CmdPreferGraph = 1213, // + graph index
        CmdSetScaleX = 32771,
        CmdAddPoint = 32772,
        CmdDeletePoint = 32773,
        CmdEditPoint = 32778,
        CmdAddPointToGraph = 32875, // + graph index
    };

    // A selected point: its graph's index and its index in the graph.
    struct Selected
    {
        int graph;
        int point;
        bool operator==(const Selected&) const = default;
    };

    // A label of the axes: where it goes (pixels) and what it reads.
    struct Label
    {
        QRect rect;
        CString text;
        bool xAxis;
    };

    explicit GraphCtrl(GraphFunction* function = nullptr, bool deleteFunction = false,
                       QWidget* parent = nullptr);
    ~GraphCtrl() override;
    GraphCtrl(const GraphCtrl&) = delete;
    GraphCtrl& operator=(const GraphCtrl&) = delete;

    void SetTitle(const CString& title) { title_ = title; }
    const CString& GetTitle() const { return title_; }
    void SetFunction(GraphFunction* function, bool deleteFunction);
    GraphFunction* GetFunction() const { return function_; }
    void SetObserver(GraphCtrlObserver* observer, bool deleteObserver);
    GraphCtrlObserver* GetObserver() const { return observer_; }
    // Whether the control deletes its observer.
    bool DeleteObserver() const { return deleteObserver_; }
    void SetEditor(GraphCtrlPointEditor* editor, bool deleteEditor);
    GraphCtrlPointEditor* GetEditor() const { return editor_; }
    void SetVisualiser(GraphVisualiser* visualiser, bool deleteVisualiser);
    GraphVisualiser* GetVisualiser() const { return visualiser_; }
    void SetAllowMatchAll(bool allow) { allowMatchAll_ = allow; }
    bool AllowMatchAll() const { return allowMatchAll_; }
    // Fit the value range to the points at every paint.
    void SetAutoScale(bool on) { autoScale_ = on; }
    bool AutoScale() const { return autoScale_; }
    void SetAllowMultiSelect(bool allow) { allowMultiSelect_ = allow; }
    bool AllowMultiSelect() const { return allowMultiSelect_; }
    void SetYScale(float minimum, float maximum);
    // The value range shown (fitted to the points with auto scale).
    float GetYMin() const;
    float GetYMax() const;
    // Multiplies x in labels and tool tips only.
    void SetXScale(float scale) { xScale_ = scale; }
    float GetXScale() const { return xScale_; }
    // The time range shown: from 0 or the smallest x to the largest x (1
    // when that is 0).
    float GetXMin() const;
    float GetXMax() const;

    // Appends a graph; its index.
    int AddGraph(const CString& name, unsigned long colour, int constraints);
    // Clears the selection, then deletes the graph; false for no such graph.
    bool RemoveGraph(int index);
    // The first graph of exactly that name, or -1.
    int GetGraphIndex(const CString& name) const;
    int GetGraphCount() const { return graphs_.GetCount(); }
    GraphControlPoints* GetGraph(int index) const;
    const Graphs& GetGraphs() const { return graphs_; }

    // Inserts the point after the points with an x not greater than its own
    // and tells the observer; the new point's index, or -1 without such a
    // graph.
    int AddPoint(int graph, const Vector2& point);
    // Remove a point (the first with both coordinates, that x or that y
    // equal; or by index) unless the constraints protect it, telling the
    // observer; whether one was removed.
    bool RemovePoint(int graph, const Vector2& point);
    bool RemovePointByX(int graph, float x);
    bool RemovePointByY(int graph, float y);
    bool RemovePoint(int graph, int index);
    bool RemovePointByIndex(int graph, int index);
    // Empties every graph and the selection without telling the observer.
    void RemoveAllPoints();
    // The stored point, or null.
    Vector2* GetPointByIndex(int graph, int index) const;
    Vector2* GetPointByX(int graph, float x) const;
    Vector2* GetPointByY(int graph, float y) const;

    // Back to the empty state: no title, function, observer, editor,
    // visualiser or graphs (the owned ones deleted), default settings. The
    // value range stays.
    void Reset();
    // Widens the value range to take in every graph's points (and with auto
    // scale rounds it to tens).
    void ValidateYScale();

    // Between graph units and pixels of the plot area as the control shows
    // it now.
    void Point2Pixel(float x, float y, int& px, int& py) const;
    void Pixel2Point(int px, int py, float& x, float& y) const;
    // The plot area and the visualiser's strip, right and bottom exclusive.
    GraphGeometry::Rect GetGraphRect() const;
    GraphGeometry::Rect GetVisualiserRect() const;
    // Whether the plot has an extent to draw and edit through.
    bool IsPlotUsable() const;

    int GetPreferredGraph() const { return preferredGraph_; }
    // Ignored for no such graph. Repaints.
    void SetPreferredGraph(int index);

    // The selected points, the primary one first.
    const std::vector<Selected>& GetSelection() const { return selection_; }
    // Selects the point nearest `pixel` within 8 pixels, the preferred
    // graph's winning ties; `additive` also keeps every point within reach.
    // Whether anything is selected.
    bool Select(const QPoint& pixel, bool additive);
    void ClearSelection();
    bool IsDragging() const { return dragging_; }

    // The primary point takes the y of its graph's point at `target`; with
    // `all` (and match-all allowed) every graph's point at the same index
    // does the same with its own graph. One edit for the observer.
    void MatchPoint(int target, bool all);
    // The point editor edits the primary point; whether it changed it.
    bool EditPoint();
    // Removes the primary point; whether it was removed.
    bool DeletePoint();
    // Adds a point to the graph where the pixel is; its index or -1.
    int AddPointAtPixel(int graph, const QPoint& pixel);

    // The point menu as a right click shows it (the caller owns it); each
    // action's data is its command id.
    QMenu* CreatePointMenu();
    // Runs a menu command.
    void OnCommand(int id);
    // Where the last right click was.
    const QPoint& GetContextPoint() const { return contextPoint_; }
    void SetContextPoint(const QPoint& point) { contextPoint_ = point; }

    // The title as drawn: the title and, with several graphs, the preferred
    // graph's name.
    CString GetTitleText() const;
    // The labels as drawn now.
    std::vector<Label> GetLabels() const;
    CToolTipWndExt& GetToolTip() { return toolTip_; }

    // Pixels of the labels' font; the fonts are made once per process.
    static const QFont& LabelFont();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The mapping between graph units and pixels at one moment.
    struct Layout
    {
        GraphGeometry::Rect plot;
        float xMin = 0;
        float xMax = 1;
        float yMin = 0;
        float yMax = 1;
        float xPixelsPerUnit = 1;
        float yPixelsPerUnit = 1;
        bool usable = false;
    };
    // Freezes the layout while an event is handled, so that every point of
    // one move is converted alike.
    class LayoutHold;

    const Layout& CurrentLayout() const;
    Layout ComputeLayout() const;
    static void ToPixel(const Layout& l, float x, float y, int& px, int& py);
    static void ToPoint(const Layout& l, int px, int py, float& x, float& y);
    int StripHeight() const;

    bool RemovePointAt(int graph, int index);
    // The x pixels a point may be dragged between.
    void DragLimits(const GraphControlPoints& g, int index, int& left, int& right) const;
    void MoveSelection(const QPoint& pixel);
    // Ends a drag: OnPointMoveDone for every selected point. Once.
    void EndDrag();
    void ShowDragTip(const GraphControlPoints& g, const Vector2& point);
    void ShowPointMenu(const QPoint& pixel);
    void RunYScaleDialog();
    void RunXScaleDialog();
    void ZoomValues(const QPoint& pixel, float factor);
    void PaintNumbers(QPainter& dc, const Layout& l) const;
    void PaintGraphs(QPainter& dc, const Layout& l) const;
    std::vector<Label> ComputeLabels(const Layout& l) const;

    CString title_;
    Graphs graphs_;
    int preferredGraph_ = 0;
    GraphFunction* function_;
    bool deleteFunction_;
    bool allowMatchAll_ = false;
    GraphCtrlPointEditor* editor_ = nullptr;
    bool deleteEditor_ = false;
    mutable float yMin_ = 0;
    mutable float yMax_ = 1;
    float xScale_ = 1;
    bool autoScale_ = true;
    bool allowMultiSelect_ = true;
    bool moved_ = false;
    bool dragging_ = false;
    std::vector<Selected> selection_;
    // Where the drag began and where the selected points were then: back
    // at that pixel they are where they were.
    QPoint pressPixel_;
    std::vector<Vector2> dragStarts_;
    // The primary point when the drag began to move it: its done is sent
    // even when the point went away meanwhile.
    CString dragName_;
    Vector2 dragPoint_;
    int dragIndex_ = -1;
    QPoint contextPoint_;
    CToolTipWndExt toolTip_;
    GraphCtrlObserver* observer_ = nullptr;
    bool deleteObserver_ = false;
    GraphVisualiser* visualiser_ = nullptr;
    bool deleteVisualiser_ = false;

    mutable Layout layout_;
    int layoutHolds_ = 0;
};
