// The graph control driven as a user drives it, with a recording observer:
// the exact observer calls of every edit.
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"
#include "graph/graph_scale_dlg.h"
#include "platform/message_box.h"
#include "tests/attrview/attrview_test_support.h"
#include "tests/graph/graph_test_support.h"

using GraphTest::RecordingObserver;
using Strings = std::vector<std::string>;

namespace
{

// A point editor that sets the y it is told to.
class FakeEditor : public GraphCtrlPointEditor
{
public:
    // Logs the request before deciding, so cancelled edits are recorded too. It writes straight
    // into the control's point; any observer calls around the change are left to the control. A
    // false answer leaves the point as it was.
    bool OnEdit(GraphCtrl& graph, int g, int p) override
    {
        edited.push_back({g, p});
        if (answer)
            graph.GetPointByIndex(g, p)->y = newY;
        return answer;
    }
    bool answer = true;
    float newY = 0.9f;
    std::vector<GraphCtrl::Selected> edited;
};

} // namespace

// A shown 400 × 300 control over the value range 0 … 1: the plot spans
// pixels 35 … 380 across and 35 … 295 down.
class GraphCtrlTest : public ::testing::Test
{
protected:
    GraphCtrlTest() : ctrl(new LinearGraphFunction, true)
    {
        ctrl.resize(400, 300);
        // The false keeps ownership here: the recorder is a fixture member and must not be deleted
        // by the control. The reset test passes true with a new observer and sees it destroyed.
        ctrl.SetObserver(&rec, false);
        // With auto scale on, added points would change the range and with it the pixel positions
        // the tests rely on.
        ctrl.SetAutoScale(false);
        ctrl.SetYScale(0, 1);
        ctrl.show();
        // Waits until the window is really on screen before any mouse input. A non-fatal check,
        // since the fatal kind returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    }

    // A graph with the given points.
    int Graph(const char* name, std::initializer_list<Vector2> points, int constraints = 0,
              unsigned long colour = 0x0000FF)
    {
        const int g = ctrl.AddGraph(name, colour, constraints);
        // The observer is detached while the starting points go in, so the recorded calls contain
        // the edits of the test and not its setup. It is attached again below, which replaces any
        // other observer a test has set.
        ctrl.SetObserver(nullptr, false);
        for (const Vector2& p : points)
            ctrl.AddPoint(g, p);
        ctrl.SetObserver(&rec, false);
        return g;
    }
    // Maps the point's present position, so calling it again after a drag gives the new pixel. A
    // missing point is reported as a failure and yields a null QPoint instead of a crash.
    QPoint At(int g, int i) const
    {
        const Vector2* p = ctrl.GetPointByIndex(g, i);
        EXPECT_NE(p, nullptr);
        return p ? Pixel(p->x, p->y) : QPoint();
    }
    QPoint Pixel(float x, float y) const { return GraphTest::PixelOf(ctrl, x, y); }
    // Returns a copy, which later edits do not change; the index must exist, as the pointer is not
    // checked.
    Vector2 Point(int g, int i) const { return *ctrl.GetPointByIndex(g, i); }
    // The x of a pixel column.
    float XAt(int px) const
    {
        // Only the column matters, so row 0 is passed and the y it gives is dropped. Expected
        // positions made this way go through the control's own pixel conversion and can be
        // compared exactly.
        float x = 0;
        float y = 0;
        ctrl.Pixel2Point(px, 0, x, y);
        return x;
    }
    void Press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(&ctrl, Qt::LeftButton, m, p);
    }
    void Move(QPoint p) { QTest::mouseMove(&ctrl, p); }
    void Release(QPoint p) { QTest::mouseRelease(&ctrl, Qt::LeftButton, Qt::NoModifier, p); }

    // Declared before the control on purpose: members are destroyed in reverse order, so the
    // control goes first and its observer pointer stays valid until then.
    RecordingObserver rec;
    GraphCtrl ctrl;
};

namespace
{

QAction* FindCommand(QMenu* menu, int id)
{
    // The search is recursive, so commands inside submenus are found as well. Actions that open a
    // submenu are skipped, because one without data reads as id 0 and could be taken for a
    // command.
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->data().toInt() == id && !a->menu())
            return a;
    return nullptr;
}

QStringList TopItems(QMenu* menu)
{
    QStringList items;
    // Covers the top level, where a submenu appears under its title. A separator would show up as
    // an empty string.
    for (QAction* a : menu->actions())
        items << a->text();
    return items;
}

} // namespace

TEST_F(GraphCtrlTest, MapsGraphUnitsToThePlotArea)
{
    EXPECT_EQ(Pixel(0, 0), QPoint(35, 295));
    EXPECT_EQ(Pixel(1, 1), QPoint(380, 35));
    // The plot is 345 pixels wide and 260 high; half the width is 172.5, which is cut to 172.
    EXPECT_EQ(Pixel(0.5f, 0.5f), QPoint(35 + 172, 35 + 130));
    float x = 0;
    float y = 0;
    // A fifth of the way along both axes: 69 of 345 pixels and 52 of 260. Pixel rows grow
    // downwards, so the y offset is subtracted from the bottom edge.
    ctrl.Pixel2Point(35 + 69, 295 - 52, x, y);
    EXPECT_FLOAT_EQ(x, 0.2f);
    EXPECT_FLOAT_EQ(y, 0.2f);

    // Auto scale fits the values in tens, at least −1 … 1; the time axis
    // always starts at 0.
    const int g = Graph("f", {{0.25f, 0.5f}, {0.75f, -0.5f}});
    // The values -0.5 and 0.5 are widened to the least range, while the time axis ends at the last
    // point, 0.75.
    ctrl.SetAutoScale(true);
    EXPECT_EQ(ctrl.GetYMin(), -1);
    EXPECT_EQ(ctrl.GetYMax(), 1);
    EXPECT_EQ(ctrl.GetXMin(), 0);
    EXPECT_EQ(ctrl.GetXMax(), 0.75f);
    // Auto scale reacts to the new point at once: 37 is rounded up to the next ten.
    ctrl.AddPoint(g, {0.5f, 37});
    EXPECT_EQ(ctrl.GetYMax(), 40);
}

TEST_F(GraphCtrlTest, GraphsAndPointsKeepTheirOrderAndConstraints)
{
    const int f = Graph("f", {{0, 0.2f}, {1, 0.8f}}, GraphConstraint::FixedEnds);
    const int g = Graph("g", {});
    EXPECT_EQ(f, 0);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(ctrl.GetGraphIndex("g"), 1);
    EXPECT_EQ(ctrl.GetGraphIndex("G"), -1);

    // A point at an existing x goes after it.
    EXPECT_EQ(ctrl.AddPoint(f, {0.5f, 1}), 1);
    EXPECT_EQ(ctrl.AddPoint(f, {0.5f, 2}), 2);
    EXPECT_EQ(Point(f, 2).y, 2);
    // There is no graph 7. The call gives -1 and, as the list below shows, tells the observer
    // nothing.
    EXPECT_EQ(ctrl.AddPoint(7, {0.5f, 2}), -1);
    EXPECT_EQ(rec.calls, (Strings{"add f 1 (0.50, 1.00)", "add f 2 (0.50, 2.00)"}));
    rec.calls.clear();

    // The fixed ends cannot go; the others can, by value, x, y or index.
    EXPECT_FALSE(ctrl.RemovePointByIndex(f, 0));
    EXPECT_FALSE(ctrl.RemovePointByX(f, 1));
    // Fails for another reason than the two above: no point has the y 0.25.
    EXPECT_FALSE(ctrl.RemovePointByY(f, 0.25f));
    // Takes away index 2, so the point (0.5, 1) keeps index 1 for the next removal.
    EXPECT_TRUE(ctrl.RemovePointByY(f, 2));
    EXPECT_TRUE(ctrl.RemovePoint(f, Vector2{0.5f, 1}));
    EXPECT_EQ(rec.calls, (Strings{"remove f 2 (0.50, 2.00)", "remove f 1 (0.50, 1.00)"}));
    EXPECT_EQ(ctrl.GetPointByX(f, 1)->y, 0.8f);
    EXPECT_EQ(ctrl.GetPointByY(f, 0.5f), nullptr);

    // A single point is first and last at once.
    const int one = Graph("one", {{0.5f, 0.5f}}, GraphConstraint::LastNoRemove);
    EXPECT_FALSE(ctrl.RemovePoint(one, 0));

    rec.calls.clear();
    // Clearing in bulk goes past both the fixed ends and the observer: the graph ends up empty and
    // no remove call is recorded.
    ctrl.RemoveAllPoints();
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(ctrl.GetGraph(f)->GetCount(), 0);
    EXPECT_TRUE(ctrl.RemoveGraph(g));
    EXPECT_FALSE(ctrl.RemoveGraph(5));
    EXPECT_EQ(ctrl.GetGraphCount(), 2);
}

TEST_F(GraphCtrlTest, AClickPrefersThePreferredGraphUnlessAnotherPointIsCloser)
{
    Graph("a", {{0.5f, 0.5f}});
    Graph("b", {{0.5f, 0.5f}});
    // A y that is 0.01 higher is under 3 pixels away, so all three points are within reach of a
    // click on any of them and the choice between them is what gets tested.
    Graph("c", {{0.5f, 0.51f}});

    // Identical points: the preferred graph's, whichever comes first.
    EXPECT_TRUE(ctrl.Select(At(0, 0), false));
    EXPECT_EQ(ctrl.GetSelection().front().graph, 0);
    // The number keys count from 1, so '2' prefers the graph with index 1.
    QTest::keyClick(&ctrl, Qt::Key_2);
    EXPECT_EQ(ctrl.GetPreferredGraph(), 1);
    ctrl.Select(At(0, 0), false);
    EXPECT_EQ(ctrl.GetSelection().front().graph, 1);

    // A closer point met after the preferred one wins.
    ctrl.SetPreferredGraph(0);
    // The click is right on c's point, with the preferred a slightly off; c comes later in the
    // order and wins on distance.
    ctrl.Select(At(2, 0), false);
    EXPECT_EQ(ctrl.GetSelection().front().graph, 2);
    // Met before the preferred one, it loses.
    ctrl.SetPreferredGraph(2);
    // Now c is preferred and the click is right on a's point, yet a does not displace it.
    ctrl.Select(At(0, 0), false);
    EXPECT_EQ(ctrl.GetSelection().front().graph, 2);

    // Additive: everything within reach, the best first.
    ctrl.SetPreferredGraph(1);
    ctrl.Select(At(0, 0), true);
    EXPECT_EQ(ctrl.GetSelection(), (std::vector<GraphCtrl::Selected>{{1, 0}, {0, 0}, {2, 0}}));
    // Nothing within 8 pixels.
    EXPECT_FALSE(ctrl.Select(At(0, 0) + QPoint(8, 0), false));
    EXPECT_TRUE(ctrl.GetSelection().empty());

    // '0' picks the tenth graph, which is not there.
    QTest::keyClick(&ctrl, Qt::Key_0);
    EXPECT_EQ(ctrl.GetPreferredGraph(), 1);
}

TEST_F(GraphCtrlTest, ADragTellsBeginMovesAndDoneAndShowsWhereThePointIs)
{
    // The x scale affects what is displayed: the points keep their 0 to 1 positions, while the
    // tool tip below shows x times 10.
    ctrl.SetXScale(10);
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}}, GraphConstraint::FixedEnds);
    const QPoint start = At(0, 1);
    Press(start);
    EXPECT_TRUE(ctrl.IsDragging());
    // Pressing alone reports nothing; begin waits for the first move.
    EXPECT_TRUE(rec.calls.empty());

    const QPoint to = start + QPoint(35, -26);
    Move(to);
    float x = 0;
    float y = 0;
    ctrl.Pixel2Point(to.x(), to.y(), x, y);
    // Exact comparison is possible because the expected values come from the same pixel conversion
    // that the drag uses.
    EXPECT_EQ(Point(0, 1).x, x);
    EXPECT_EQ(Point(0, 1).y, y);
    CString tip;
    EXPECT_TRUE(ctrl.GetToolTip().GetToolTip(tip));
    EXPECT_EQ(tip, CString::Formatted("f: (%.2f, %.2f)", double(x * 10), double(y)));

    Move(to + QPoint(0, -26));
    // Released at an earlier pixel than the last move, which must not add another move call.
    Release(to);
    EXPECT_EQ(rec.Kinds(), (Strings{"begin f 1", "move f 1", "move f 1", "done f 1"}));
    // Begin carries the position before the drag, so an observer can keep it as the old value.
    EXPECT_EQ(rec.calls.front(), "begin f 1 (0.50, 0.50)");
    EXPECT_FALSE(ctrl.IsDragging());
    EXPECT_FALSE(ctrl.GetToolTip().GetShowToolTips());

    // A click that does not move still ends with done.
    rec.calls.clear();
    Press(At(0, 1));
    Release(At(0, 1));
    // So an observer has to cope with a done that had no begin before it.
    EXPECT_EQ(rec.Kinds(), (Strings{"done f 1"}));
}

TEST_F(GraphCtrlTest, AnObserverMayChangeTheProposedPosition)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}});
    // The observer gets the proposed position by reference before it is stored, so what it writes
    // there is what the point takes, whatever the mouse says.
    rec.onMove = [](Vector2& p)
    {
        p.y = 0.25f;
    };
    Press(At(0, 1));
    Move(At(0, 1) + QPoint(0, -50));
    Release(At(0, 1));
    EXPECT_EQ(Point(0, 1).y, 0.25f);
}

TEST_F(GraphCtrlTest, EveryWayADragEndsSendsDoneOnce)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}});
    const Strings once{"begin f 1", "move f 1", "done f 1"};
    const auto drag = [&]
    {
        // Starts each way of ending from an empty record. The point moves by 5 pixels each time,
        // so its pixel is looked up again for every press.
        rec.calls.clear();
        Press(At(0, 1));
        Move(At(0, 1) + QPoint(5, 5));
    };

    // Released outside the window: the control still hears it.
    drag();
    Release(QPoint(-100, 600));
    EXPECT_EQ(rec.Kinds(), once);

    drag();
    // Escape ends the drag while the button is still held. The later release must then not send a
    // second done.
    QTest::keyClick(&ctrl, Qt::Key_Escape);
    Move(At(0, 1) + QPoint(5, 5)); // the button is still down: no new drag
    Release(At(0, 1));
    EXPECT_EQ(rec.Kinds(), once);

    drag();
    // The event is built and sent by hand, so losing focus does not depend on the window system.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&ctrl, &out);
    Release(At(0, 1));
    EXPECT_EQ(rec.Kinds(), once);

    // The release went elsewhere: the next move finds the button up.
    drag();
    // The event reports no button held, which is how the control learns that it missed the
    // release. The release that arrives late afterwards must add nothing.
    QMouseEvent up(QEvent::MouseMove, QPointF(At(0, 1)), ctrl.mapToGlobal(QPointF(At(0, 1))),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&ctrl, &up);
    EXPECT_EQ(rec.Kinds(), once);
    Release(At(0, 1));
    EXPECT_EQ(rec.Kinds(), once);

    drag();
    // Hiding ends the drag at once, before any release; the window is shown again so that the
    // release can be delivered.
    ctrl.hide();
    EXPECT_EQ(rec.Kinds(), once);
    ctrl.show();
    Release(At(0, 1));
    EXPECT_EQ(rec.Kinds(), once);
}

TEST_F(GraphCtrlTest, ADragStopsOnePixelBeforeTheNeighbourAndFixedEndsMoveOnlyUpAndDown)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}}, GraphConstraint::FixedEnds);
    Press(At(0, 1));
    Move(QPoint(600, 100));
    Release(QPoint(600, 100));
    // The mouse is far to the right of the control, but the neighbour sits at column 380, so the
    // point stops at 379. Keeping a pixel between them leaves the points in their x order.
    EXPECT_EQ(Point(0, 1).x, XAt(Pixel(1, 0).x() - 1));
    EXPECT_LT(Point(0, 1).x, 1);

    Press(At(0, 1));
    Move(QPoint(-50, 100));
    Release(QPoint(-50, 100));
    EXPECT_EQ(Point(0, 1).x, XAt(Pixel(0, 0).x() + 1));

    // The first point keeps its x (0) but follows the mouse up and down;
    // above the plot the position is held at its top.
    rec.calls.clear();
    Press(At(0, 0));
    // Moves 40 pixels sideways and far above the plot: the sideways part is ignored because the
    // end is fixed, and y is held at 1.
    Move(At(0, 0) + QPoint(40, -400));
    Release(At(0, 0));
    EXPECT_EQ(Point(0, 0).x, 0);
    EXPECT_EQ(Point(0, 0).y, 1);
    EXPECT_EQ(rec.calls.front(), "begin f 0 (0.00, 0.20)");
}

TEST_F(GraphCtrlTest, AShiftDragMovesEverySelectedPointBetweenItsOwnNeighbours)
{
    Graph("a", {{0, 0}, {0.5f, 0.5f}, {1, 0}});
    Graph("b", {{0, 0}, {0.5f, 0.5f}, {0.6f, 0.2f}, {1, 0}});
    // Shift selects all points within reach, here the two that coincide at (0.5, 0.5), and the
    // drag then carries both.
    Press(At(0, 1), Qt::ShiftModifier);
    ASSERT_EQ(ctrl.GetSelection().size(), 2u);
    const QPoint to = Pixel(0.9f, 0.7f);
    Move(to);
    Move(to + QPoint(1, 0));
    Release(to);
    // Each point's begin comes right before its own first move, not as a group in front; the
    // second mouse move sends moves alone, and the release one done per point.
    EXPECT_EQ(rec.Kinds(), (Strings{"begin a 1", "move a 1", "begin b 1", "move b 1", "move a 1",
                                    "move b 1", "done a 1", "done b 1"}));
    // "a" follows the mouse; "b" stops short of its neighbour at 0.6.
    EXPECT_EQ(Point(0, 1).x, XAt(to.x() + 1));
    // The neighbour at 0.6 lies at column 242, so b is held at 241 while a goes on alone.
    EXPECT_EQ(Point(1, 1).x, XAt(Pixel(0.6f, 0).x() - 1));
    EXPECT_LT(Point(1, 1).x, 0.6f);
}

TEST_F(GraphCtrlTest, NothingIsEditedOrDrawnThroughAPlotWithNoExtent)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}});
    const Vector2 before = Point(0, 1);
    // Taken while the plot can still be used, as the mapping has no meaning once the extent is
    // gone.
    const QPoint at = At(0, 1);

    const auto tryToEdit = [&]
    {
        rec.calls.clear();
        ctrl.grab(); // paints
        Press(at);
        Move(at + QPoint(3, 3));
        Release(at);
        EXPECT_EQ(ctrl.AddPointAtPixel(0, at), -1);
        EXPECT_TRUE(ctrl.GetLabels().empty());
        EXPECT_FALSE(ctrl.IsPlotUsable());
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(Point(0, 1), before);
    };
    // Smaller than the margins: 35 left and 20 right need more than 50 pixels, and 35 above and 5
    // below more than 30.
    ctrl.resize(50, 30);
    tryToEdit();
    // Back to the normal size, so that the value range alone is to blame in the next two cases.
    // Equal ends leave a span of zero to divide by.
    ctrl.resize(400, 300);
    ctrl.SetYScale(0.5f, 0.5f);
    tryToEdit();
    // Both ends are valid floats, but their difference, 6e38, exceeds the largest float and
    // becomes infinite.
    ctrl.SetYScale(-3e38f, 3e38f);
    tryToEdit();
}

TEST_F(GraphCtrlTest, HugeRangesDrawAFewLabelsThatDoNotOverlap)
{
    Graph("f", {{0, 0.2f}, {1, 0.8f}});
    // The third range is about 1e16 wide at 1e20, where neighbouring floats are roughly 9e12
    // apart. A label step below that spacing would not advance the value at all, which makes this
    // a hard case for a loop over labels.
    for (auto [low, high] :
         {std::pair{0.0f, 1.0f}, {-1e20f, 1e20f}, {1e20f, 1e20f * 1.0001f}, {-5.0f, 250.0f}})
    {
        ctrl.SetYScale(low, high);
        ctrl.grab();
        const std::vector<GraphCtrl::Label> labels = ctrl.GetLabels();
        int yLabels = 0;
        for (const GraphCtrl::Label& a : labels)
        {
            yLabels += a.xAxis ? 0 : 1;
            for (const GraphCtrl::Label& b : labels)
            {
                // Labels are compared within their own axis; a label is not compared with itself,
                // and an overlap between the two axes is not looked for.
                if (&a != &b && a.xAxis == b.xAxis)
                {
                    EXPECT_FALSE(a.rect.intersects(b.rect))
                        << a.text.str() << " / " << b.text.str();
                }
            }
        }
        EXPECT_GT(yLabels, 0) << low;
        // An upper bound that catches a label loop which runs away on the huge ranges.
        EXPECT_LE(labels.size(), 400u);
    }
    // Over 0 … 1 the time axis is labelled every 0.25 or closer, from 0.
    ctrl.SetYScale(0, 1);
    const std::vector<GraphCtrl::Label> labels = ctrl.GetLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().text, "0.00");
    EXPECT_TRUE(labels.front().xAxis);
}

TEST_F(GraphCtrlTest, TheTitleNamesThePreferredGraphWhenThereAreSeveral)
{
    EXPECT_EQ(ctrl.GetTitleText(), "");
    ctrl.SetTitle("Rate");
    Graph("x", {});
    // A single graph leaves nothing to tell apart, so its name stays out of the title.
    EXPECT_EQ(ctrl.GetTitleText(), "Rate");
    Graph("y", {});
    ctrl.SetPreferredGraph(1);
    EXPECT_EQ(ctrl.GetTitleText(), "Rate (Preferred Graph : 'y')");
    ctrl.SetTitle("");
    EXPECT_EQ(ctrl.GetTitleText(), "Preferred Graph : 'y'");
}

TEST_F(GraphCtrlTest, TheMenuOffersWhatTheSelectionAllows)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}}, GraphConstraint::FixedEnds);
    ctrl.Select(At(0, 0), false);
    std::unique_ptr<QMenu> menu(ctrl.CreatePointMenu());
    EXPECT_EQ(TopItems(menu.get()), (QStringList{"&Add Point", "&Match Point", "Ma&tch All",
                                                 "&Edit Point", "&Scale", "&Delete Point"}));
    // The first point has no left neighbour to match. Of the other disabled entries, Match All
    // awaits its permission, editing needs an editor, and deletion is barred by the fixed ends.
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdMatchLeft)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.get(), GraphCtrl::CmdMatchRight)->isEnabled());
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdMatchAllRight)->isEnabled());
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdEditPoint)->isEnabled());
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdDeletePoint)->isEnabled());
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdAutoScale)->isChecked());

    FakeEditor editor;
    ctrl.SetEditor(&editor, false);
    ctrl.SetAllowMatchAll(true);
    ctrl.SetAutoScale(true);
    Graph("g", {{0, 0}, {0.5f, 0}, {1, 0}});
    ctrl.SetPreferredGraph(1);
    // Graph g is preferred, but its point at y = 0 is far from this click, so the middle point of
    // f is selected; not being an end, it may be deleted.
    ctrl.Select(At(0, 1), false);
    menu.reset(ctrl.CreatePointMenu());
    EXPECT_EQ(TopItems(menu.get()),
              (QStringList{"&Add Point To Graph", "&Match Point", "Ma&tch All", "&Edit Point",
                           "&Scale", "&Prefer Graph", "&Delete Point"}));
    // With several graphs each gets its own command, numbered as the base id plus the graph index,
    // and the plain add command disappears.
    EXPECT_EQ(FindCommand(menu.get(), GraphCtrl::CmdAddPointToGraph + 1)->text(), "g");
    EXPECT_EQ(FindCommand(menu.get(), GraphCtrl::CmdAddPoint), nullptr);
    EXPECT_TRUE(FindCommand(menu.get(), GraphCtrl::CmdPreferGraph + 1)->isChecked());
    EXPECT_FALSE(FindCommand(menu.get(), GraphCtrl::CmdPreferGraph + 0)->isChecked());
    EXPECT_TRUE(FindCommand(menu.get(), GraphCtrl::CmdMatchAllLeft)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.get(), GraphCtrl::CmdEditPoint)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.get(), GraphCtrl::CmdDeletePoint)->isEnabled());
    // The editor is a local and the control outlives this test body, so it is detached before it
    // is destroyed.
    ctrl.SetEditor(nullptr, false);
}

TEST_F(GraphCtrlTest, ARightClickAddsAPointWhereItWas)
{
    Graph("f", {{0, 0.2f}, {1, 0.8f}});
    const QPoint where = Pixel(0.5f, 0.5f);
    // Has to be set up before the click, because the menu runs its own event loop and the test
    // continues only after it closes.
    GraphTest::WhenModalOpens(
        [](QWidget* popup)
        {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_NE(menu, nullptr);
            menu->setActiveAction(FindCommand(menu, GraphCtrl::CmdAddPoint));
            QTest::keyClick(menu, Qt::Key_Return);
        });
    QTest::mousePress(&ctrl, Qt::RightButton, Qt::NoModifier, where);
    QTest::mouseRelease(&ctrl, Qt::RightButton, Qt::NoModifier, where);
    EXPECT_EQ(ctrl.GetContextPoint(), where);
    EXPECT_EQ(rec.calls, (Strings{CString::Formatted("add f 1 (%.2f, %.2f)", double(Point(0, 1).x),
                                                     double(Point(0, 1).y))
                                      .str()}));
    float x = 0;
    float y = 0;
    // The expected point is computed from the pixel and not written as 0.5: column 172 of 345
    // stands for about 0.4986.
    ctrl.Pixel2Point(where.x(), where.y(), x, y);
    EXPECT_EQ(Point(0, 1), (Vector2{x, y}));
}

TEST_F(GraphCtrlTest, DeletingRemovesThePrimaryPointUnlessItIsProtected)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}}, GraphConstraint::FixedEnds);
    ctrl.Select(At(0, 0), false);
    // A refused deletion changes nothing: no call is recorded and the point stays selected.
    ctrl.OnCommand(GraphCtrl::CmdDeletePoint);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(ctrl.GetSelection().size(), 1u);
    ctrl.Select(At(0, 1), false);
    ctrl.OnCommand(GraphCtrl::CmdDeletePoint);
    EXPECT_EQ(rec.calls, (Strings{"remove f 1 (0.50, 0.50)"}));
    // The deleted point must leave the selection, or its index would now refer to the former last
    // point.
    EXPECT_TRUE(ctrl.GetSelection().empty());
    EXPECT_EQ(ctrl.GetGraph(0)->GetCount(), 2);
}

TEST_F(GraphCtrlTest, MatchingIsOneEditEvenAcrossGraphs)
{
    Graph("a", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}});
    Graph("b", {{0, 0.1f}, {0.5f, 0.4f}, {1, 0.7f}});
    ctrl.Select(At(0, 1), false);
    // Takes the y of the left neighbour, 0.2, and leaves x alone.
    ctrl.OnCommand(GraphCtrl::CmdMatchLeft);
    EXPECT_EQ(rec.calls, (Strings{"begin a 1 (0.50, 0.50)", "move a 1 (0.50, 0.20)",
                                  "done a 1 (0.50, 0.20)"}));
    // Match All matches the one graph until it is allowed; then each graph
    // copies its own neighbour.
    rec.calls.clear();
    ctrl.OnCommand(GraphCtrl::CmdMatchAllRight);
    EXPECT_EQ(rec.Kinds(), (Strings{"begin a 1", "move a 1", "done a 1"}));
    EXPECT_EQ(Point(0, 1).y, 0.8f);
    EXPECT_EQ(Point(1, 1).y, 0.4f);
    ctrl.SetAllowMatchAll(true);
    rec.calls.clear();
    ctrl.OnCommand(GraphCtrl::CmdMatchAllLeft);
    // One begin and one done, both for the selected point, enclose the moves of both graphs. An
    // observer that groups by begin and done therefore sees a single edit, and learns of b through
    // its move alone.
    EXPECT_EQ(rec.calls, (Strings{"begin a 1 (0.50, 0.80)", "move a 1 (0.50, 0.20)",
                                  "move b 1 (0.50, 0.10)", "done a 1 (0.50, 0.20)"}));

    // Nothing to match at the ends, or for a point that may not move in y.
    rec.calls.clear();
    ctrl.Select(At(0, 0), false);
    ctrl.OnCommand(GraphCtrl::CmdMatchLeft);
    // Set directly on the graph, after which the right neighbour exists but the first point may
    // not take its y.
    ctrl.GetGraph(0)->constraints = GraphConstraint::FirstNoMoveY;
    ctrl.OnCommand(GraphCtrl::CmdMatchRight);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(GraphCtrlTest, ADoubleClickEditsThePointBetweenBeginAndDone)
{
    Graph("f", {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}});
    FakeEditor editor;
    ctrl.SetEditor(&editor, false);
    // The editor runs after begin and before move, so begin still shows 0.50 while move and done
    // show the 0.90 the editor wrote.
    QTest::mouseDClick(&ctrl, Qt::LeftButton, Qt::NoModifier, At(0, 1));
    EXPECT_EQ(rec.calls, (Strings{"begin f 1 (0.50, 0.50)", "move f 1 (0.50, 0.90)",
                                  "done f 1 (0.50, 0.90)"}));
    EXPECT_EQ(editor.edited, (std::vector<GraphCtrl::Selected>{{0, 1}}));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, Qt::NoModifier, At(0, 1));

    // Cancelled: the same calls with the point as it was.
    rec.calls.clear();
    editor.answer = false;
    ctrl.OnCommand(GraphCtrl::CmdEditPoint);
    // A cancelled edit is still closed with done, so the observer is not left inside an open edit.
    // The y of 0.9 checked next comes from the first edit.
    EXPECT_EQ(rec.Kinds(), (Strings{"begin f 1", "move f 1", "done f 1"}));
    EXPECT_EQ(Point(0, 1).y, 0.9f);
    ctrl.SetEditor(nullptr, false);
}

TEST_F(GraphCtrlTest, TheScaleDialogSetsTheValueRangeExactly)
{
    Graph("f", {{0, 0.2f}, {1, 0.8f}});
    Platform::MessageRecorder messages;
    // Collects the refusals as data; a real message box would wait for someone to close it.
    Platform::ScopedMessageSink sink(messages);
    // Fills in both limits and presses the button that accepts them; used for two refused entries
    // and then a good one.
    const auto enter = [](QWidget* dialog, const char* low, const char* high)
    {
        dialog->findChild<QLineEdit*>("edit1031")->setText(low);
        dialog->findChild<QLineEdit*>("edit1032")->setText(high);
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
    };
    // Registered before the command, since the dialog blocks inside it. The last entry must be
    // valid, because it is what closes the dialog and lets the test go on.
    GraphTest::WhenModalOpens(
        [&](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "Graph Scale");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1031")->text(), "0.0");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1032")->text(), "1.0");
            EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit*>("edit1031"));
            enter(dialog, "5", "2");
            // Refused: the dialog stays.
            EXPECT_TRUE(dialog->isVisible());
            enter(dialog, "-", "2");
            EXPECT_TRUE(dialog->isVisible());
            enter(dialog, "2", "5");
        });
    ctrl.OnCommand(GraphCtrl::CmdSetScaleY);
    // Fatal, because the following lines index into the list.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "The minimum value must be less than the maximum.");
    EXPECT_EQ(messages.Messages()[0].caption, "Validation Failed");
    EXPECT_EQ(messages.Messages()[1].text, "Please enter a number.");
    // Auto scale was already off in this fixture, yet it is reported off again, ahead of the new
    // range.
    EXPECT_EQ(rec.calls, (Strings{"auto off", "yscale 2.00 5.00"}));
    EXPECT_EQ(ctrl.GetYMin(), 2);
    EXPECT_EQ(ctrl.GetYMax(), 5);
    EXPECT_FALSE(ctrl.AutoScale());

    rec.calls.clear();
    ctrl.OnCommand(GraphCtrl::CmdAutoScale);
    EXPECT_EQ(rec.calls, (Strings{"auto on"}));
    EXPECT_TRUE(ctrl.AutoScale());
}

TEST_F(GraphCtrlTest, TheWheelZoomsTheValueRangeAboutThePointer)
{
    Graph("f", {{0, 0.2f}, {1, 0.8f}});
    ctrl.SetAutoScale(true); // −1 … 1
    // Computed after auto scale has widened the range, so that the pixel really lies at the value
    // 0.5.
    const QPoint centre = Pixel(0.5f, 0.5f);
    QWheelEvent wheel(QPointF(centre), ctrl.mapToGlobal(QPointF(centre)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ctrl, &wheel);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0], "auto off");
    float x = 0;
    float y = 0;
    ctrl.Pixel2Point(centre.x(), centre.y(), x, y);
    // A delta of 120 is one wheel notch and shrinks the range from 2 to 1.6. The value 0.5 stays
    // three quarters of the way up, so the range becomes roughly -0.7 to 0.9. The tolerance allows
    // for a pixel being worth about 0.008.
    EXPECT_NEAR(ctrl.GetYMax() - ctrl.GetYMin(), 1.6f, 0.01f);
    EXPECT_NEAR(y, 0.5f, 0.01f); // the value under the pointer stays
}

TEST_F(GraphCtrlTest, ResetEmptiesTheControlAndDeletesWhatItOwns)
{
    struct Counted : RecordingObserver
    {
        // Holds a reference to the caller's flag, so the destructor can report the deletion after
        // the object itself is gone; the flag must outlive it.
        explicit Counted(bool& gone) : gone(gone) {}
        ~Counted() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    Graph("f", {{0, 0.2f}});
    // Comes after Graph, which would otherwise put the fixture's recorder back in place of this
    // one.
    ctrl.SetObserver(new Counted(gone), true);
    ctrl.SetTitle("t");
    ctrl.SetXScale(3);
    ctrl.SetAllowMatchAll(true);
    ctrl.SetYScale(2, 4);
    ctrl.Reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(ctrl.GetObserver(), nullptr);
    EXPECT_EQ(ctrl.GetFunction(), nullptr);
    EXPECT_EQ(ctrl.GetGraphCount(), 0);
    EXPECT_EQ(ctrl.GetTitle(), "");
    // The settings changed above return to their defaults: x scale 1, Match All not allowed, auto
    // scale on.
    EXPECT_EQ(ctrl.GetXScale(), 1);
    EXPECT_FALSE(ctrl.AllowMatchAll());
    EXPECT_TRUE(ctrl.AutoScale());
    // The range stays (there is no function to fit it with).
    EXPECT_EQ(ctrl.GetYMin(), 2);
    // Painting with neither graphs nor a function must still work.
    ctrl.grab();
}
