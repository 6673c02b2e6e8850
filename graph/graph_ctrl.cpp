/*
 * Draws named lists of points as curves and lets the user select, drag, add, delete and match
 * points, reporting these edits to an observer. Mouse, key and menu events lead to a few editing
 * methods that work on the selection, whose first entry is the primary point. A layout, made from
 * the widget's size, the function's ranges and the scale, converts between graph values and
 * pixels, and LayoutHold freezes it during an operation. An observer may change the graphs while
 * it is being called, so points are looked up again afterwards.
 */
#include "graph/graph_ctrl.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "attrview/qt_text.h"
#include "editors/colour_ref.h"
#include "editors/float_edit_dlg.h"
#include "graph/graph_ctrl_observer.h"
#include "graph/graph_function.h"
#include "graph/graph_scale_dlg.h"

using GraphGeometry::Trunc;

GraphCtrlObserver::~GraphCtrlObserver() = default;
GraphCtrlPointEditor::~GraphCtrlPointEditor() = default;
GraphVisualiser::~GraphVisualiser() = default;

namespace
{

// The lowest byte is red, so 0x0000FF becomes QColor(255, 0, 0).
QColor ToQColor(unsigned long colourRef)
{
    const auto c = static_cast<ColourRef>(colourRef);
    return QColor(ColourRefRed(c), ColourRefGreen(c), ColourRefBlue(c));
}

// 255 minus each of red, green and blue.
QColor Inverted(unsigned long colourRef)
{
    // The mask drops the high byte that ~ sets. Red, 0x0000FF, turns into 0xFFFF00, which is cyan
    // in this byte order.
    return ToQColor(~colourRef & 0xFFFFFF);
}

// The vertical font is made with the other and kept, though nothing draws
// with it.
struct GraphFonts
{
    QFont label;
    QFont vertical;
};

GraphFonts* g_fonts = nullptr;

// QFont needs a QGuiApplication, so the fonts are not built before the first control or the first
// LabelFont call. Later calls return at once.
void MakeFonts()
{
    if (g_fonts)
        return;
    // Made once per process and kept until it ends.
    g_fonts = new GraphFonts;
    g_fonts->label = QFont(QStringLiteral("Arial"));
    g_fonts->label.setPixelSize(12);
    g_fonts->label.setWeight(QFont::Normal);
    g_fonts->vertical = g_fonts->label;
}

CString FormatNumber(float value)
{
    return CString::Formatted("%.2f", static_cast<double>(value));
}

} // namespace

// Freezes layout_ for the life of the object. Under auto scale the layout depends on the points,
// so without a hold a callback that moves a point would change the scale between two conversions
// of the same operation. It also spares a full recomputation on each conversion.
class GraphCtrl::LayoutHold
{
public:
    explicit LayoutHold(GraphCtrl& ctrl) : ctrl_(ctrl)
    {
        // The count lets holds nest: only the outermost one computes, and inner ones share its
        // result. Code that reads layout_ directly must run under a hold, otherwise it sees
        // whatever was computed last.
        if (ctrl_.layoutHolds_++ == 0)
            ctrl_.layout_ = ctrl_.ComputeLayout();
    }
    ~LayoutHold() { --ctrl_.layoutHolds_; }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

private:
    GraphCtrl& ctrl_;
};

GraphCtrl::GraphCtrl(GraphFunction* function, bool deleteFunction, QWidget* parent)
    : QWidget(parent), function_(function), deleteFunction_(deleteFunction), toolTip_(this)
{
    MakeFonts();
    // Strong focus lets a click or Tab give the control the keyboard, which keyPressEvent needs
    // and focusOutEvent relies on.
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent must fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Reset may still call the observer to end a drag, so a borrowed observer has to outlive the
// control or be taken off first.
GraphCtrl::~GraphCtrl()
{
    Reset();
}

const QFont& GraphCtrl::LabelFont()
{
    MakeFonts();
    return g_fonts->label;
}

namespace
{

// A pointer the control may own.
template <typename T>
void Store(T*& pointer, bool& owned, T* value, bool own)
{
    pointer = value;
    owned = own;
}

// Deletes the object only when the control owns it, then clears both pointer and flag, so a second
// call does nothing more.
template <typename T>
void Forget(T*& pointer, bool& owned)
{
    if (owned)
        delete pointer;
    Store(pointer, owned, static_cast<T*>(nullptr), false);
}

} // namespace

// With `deleteFunction` set, Reset deletes the function. Otherwise it stays the caller's and must
// live for as long as it is set here. The three setters below follow the same rule.
void GraphCtrl::SetFunction(GraphFunction* function, bool deleteFunction)
{
    Store(function_, deleteFunction_, function, deleteFunction);
}

void GraphCtrl::SetObserver(GraphCtrlObserver* observer, bool deleteObserver)
{
    Store(observer_, deleteObserver_, observer, deleteObserver);
}

void GraphCtrl::SetEditor(GraphCtrlPointEditor* editor, bool deleteEditor)
{
    Store(editor_, deleteEditor_, editor, deleteEditor);
}

void GraphCtrl::SetVisualiser(GraphVisualiser* visualiser, bool deleteVisualiser)
{
    Store(visualiser_, deleteVisualiser_, visualiser, deleteVisualiser);
}

// The values last only while auto scale is off. With it on and a function set, the next
// ComputeLayout overwrites them with the range of the curves.
void GraphCtrl::SetYScale(float minimum, float maximum)
{
    yMin_ = minimum;
    yMax_ = maximum;
}

// Reading the scale is not passive: outside a hold it recomputes the layout, and under auto scale
// that also updates yMin_ and yMax_. The other three range getters take the same path.
float GraphCtrl::GetYMin() const
{
    return CurrentLayout().yMin;
}

float GraphCtrl::GetYMax() const
{
    return CurrentLayout().yMax;
}

float GraphCtrl::GetXMin() const
{
    return CurrentLayout().xMin;
}

float GraphCtrl::GetXMax() const
{
    return CurrentLayout().xMax;
}

// ---------------------------------------------------------------------------
// Graphs and points

int GraphCtrl::AddGraph(const CString& name, unsigned long colour, int constraints)
{
    // The control owns the graph until RemoveGraph or Reset deletes it. Names are not checked for
    // duplicates; GetGraphIndex finds the first graph of a name.
    auto* graph = new GraphControlPoints;
    graph->name = name;
    graph->colour = colour;
    graph->constraints = constraints;
    graphs_.PushBack(graph);
    update();
    return graphs_.GetCount() - 1;
}

bool GraphCtrl::RemoveGraph(int index)
{
    auto it = graphs_.At(index);
    if (!it)
        return false;
    // The drag must end while the graph still exists, because EndDrag reports the final place of
    // each selected point. The whole selection is then dropped, since the graph numbers it holds
    // shift with the removal.
    if (dragging_)
        EndDrag();
    ClearSelection();
    delete *it;
    graphs_.Remove(it);
    // An index past the end falls back to the first graph. It is 0 for an empty list too, so users
    // of it still go through GetGraph or a comparison.
    if (preferredGraph_ >= graphs_.GetCount())
        preferredGraph_ = 0;
    update();
    return true;
}

int GraphCtrl::GetGraphIndex(const CString& name) const
{
    int index = 0;
    for (const GraphControlPoints* graph : graphs_)
    {
        if (graph->name == name)
            return index;
        ++index;
    }
    return -1;
}

GraphControlPoints* GraphCtrl::GetGraph(int index) const
{
    auto it = graphs_.At(index);
    return it ? *it : nullptr;
}

// Inserts the point so that x stays ascending and returns its index, or -1 for an unknown graph.
int GraphCtrl::AddPoint(int graph, const Vector2& point)
{
    GraphControlPoints* g = GetGraph(graph);
    if (!g)
        return -1;
    int index = 0;
    auto it = g->points.Begin();
    // Stops at the first larger x, so a point with an equal x goes behind those already there.
    // Adding x = 1 to 0, 1, 1, 2 gives index 3. An observer that mirrors the points in a track
    // must insert by the same rule to keep its indices matching.
    while (it && !(it->x > point.x))
    {
        ++it;
        ++index;
    }
    g->points.InsertBefore(it, point);
    // Selected points at or behind the new one move up by one, so that the selection keeps naming
    // the same points.
    for (Selected& s : selection_)
        if (s.graph == graph && s.point >= index)
            ++s.point;
    update();
    if (observer_)
    {
        // The observer gets a copy, so a change it makes to the point does not reach the list. The
        // call comes last, when list and selection already agree.
        Vector2 added = point;
        observer_->OnPointAdd(*this, g->name, added, index);
    }
    return index;
}

// All the single-point removals end here, so the end-point constraints, the selection and the
// observer are handled in one place. A missing point or a forbidden removal returns false and
// changes nothing.
bool GraphCtrl::RemovePointAt(int graph, int index)
{
    GraphControlPoints* g = GetGraph(graph);
    if (!g)
        return false;
    auto it = g->points.At(index);
    if (!it || !g->CanRemove(index))
        return false;
    const Vector2 removed = *it;
    g->points.Remove(it);
    // The removed point leaves the selection and higher indices drop by one. With points 1 and 4
    // selected, removing point 2 leaves 1 and 3.
    std::erase(selection_, Selected{graph, index});
    for (Selected& s : selection_)
        if (s.graph == graph && s.point > index)
            --s.point;
    update();
    if (observer_)
        observer_->OnPointRemove(*this, g->name, removed, index);
    return true;
}

namespace
{

// Gives the index of the first point that matches, or -1 when none does or `g` is null. The
// callers compare floats exactly, so a coordinate has to be the stored value and not one
// recomputed from pixels.
template <typename Match>
int FindPoint(const GraphControlPoints* g, Match match)
{
    if (!g)
        return -1;
    int index = 0;
    for (const Vector2& p : g->points)
    {
        if (match(p))
            return index;
        ++index;
    }
    return -1;
}

} // namespace

bool GraphCtrl::RemovePoint(int graph, const Vector2& point)
{
    return RemovePointAt(graph, FindPoint(GetGraph(graph), [&](const Vector2& p)
                                          { return p.x == point.x && p.y == point.y; }));
}

bool GraphCtrl::RemovePointByX(int graph, float x)
{
    return RemovePointAt(graph,
                         FindPoint(GetGraph(graph), [&](const Vector2& p) { return p.x == x; }));
}

bool GraphCtrl::RemovePointByY(int graph, float y)
{
    return RemovePointAt(graph,
                         FindPoint(GetGraph(graph), [&](const Vector2& p) { return p.y == y; }));
}

bool GraphCtrl::RemovePoint(int graph, int index)
{
    return RemovePointAt(graph, index);
}

bool GraphCtrl::RemovePointByIndex(int graph, int index)
{
    return RemovePointAt(graph, index);
}

// Keeps the graphs and empties their lists. Unlike RemovePointAt it ignores the constraints and
// does not tell the observer.
void GraphCtrl::RemoveAllPoints()
{
    ClearSelection();
    for (GraphControlPoints* graph : graphs_)
        graph->points.Clear();
    update();
}

// Points into the list itself, so writing through it moves the point without telling the observer
// and without checking the order of x. The editing methods fetch it anew after each callback
// rather than keep it.
Vector2* GraphCtrl::GetPointByIndex(int graph, int index) const
{
    GraphControlPoints* g = GetGraph(graph);
    if (!g)
        return nullptr;
    auto it = g->points.At(index);
    return it ? &*it : nullptr;
}

Vector2* GraphCtrl::GetPointByX(int graph, float x) const
{
    return GetPointByIndex(graph,
                           FindPoint(GetGraph(graph), [&](const Vector2& p) { return p.x == x; }));
}

Vector2* GraphCtrl::GetPointByY(int graph, float y) const
{
    return GetPointByIndex(graph,
                           FindPoint(GetGraph(graph), [&](const Vector2& p) { return p.y == y; }));
}

void GraphCtrl::Reset()
{
    // A drag in progress ends with the observer it began with.
    EndDrag();
    title_.Empty();
    // The four objects may go only after EndDrag, which can still call the observer. The graphs
    // are deleted as well, so the control is left without content and with its default modes.
    Forget(function_, deleteFunction_);
    Forget(observer_, deleteObserver_);
    Forget(editor_, deleteEditor_);
    Forget(visualiser_, deleteVisualiser_);
    ClearSelection();
    for (GraphControlPoints* graph : graphs_)
        delete graph;
    graphs_.Clear();
    preferredGraph_ = 0;
    allowMatchAll_ = false;
    autoScale_ = true;
    allowMultiSelect_ = true;
    xScale_ = 1;
    update();
}

// Widens the stored y scale until each curve fits and never narrows it. A scale of -1 to 1 with a
// curve reaching 3 becomes -1 to 3, which is then rounded if auto scale is on. Since the search
// starts from 0, the range takes in 0 as well.
void GraphCtrl::ValidateYScale()
{
    if (!function_)
        return;
    float low = 0;
    float high = 0;
    for (GraphControlPoints* graph : graphs_)
    {
        float a = 0;
        float b = 0;
        function_->Begin(graph->points);
        function_->GetRangeY(a, b);
        function_->End();
        low = std::min(low, a);
        high = std::max(high, b);
    }
    yMin_ = std::min(yMin_, low);
    yMax_ = std::max(yMax_, high);
    if (autoScale_)
        GraphGeometry::RoundRange(yMin_, yMax_, 0);
}

// An index out of range is ignored, so a digit key or menu command cannot leave the preference on
// a graph that does not exist.
void GraphCtrl::SetPreferredGraph(int index)
{
    if (index < 0 || index >= graphs_.GetCount())
        return;
    preferredGraph_ = index;
    update();
}

// ---------------------------------------------------------------------------
// Geometry

int GraphCtrl::StripHeight() const
{
    return visualiser_ ? visualiser_->GetPreferredHeight() : 0;
}

// Works out the plot rectangle, the ranges and the pixels per unit. Although const, it stores the
// rounded range in yMin_ and yMax_ under auto scale, so that switching auto scale off carries on
// from the scale last shown.
GraphCtrl::Layout GraphCtrl::ComputeLayout() const
{
    Layout l;
    l.plot = GraphGeometry::PlotRect(width(), height(), StripHeight());
    // Without a function there is nothing to measure, so the x range of the previous layout is
    // kept.
    l.xMin = layout_.xMin;
    l.xMax = layout_.xMax;
    if (function_)
    {
        // Starting from 0 keeps x = 0 inside the range: points from 2 to 5 give 0 to 5. If nothing
        // lies to the right of 0, the maximum becomes 1, so that the range has a width.
        l.xMin = l.xMax = 0;
        float low = 0;
        float high = 0;
        for (GraphControlPoints* graph : graphs_)
        {
            float a = 0;
            float b = 0;
            function_->Begin(graph->points);
            function_->GetRangeX(a, b);
            l.xMin = std::min(l.xMin, a);
            l.xMax = std::max(l.xMax, b);
            if (autoScale_)
            {
                function_->GetRangeY(a, b);
                low = std::min(low, a);
                high = std::max(high, b);
            }
            function_->End();
        }
        if (l.xMax == 0)
            l.xMax = 1;
        if (autoScale_)
        {
            GraphGeometry::RoundRange(low, high, -1);
            yMin_ = low;
            yMax_ = high;
        }
    }
    l.yMin = yMin_;
    l.yMax = yMax_;
    l.xPixelsPerUnit = static_cast<float>(l.plot.Width()) / (l.xMax - l.xMin);
    l.yPixelsPerUnit = static_cast<float>(l.plot.Height()) / (l.yMax - l.yMin);
    const auto fine = [](float v)
    {
        return std::isfinite(v);
    };
    // An empty range divides by zero and gives an infinite factor, and a reversed one gives a
    // negative factor; both make the layout unusable. Callers check this flag before converting,
    // because ToPoint divides by these factors.
    l.usable = l.plot.Width() > 0 && l.plot.Height() > 0 && fine(l.xPixelsPerUnit) &&
               l.xPixelsPerUnit > 0 && fine(l.yPixelsPerUnit) && l.yPixelsPerUnit > 0 &&
               fine(l.xMin) && fine(l.yMin);
    return l;
}

// The reference leads to layout_ itself, so outside a hold the next call overwrites what it shows.
const GraphCtrl::Layout& GraphCtrl::CurrentLayout() const
{
    if (layoutHolds_ == 0)
        layout_ = ComputeLayout();
    return layout_;
}

// Values grow upwards and pixels downwards, so y is taken from the plot's height. With a height of
// 100, a range from 0 and 100 pixels per unit, y = 0.25 lands 75 pixels below the top.
void GraphCtrl::ToPixel(const Layout& l, float x, float y, int& px, int& py)
{
    px = Trunc((x - l.xMin) * l.xPixelsPerUnit) + l.plot.left;
    py = Trunc(static_cast<float>(l.plot.Height()) - (y - l.yMin) * l.yPixelsPerUnit) + l.plot.top;
}

// Turns ToPixel round. Pixels are whole numbers, so a value sent through both comes back only
// roughly; MoveSelection therefore keeps the exact starting points of a drag.
void GraphCtrl::ToPoint(const Layout& l, int px, int py, float& x, float& y)
{
    x = static_cast<float>(px - l.plot.left) / l.xPixelsPerUnit + l.xMin;
    y = static_cast<float>(l.plot.bottom - py) / l.yPixelsPerUnit + l.yMin;
}

void GraphCtrl::Point2Pixel(float x, float y, int& px, int& py) const
{
    ToPixel(CurrentLayout(), x, y, px, py);
}

void GraphCtrl::Pixel2Point(int px, int py, float& x, float& y) const
{
    ToPoint(CurrentLayout(), px, py, x, y);
}

GraphGeometry::Rect GraphCtrl::GetGraphRect() const
{
    return GraphGeometry::PlotRect(width(), height(), StripHeight());
}

GraphGeometry::Rect GraphCtrl::GetVisualiserRect() const
{
    return GraphGeometry::StripRect(width(), height(), StripHeight());
}

bool GraphCtrl::IsPlotUsable() const
{
    return CurrentLayout().usable;
}

// ---------------------------------------------------------------------------
// Selection and editing

void GraphCtrl::ClearSelection()
{
    if (!selection_.empty())
        update();
    selection_.clear();
}

// Replaces the selection with the points near the pixel and puts the best candidate first as the
// primary point. `additive` keeps all the points within reach, such as those stacked on one spot,
// but it does not extend an earlier selection. Returns false if nothing is near.
bool GraphCtrl::Select(const QPoint& pixel, bool additive)
{
    LayoutHold hold(*this);
    ClearSelection();
    if (!layout_.usable)
        return false;
    float gx = 0;
    float gy = 0;
    ToPoint(layout_, pixel.x(), pixel.y(), gx, gy);

    bool found = false;
    Selected best{-1, -1};
    double bestDistance = 1000000.0;
    int graphIndex = 0;
    for (const GraphControlPoints* graph : graphs_)
    {
        int pointIndex = 0;
        for (const Vector2& p : graph->points)
        {
            int px = 0;
            int py = 0;
            ToPixel(layout_, p.x, p.y, px, py);
            const long long dx = px - pixel.x();
            const long long dy = py - pixel.y();
            // The reach is under 8 pixels: offsets of 5 and 6 give 61 and count, while 8 and 0
            // give 64 and do not. The products are taken in long long because far points can lie a
            // very long way off in pixels.
            if (dx * dx + dy * dy < 64)
            {
                const double distance =
                    std::hypot(static_cast<double>(p.x - gx), static_cast<double>(p.y - gy));
                if (distance < bestDistance || !found ||
                    (graphIndex == preferredGraph_ && best.graph != preferredGraph_))
                {
                    best = {graphIndex, pointIndex};
                    bestDistance = distance;
                    found = true;
                }
                if (additive)
                    selection_.push_back({graphIndex, pointIndex});
            }
            ++pointIndex;
        }
        ++graphIndex;
    }
    if (found)
    {
        // In additive mode the best point is already in the list, so it is taken out before going
        // to the front; otherwise it would be selected twice.
        std::erase(selection_, best);
        selection_.insert(selection_.begin(), best);
        update();
    }
    return !selection_.empty();
}

// Gives the pixel columns a point may take between its neighbours. Neighbours at 100 and 140 allow
// 101 to 139, and a side without a neighbour ends at the layout's x range. It reads layout_
// directly and so needs a hold.
void GraphCtrl::DragLimits(const GraphControlPoints& g, int index, int& left, int& right) const
{
    int unused = 0;
    const auto it = g.points.At(index);
    const auto prev = it.Prev();
    const auto next = it.Next();
    ToPixel(layout_, prev ? prev->x : layout_.xMin, 0, left, unused);
    ToPixel(layout_, next ? next->x : layout_.xMax, 0, right, unused);
    if (prev)
        ++left;
    if (next)
        --right;
}

// Takes the selected points to the pointer itself, not by a common offset, each one held within
// its own limits and constraints. The hold keeps the scale still while the points change under it.
void GraphCtrl::MoveSelection(const QPoint& pixel)
{
    LayoutHold hold(*this);
    if (!layout_.usable || selection_.empty())
        return;
    const GraphGeometry::Rect& plot = layout_.plot;
    const int mx = std::clamp(pixel.x(), plot.left, plot.right);
    const int my = std::clamp(pixel.y(), plot.top, plot.bottom);
    // A copy, because observer calls inside the loop may change the selection.
    const std::vector<Selected> selection = selection_;
    // Back where the drag began: the points return exactly, so that such a
    // drag changes nothing.
    const bool home = pixel == pressPixel_ && dragStarts_.size() == selection.size();
    for (size_t n = 0; n < selection.size(); ++n)
    {
        const Selected& s = selection[n];
        const bool isPrimary = n == 0;
        GraphControlPoints* g = GetGraph(s.graph);
        if (!g || s.point >= g->GetCount())
            continue;
        const bool canX = g->CanMoveX(s.point);
        const bool canY = g->CanMoveY(s.point);
        if (!canX && !canY)
            continue;
        // The first move of a drag sends OnPointMoveBegin for the points it can move. moved_ turns
        // true only after the loop, so that points after the first get their call too. A plain
        // click never reaches this.
        if (!moved_ && observer_)
        {
            Vector2 start = *GetPointByIndex(s.graph, s.point);
            if (isPrimary)
            {
                dragName_ = g->name;
                dragPoint_ = start;
                dragIndex_ = s.point;
            }
            observer_->OnPointMoveBegin(*this, g->name, start, s.point);
            // The observer may have rebuilt the graphs, so `g` and the index are checked again
            // before use.
            if (GetGraph(s.graph) != g || s.point >= g->GetCount())
                continue;
        }
        // Every point stays between its neighbours, the primary one and the
        // others alike; one with no room between them keeps its x.
        int left = 0;
        int right = 0;
        DragLimits(*g, s.point, left, right);
        const Vector2 old = *GetPointByIndex(s.graph, s.point);
        Vector2 proposed;
        // std::clamp needs its lower bound not above the upper one, which std::max ensures. With
        // neighbours at 100 and 101 the limits are 101 and 100; the next test sees the same case
        // and restores the old x.
        ToPoint(layout_, std::clamp(mx, left, std::max(left, right)), my, proposed.x, proposed.y);
        if (!canX || left > right)
            proposed.x = old.x;
        if (!canY)
            proposed.y = old.y;
        if (home)
            proposed = dragStarts_[n];
        // The observer can change `proposed`, for instance to hold it to a range, and the changed
        // value is the one stored. The point is fetched again because the call may have replaced
        // the list.
        if (observer_)
            observer_->OnPointMove(*this, g->name, proposed, s.point);
        Vector2* stored = GetPointByIndex(s.graph, s.point);
        if (!stored)
            continue;
        *stored = proposed;
        if (isPrimary)
            ShowDragTip(*g, proposed);
    }
    moved_ = true;
    update();
}

void GraphCtrl::ShowDragTip(const GraphControlPoints& g, const Vector2& point)
{
    // Only x is scaled, as in the axis labels: with an x scale of 2 a point at 0.5 reads 1.00. The
    // stored point stays unscaled.
    const CString text =
        CString::Formatted("%s: (%.2f, %.2f)", g.name.c_str(),
                           static_cast<double>(point.x * xScale_), static_cast<double>(point.y));
    if (toolTip_.GetShowToolTips())
    {
        toolTip_.UpdateToolTip(text);
    }
    else
    {
        toolTip_.SetShowToolTips(true);
        toolTip_.SetToolTip(text);
    }
    toolTip_.ForceToolTip();
}

// Ends a drag for any reason, be it a release, Escape, lost focus, hiding or a reset, and can be
// called at any time. Each selected point that still exists gets OnPointMoveDone, even after a
// click that moved nothing.
void GraphCtrl::EndDrag()
{
    if (!dragging_)
        return;
    // Cleared before the observer is called, so that a callback leading back here returns at once
    // instead of reporting the end twice.
    dragging_ = false;
    setMouseTracking(false);
    const bool moved = moved_;
    moved_ = false;
    bool told = false;
    const std::vector<Selected> selection = selection_;
    for (const Selected& s : selection)
    {
        GraphControlPoints* g = GetGraph(s.graph);
        Vector2* p = GetPointByIndex(s.graph, s.point);
        if (!g || !p || !observer_)
            continue;
        Vector2 at = *p;
        observer_->OnPointMoveDone(*this, g->name, at, s.point);
        told = true;
    }
    // The points went away during the drag: the edit still ends.
    if (moved && !told && observer_ && dragIndex_ >= 0)
        observer_->OnPointMoveDone(*this, dragName_, dragPoint_, dragIndex_);
    dragIndex_ = -1;
    toolTip_.SetShowToolTips(false);
}

void GraphCtrl::MatchPoint(int target, bool all)
{
    if (selection_.empty())
        return;
    const Selected primary = selection_.front();
    GraphControlPoints* g = GetGraph(primary.graph);
    const int i = primary.point;
    if (!g || target == i || target < 0 || target >= g->GetCount() || i >= g->GetCount() ||
        !g->CanMoveY(i))
        return;
    GraphCtrlObserver* observer = observer_;
    Vector2 start = *GetPointByIndex(primary.graph, i);
    if (observer)
        observer->OnPointMoveBegin(*this, g->name, start, i);

    // Each matched point takes its own graph's value at the target.
    const auto match = [&](int graphIndex)
    {
        GraphControlPoints* graph = GetGraph(graphIndex);
        Vector2* point = GetPointByIndex(graphIndex, i);
        const Vector2* from = GetPointByIndex(graphIndex, target);
        // The other graphs may have fewer points, and those without both indices are passed over.
        if (!graph || !point || !from)
            return;
        point->y = from->y;
        Vector2 moved = *point;
        if (observer_)
            observer_->OnPointMove(*this, graph->name, moved, i);
        if (Vector2* stored = GetPointByIndex(graphIndex, i))
            *stored = moved;
    };
    match(primary.graph);
    if (all && allowMatchAll_)
        for (int other = 0; other < graphs_.GetCount(); ++other)
            if (other != primary.graph)
                match(other);
    update();
    // Begin and done form a pair for the primary point only, while each matched graph gets its own
    // move in between. If a callback exchanged the observer, the new one is not sent an end it saw
    // no beginning of.
    if (observer && observer == observer_)
    {
        Vector2* p = GetPointByIndex(primary.graph, i);
        Vector2 done = p ? *p : start;
        observer->OnPointMoveDone(*this, g->name, done, i);
    }
}

// Opens the point editor for the primary point and wraps it in begin, move and done calls. Returns
// what the editor reported, or false if there is no editor or no selected point.
bool GraphCtrl::EditPoint()
{
    if (!editor_ || selection_.empty())
        return false;
    const Selected primary = selection_.front();
    GraphControlPoints* g = GetGraph(primary.graph);
    Vector2* p = GetPointByIndex(primary.graph, primary.point);
    if (!g || !p)
        return false;
    // The name is copied because the graph may be gone by the time the dialog closes, and the last
    // call still needs it.
    const CString name = g->name;
    GraphCtrlObserver* observer = observer_;
    Vector2 point = *p;
    if (observer)
        observer->OnPointMoveBegin(*this, name, point, primary.point);
    // The editor's dialog runs its own event loop, in which anything may
    // happen to this control.
    QPointer<GraphCtrl> alive(this);
    const bool changed = editor_->OnEdit(*this, primary.graph, primary.point);
    if (!alive)
        return changed;
    if (changed)
        update();
    // Move and done are sent after a cancelled edit too, so that the earlier begin is closed. If
    // the point has gone, done carries the last place known.
    if (!observer || observer != observer_)
        return changed;
    if (Vector2* edited = GetPointByIndex(primary.graph, primary.point))
    {
        point = *edited;
        observer->OnPointMove(*this, name, point, primary.point);
        if (Vector2* stored = GetPointByIndex(primary.graph, primary.point))
            *stored = point;
    }
    observer->OnPointMoveDone(*this, name, point, primary.point);
    return changed;
}

bool GraphCtrl::DeletePoint()
{
    if (selection_.empty())
        return false;
    const Selected primary = selection_.front();
    // A refused removal, such as that of a fixed end point, keeps the selection.
    if (!RemovePointAt(primary.graph, primary.point))
        return false;
    ClearSelection();
    return true;
}

int GraphCtrl::AddPointAtPixel(int graph, const QPoint& pixel)
{
    if (!GetGraph(graph))
        return -1;
    // The hold ends with this block, so that the observer called by AddPoint sees a layout that
    // already counts the new point.
    Vector2 point;
    {
        LayoutHold hold(*this);
        if (!layout_.usable)
            return -1;
        ToPoint(layout_, pixel.x(), pixel.y(), point.x, point.y);
    }
    return AddPoint(graph, point);
}

// ---------------------------------------------------------------------------
// Menu

namespace
{

// Graph names are shown as they are: '&' is no mnemonic.
QString MenuText(const CString& name)
{
    // Doubling makes Qt show the character: a graph named "A&B" is passed on as "A&&B" and reads
    // "A&B".
    return PLib::ToQString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The id travels in the action's data, from which ShowPointMenu reads it back for OnCommand.
QAction* AddCommand(QMenu* menu, const QString& text, int id, bool enabled = true)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setEnabled(enabled);
    return action;
}

} // namespace

// Builds the menu for the current selection, so Select has to come first. Commands that cannot
// work now are shown disabled. The caller deletes the menu, though as a child it also goes with
// the control.
QMenu* GraphCtrl::CreatePointMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Point Popup"));
    const int count = graphs_.GetCount();
    const bool hasPoint = !selection_.empty();
    const Selected primary = hasPoint ? selection_.front() : Selected{-1, -1};
    const GraphControlPoints* g = GetGraph(primary.graph);
    const bool hasLeft = hasPoint && g && primary.point > 0;
    const bool hasRight = hasPoint && g && primary.point + 1 < g->GetCount();

    if (count >= 2)
    {
        QMenu* add = menu->addMenu(QStringLiteral("&Add Point To Graph"));
        int index = 0;
        // The graph's index is added to a base id, and OnCommand subtracts the base again. The
        // preference entries below work the same way.
        for (const GraphControlPoints* graph : graphs_)
            AddCommand(add, MenuText(graph->name), CmdAddPointToGraph + index++);
    }
    else
    {
        AddCommand(menu, QStringLiteral("&Add Point"), CmdAddPoint);
    }
    QMenu* match = menu->addMenu(QStringLiteral("&Match Point"));
    AddCommand(match, QStringLiteral("&Left"), CmdMatchLeft, hasLeft);
    AddCommand(match, QStringLiteral("&Right"), CmdMatchRight, hasRight);
    QMenu* matchAll = menu->addMenu(QStringLiteral("Ma&tch All"));
    AddCommand(matchAll, QStringLiteral("&Left"), CmdMatchAllLeft, hasLeft && allowMatchAll_);
    AddCommand(matchAll, QStringLiteral("&Right"), CmdMatchAllRight, hasRight && allowMatchAll_);
    AddCommand(menu, QStringLiteral("&Edit Point"), CmdEditPoint, hasPoint && editor_);
    QMenu* scale = menu->addMenu(QStringLiteral("&Scale"));
    QAction* autoScale = AddCommand(scale, QStringLiteral("&Auto"), CmdAutoScale);
    autoScale->setCheckable(true);
    autoScale->setChecked(autoScale_);
    AddCommand(scale, QStringLiteral("Set Scale &Y"), CmdSetScaleY);
    AddCommand(scale, QStringLiteral("Set Scale &X"), CmdSetScaleX);
    if (count >= 2)
    {
        QMenu* prefer = menu->addMenu(QStringLiteral("&Prefer Graph"));
        int index = 0;
        for (const GraphControlPoints* graph : graphs_)
        {
            QAction* action = AddCommand(prefer, MenuText(graph->name), CmdPreferGraph + index);
            action->setCheckable(true);
            action->setChecked(index == preferredGraph_);
            ++index;
        }
    }
    AddCommand(menu, QStringLiteral("&Delete Point"), CmdDeletePoint,
               hasPoint && g && g->CanRemove(primary.point));
    return menu;
}

void GraphCtrl::ShowPointMenu(const QPoint& pixel)
{
    // Right-clicking selects first, so the commands act on the point under the pointer. An empty
    // spot leaves no selection and only the commands that need none.
    Select(pixel, false);
    if (graphs_.IsEmpty())
        return;
    contextPoint_ = pixel;
    QPointer<GraphCtrl> alive(this);
    std::unique_ptr<QMenu> menu(CreatePointMenu());
    QAction* chosen = menu->exec(mapToGlobal(pixel));
    if (!alive)
    {
        (void)menu.release(); // went with this control
        return;
    }
    // The id is read before the menu is deleted, since the action belongs to it. The menu is gone
    // before the command runs, because some commands open a dialog of their own.
    const int id = chosen ? chosen->data().toInt() : 0;
    menu.reset();
    if (id)
        OnCommand(id);
}

void GraphCtrl::OnCommand(int id)
{
    // `primary` is the index within its graph, or -1 without a selection, which the match commands
    // below turn away.
    const int count = graphs_.GetCount();
    const int primary = selection_.empty() ? -1 : selection_.front().point;
    switch (id)
    {
    case CmdMatchLeft:
    case CmdMatchAllLeft:
        if (primary > 0)
            MatchPoint(primary - 1, id == CmdMatchAllLeft);
        return;
    case CmdMatchRight:
    case CmdMatchAllRight:
        if (primary >= 0)
            MatchPoint(primary + 1, id == CmdMatchAllRight);
        return;
    case CmdAutoScale:
        autoScale_ = !autoScale_;
        if (observer_)
            observer_->OnSetAutoScale(*this, autoScale_);
        update();
        return;
    case CmdSetScaleY:
        RunYScaleDialog();
        return;
    case CmdSetScaleX:
        RunXScaleDialog();
        return;
    case CmdAddPoint:
        // The plain command names no graph, so it acts only when there is exactly one. With
        // several, the submenu's ids choose the graph.
        if (count == 1)
            AddPointAtPixel(0, contextPoint_);
        return;
    case CmdDeletePoint:
        DeletePoint();
        return;
    case CmdEditPoint:
        EditPoint();
        return;
    default:
        break;
    }
    if (id >= CmdAddPointToGraph && id < CmdAddPointToGraph + count)
        AddPointAtPixel(id - CmdAddPointToGraph, contextPoint_);
    else if (id >= CmdPreferGraph && id < CmdPreferGraph + count)
        SetPreferredGraph(id - CmdPreferGraph);
}

void GraphCtrl::RunYScaleDialog()
{
    CGraphScaleDlg dialog(this);
    dialog.SetMinimum(GetYMin());
    dialog.SetMaximum(GetYMax());
    QPointer<GraphCtrl> alive(this);
    if (dialog.DoModal() != QDialog::Accepted || !alive)
        return;
    // Auto scale has to go off first, or the next layout would replace the entered values with the
    // curves' own range. The observer hears of both changes, in that order.
    autoScale_ = false;
    SetYScale(dialog.GetMinimum(), dialog.GetMaximum());
    if (observer_)
    {
        observer_->OnSetAutoScale(*this, false);
        observer_->OnSetYScale(*this, yMin_, yMax_);
    }
    update();
}

void GraphCtrl::RunXScaleDialog()
{
    FloatEditDlg dialog(this);
    dialog.SetValue(xScale_);
    QPointer<GraphCtrl> alive(this);
    if (dialog.DoModal() != QDialog::Accepted || !alive)
        return;
    // Affects only the numbers shown in labels and the drag tip; points and layout keep their own
    // units.
    xScale_ = dialog.GetValue();
    if (observer_)
        observer_->OnSetXScale(*this, xScale_);
    update();
}

// Scales the y range around the value under the pointer, which therefore stays in place. With a
// range of 0 to 10, the pointer at 2 and a factor of 0.8, the new range is 0.4 to 8.4. The x range
// does not change.
void GraphCtrl::ZoomValues(const QPoint& pixel, float factor)
{
    float centre = 0;
    {
        LayoutHold hold(*this);
        if (!layout_.usable)
            return;
        float unused = 0;
        ToPoint(layout_, pixel.x(), std::clamp(pixel.y(), layout_.plot.top, layout_.plot.bottom),
                unused, centre);
    }
    const float low = centre - (centre - GetYMin()) * factor;
    const float high = centre + (GetYMax() - centre) * factor;
    // Stay within what the plot can still show.
    if (!std::isfinite(low) || !std::isfinite(high) || !(high - low > 1e-6f) ||
        !std::isfinite(high - low) || high - low > 1e30f)
        return;
    // The limits above were taken from the automatic range, so the zoom starts from what was on
    // screen. Auto scale then goes off, since it would undo the new range.
    if (autoScale_)
    {
        autoScale_ = false;
        if (observer_)
            observer_->OnSetAutoScale(*this, false);
    }
    SetYScale(low, high);
    if (observer_)
        observer_->OnSetYScale(*this, low, high);
    update();
}

// ---------------------------------------------------------------------------
// Events

void GraphCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
    {
        // Closes a drag whose release was missed before the selection it reports on is replaced.
        EndDrag();
        dragging_ = true;
        // Moves without the button reach the control during the drag, so
        // that a release it never heard still ends it.
        setMouseTracking(true);
        Select(at, (event->modifiers() & Qt::ShiftModifier) != 0);
        moved_ = false;
        dragIndex_ = -1;
        pressPixel_ = at;
        dragStarts_.clear();
        // Runs parallel to selection_, entry by entry. MoveSelection uses it to put points back
        // exactly when the pointer returns to the pixel of the press.
        for (const Selected& s : selection_)
            dragStarts_.push_back(*GetPointByIndex(s.graph, s.point));
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton)
    {
        EndDrag();
        event->accept();
        ShowPointMenu(at);
        return;
    }
    QWidget::mousePressEvent(event);
}

void GraphCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    // The button went up where the control did not hear it.
    if (!(event->buttons() & Qt::LeftButton))
        return EndDrag();
    MoveSelection(event->position().toPoint());
    event->accept();
}

void GraphCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndDrag();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void GraphCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // The double click stands in for the second press: it selects as a
    // press does, and then edits instead of dragging.
    EndDrag();
    Select(event->position().toPoint(), (event->modifiers() & Qt::ShiftModifier) != 0);
    EditPoint();
    event->accept();
}

void GraphCtrl::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // The wheel is left alone during a drag, where a new scale would shift the points under the
    // pointer.
    if (delta == 0 || dragging_)
        return QWidget::wheelEvent(event);
    // Qt reports 120 for one notch of a common wheel. One notch forward gives the factor 0.8 and
    // one back 1.25, so the two cancel out, and finer wheels get a part of a step.
    ZoomValues(event->position().toPoint(), std::pow(0.8f, static_cast<float>(delta) / 120.0f));
    event->accept();
}

void GraphCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && dragging_)
    {
        EndDrag();
        event->accept();
        return;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
    {
        // Key 1 stands for graph 0 and key 9 for graph 8, while key 0 stands for graph 9. A digit
        // without a graph is still accepted, so it does not travel on to the parent.
        const int graph = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
        if (graph < graphs_.GetCount())
            SetPreferredGraph(graph);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GraphCtrl::focusOutEvent(QFocusEvent* event)
{
    // The release may go to another window once focus is lost, so the edit is closed now and the
    // observer gets its final call.
    EndDrag();
    QWidget::focusOutEvent(event);
}

void GraphCtrl::hideEvent(QHideEvent* event)
{
    EndDrag();
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------------------
// Painting

CString GraphCtrl::GetTitleText() const
{
    if (graphs_.IsEmpty())
        return CString();
    CString text = title_;
    if (graphs_.GetCount() >= 2)
    {
        // The preferred graph is named only when there is a choice. With a title "Fade" and graph
        // "r" preferred, the text is "Fade (Preferred Graph : 'r')".
        const GraphControlPoints* preferred = GetGraph(preferredGraph_);
        const CString name = preferred ? preferred->name : CString();
        if (text.IsEmpty())
            text = "Preferred Graph : '" + name + "'";
        else
            text += " (Preferred Graph : '" + name + "')";
    }
    return text;
}

std::vector<GraphCtrl::Label> GraphCtrl::GetLabels() const
{
    if (!function_)
        return {};
    return ComputeLabels(CurrentLayout());
}

// Places the numbers of both axes and returns them without drawing, so GetLabels and PaintNumbers
// work from the same list. An unusable layout gives an empty list.
std::vector<GraphCtrl::Label> GraphCtrl::ComputeLabels(const Layout& l) const
{
    std::vector<Label> labels;
    if (!l.usable)
        return labels;
    const QFontMetrics metrics(LabelFont());
    const int textHeight = metrics.height();
    const QRect client = rect();
    const auto textWidth = [&](const CString& text)
    {
        return metrics.horizontalAdvance(PLib::ToQString(text));
    };
    // Drawn only when the label lies inside the control widened by its size.
    const auto visible = [&](const QRect& r)
    {
        return r.left() >= client.left() - r.width() &&
               r.left() + r.width() <= client.left() + client.width() + r.width() &&
               r.top() >= client.top() - r.height() &&
               r.top() + r.height() <= client.top() + client.height() + r.height();
    };

    const CString xLow = FormatNumber(l.xMin * xScale_);
    const CString xHigh = FormatNumber(l.xMax * xScale_);
    // The wider of the two end labels plus a gap of 5 pixels is the room CalcStep is given for one
    // label.
    const int xPixels = std::max(textWidth(xLow), textWidth(xHigh)) + 5;
    const float xStep = GraphGeometry::CalcStep(xPixels, l.plot.Width(), l.xMin, l.xMax);
    float v = l.xMin;
    // Going one step past the maximum lets a label stand at or just beyond the end. With a range
    // of 0 to 1 and a step of 0.25, the labels are 0, 0.25, 0.5, 0.75 and 1. The count limit also
    // ends the loop when a step is too small to change `v`.
    for (int n = 0; xStep > 0 && v < l.xMax + xStep && n < GraphGeometry::kMaxLabels; ++n)
    {
        int px = 0;
        int py = 0;
        ToPixel(l, v, 0, px, py);
        Label label{QRect(), FormatNumber(v * xScale_), true};
        const int w = textWidth(label.text);
        label.rect = QRect(px - w / 2, textHeight, w, textHeight);
        if (visible(label.rect))
            labels.push_back(std::move(label));
        v += xStep;
    }

    // Down the y axis the labels need their height, not their width, so the spacing does not
    // depend on the text.
    const int yPixels = textHeight + 5;
    const float yStep = GraphGeometry::CalcStep(yPixels, l.plot.Height(), l.yMin, l.yMax);
    v = l.yMin;
    for (int n = 0; yStep > 0 && v < l.yMax + yStep && n < GraphGeometry::kMaxLabels; ++n)
    {
        int px = 0;
        int py = 0;
        ToPixel(l, 0, v, px, py);
        Label label{QRect(), FormatNumber(v), false};
        label.rect = QRect(5, py - textHeight / 2, textWidth(label.text), textHeight);
        if (visible(label.rect))
            labels.push_back(std::move(label));
        v += yStep;
    }
    return labels;
}

void GraphCtrl::PaintNumbers(QPainter& dc, const Layout& l) const
{
    for (const Label& label : ComputeLabels(l))
    {
        const Qt::Alignment align = label.xAxis ? Qt::AlignHCenter : Qt::AlignLeft;
        dc.drawText(label.rect, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine),
                    PLib::ToQString(label.text));
    }
}

// Draws the zero lines, then the curves with their points, and the selection last so that its
// larger squares cover the ordinary marks. It needs a function and a usable layout, both of which
// paintEvent checks.
void GraphCtrl::PaintGraphs(QPainter& dc, const Layout& l) const
{
    const GraphGeometry::Rect& plot = l.plot;
    // The curves stay inside the plot (one pixel taller, for the bottom line).
    dc.save();
    dc.setClipRect(QRect(plot.left, plot.top, plot.Width(), plot.Height() + 1));

    dc.setPen(QPen(palette().color(QPalette::Text), 1));
    int px = 0;
    int py = 0;
    // The lines mark y = 0 and x = 0, not the plot's edges. With a y range of 2 to 5, the
    // horizontal one falls outside and is clipped away.
    ToPixel(l, l.xMin, 0, px, py);
    dc.drawLine(plot.left, py, plot.right, py);
    ToPixel(l, 0, l.yMin, px, py);
    dc.drawLine(px, plot.top, px, plot.bottom);

    QPolygon curve;
    for (const GraphControlPoints* graph : graphs_)
    {
        const QColor colour = ToQColor(graph->colour);
        function_->Begin(graph->points);
        curve.clear();
        ToPixel(l, l.xMin, function_->Evaluate(l.xMin), px, py);
        curve << QPoint(px, py);
        // One sample per pixel column.
        for (int column = 1; column <= plot.Width() + 1; ++column)
        {
            const float x = l.xMin + static_cast<float>(column) / l.xPixelsPerUnit;
            // Stops short of the end of the range. Written with a negation, the test also stops on
            // an x that is not a number.
            if (!(x < l.xMax))
                break;
            ToPixel(l, x, function_->Evaluate(x), px, py);
            curve << QPoint(px, py);
        }
        function_->End();
        dc.setPen(QPen(colour, 1));
        dc.drawPolyline(curve);
        for (const Vector2& p : graph->points)
        {
            // Marks come from the points themselves and not from the function, so they show the
            // stored values even where the curve passes elsewhere.
            ToPixel(l, p.x, p.y, px, py);
            dc.fillRect(px - 2, py - 2, 4, 4, colour);
        }
    }
    for (const Selected& s : selection_)
    {
        const GraphControlPoints* graph = GetGraph(s.graph);
        const Vector2* p = GetPointByIndex(s.graph, s.point);
        if (!graph || !p)
            continue;
        ToPixel(l, p->x, p->y, px, py);
        dc.fillRect(px - 4, py - 4, 8, 8, Inverted(graph->colour));
    }
    dc.restore();
}

void GraphCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), palette().color(QPalette::Base));
    dc.setPen(palette().color(QPalette::Text));
    dc.setFont(LabelFont());
    const CString title = GetTitleText();
    if (!title.IsEmpty())
        dc.drawText(QRect(0, 0, width(), GraphGeometry::kTopMargin),
                    static_cast<int>(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine),
                    PLib::ToQString(title));
    // The title is already drawn at this point, so a control without a function still shows it on
    // a plain background.
    if (!function_)
        return;
    // Labels, curves and strip share one layout through this hold. The visualiser calls
    // Pixel2Point for each column, and without the hold each call would measure all the graphs
    // again.
    LayoutHold hold(*this);
    if (!layout_.usable)
        return;
    PaintNumbers(dc, layout_);
    PaintGraphs(dc, layout_);
    if (visualiser_)
    {
        const GraphGeometry::Rect strip = GetVisualiserRect();
        visualiser_->Draw(*this, dc, QRect(strip.left, strip.top, strip.Width(), strip.Height()),
                          *function_, graphs_);
    }
}
