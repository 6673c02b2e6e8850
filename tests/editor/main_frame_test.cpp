// The main frame under the offscreen platform, with a plain widget standing
// in for the 3D view: its commands as the user meets them, the bars, the
// saved layout, the frame timer, drops and activation.
#include <QAction>
#include <QDockWidget>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "attrview/property_tree.h"
#include "attrview/property_window.h"
#include "editor/frame_resources.h"
#include "editor/main_frame.h"
#include "editor/window_layout.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "platform/message_box.h"
#include "runtime/facade/flarx.h"
#include "tests/editor/shell_test_support.h"

namespace
{

using ShellTest::Spin;

// Gives each test a cleared profile, a new facade and a new frame on it. The frame is created but
// neither shown nor given its saved layout, so a test that needs either calls show() or
// LoadWindowState() itself.
class MainFrameTest : public ::testing::Test
{
protected:
    // The order matters: the profile is cleared first so that no layout saved by an earlier test
    // is found, and flarxAPI points at the new facade before the frame is created on it.
    void SetUp() override
    {
        ShellTest::ClearProfile();
        facade_ = std::make_unique<Flarx>();
        flarxAPI = facade_.get();
        frame_ = MakeFrame();
    }

    // The frame goes first because it was built on a raw pointer to the facade.
    void TearDown() override
    {
        frame_.reset();
        facade_.reset();
    }

    // A failed Create is recorded by EXPECT_TRUE but does not stop the test, and the frame is
    // returned all the same. The size of 1000 by 700 lies above the frame's minimum of 640 by 480,
    // so it is taken as asked.
    std::unique_ptr<MainFrame> MakeFrame()
    {
        auto frame = std::make_unique<MainFrame>(facade_.get(), CString(SHELL_PLUGIN_DIR));
        auto* view = new QWidget;
        view->setObjectName("view");
        EXPECT_TRUE(frame->Create(view));
        frame->resize(1000, 700);
        return frame;
    }

    // Takes the frame down as the program does, then makes a new one on the
    // same facade's successor, as a restart would.
    void Restart()
    {
        // DestroyFrame saves the layout, so it has to run while the frame and its bars still
        // exist. The profile is deliberately not cleared here, unlike in SetUp, which lets the new
        // frame read what the old one wrote.
        frame_->DestroyFrame();
        frame_.reset();
        facade_.reset();
        facade_ = std::make_unique<Flarx>();
        flarxAPI = facade_.get();
        frame_ = MakeFrame();
    }

    // Gives null for an id that has no action, so tests that loop over ids assert on the result
    // before using it.
    QAction* Action(int id) const { return frame_->GetAction(id); }

    // Declared before frame_, so that destruction in reverse order also takes the frame down
    // before the facade it points to.
    std::unique_ptr<Flarx> facade_;
    std::unique_ptr<MainFrame> frame_;
};

TEST_F(MainFrameTest, MenusHoldEveryItemWithItsTextAndCommand)
{
    // Each entry is the menu path with its mnemonics, then a tab and the shortcut if there is one,
    // then # and the command id. A lone "-" is a separator. The comparison covers order too, so a
    // moved item fails like a missing one.
    const QStringList expected = {
        "&File/&New\tCtrl+N #57600",
        "&File/&Open...\tCtrl+O #57601",
        "&File/&Merge\tCtrl+M #145",
        "&File/&Save\tCtrl+S #57603",
        "&File/Save &As... #57604",
        "&File/&Export #153",
        "&File/-",
        "&File/Recent File #57616",
        "&File/-",
        "&File/E&xit #57665",
        "&Edit/&Undo\tCtrl+Z #57643",
        "&Edit/&Redo\tCtrl+Y #57644",
        "&Edit/-",
        "&Edit/Cu&t\tCtrl+X #57635",
        "&Edit/&Copy\tCtrl+C #57634",
        "&Edit/&Paste\tCtrl+V #57637",
        "&Flarion/&Add Flarion\tCtrl+A #32782",
        "&Flarion/&Delete Flarion\tCtrl+D #134",
        "&View/&Camera Marker #154",
        "&View/&Reset Camera #32853",
        "&View/&Graph Bar #147",
        "&View/&Properties Bar #148",
        "&View/&Toolbars/&Main #59392",
        "&View/&Toolbars/&Selection #159",
        "&View/Flar&ion Tree #149",
        "&View/&Wireframe #144",
        "&View/-",
        "&View/&Options #155",
        // Another mnemonic than "&Selection": Alt+S belongs to "&Select".
        "Se&lection/&Toggle Selection Mode #32841",
        "Se&lection/&Select\tAlt+S #32842",
        "Se&lection/&Clear Selection #32843",
        "&Help/&About Flarions... #57664",
    };
    EXPECT_EQ(ShellTest::MenuEntries(*frame_), expected);
}

TEST_F(MainFrameTest, AcceleratorsReachTheirCommands)
{
    struct Case
    {
        int id;
        QList<QKeySequence> keys;
    };
    // The whole list is compared, in order. Qt takes the first key as the primary one and shows it
    // in the menu, so Ctrl+C has to precede Ctrl+Insert. 57680 and 57681 stand in no menu and are
    // reached by key only.
    const Case cases[] = {
        {57634, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {57635, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {57637, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {57643, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {57644, {QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {145, {QKeySequence(Qt::CTRL | Qt::Key_M)}},
        {57600, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {57601, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {57603, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {57680, {QKeySequence(Qt::Key_F6)}},
        {57681, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {32782, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {134, {QKeySequence(Qt::CTRL | Qt::Key_D)}},
        {32842, {QKeySequence(Qt::ALT | Qt::Key_S)}},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(Action(c.id), nullptr) << c.id;
        EXPECT_EQ(Action(c.id)->shortcuts(), c.keys) << c.id;
    }

    // Pressed for real: each runs its command once, Alt+S too, beside the
    // menu bar's mnemonics.
    int selects = 0, news = 0, undos = 0;
    // The two null members are the enabled and checked queries. A handler without an enabled query
    // leaves its command enabled.
    frame_->SetHandler(32842, {[&] { ++selects; }, nullptr, nullptr});
    frame_->SetHandler(57600, {[&] { ++news; }, nullptr, nullptr});
    frame_->SetHandler(57643, {[&] { ++undos; }, nullptr, nullptr});
    // Needed before any key is pressed: a command is disabled until a refresh finds its handler,
    // and Qt does not run a disabled action from its shortcut.
    frame_->UpdateCommands();
    frame_->show();
    frame_->activateWindow();
    // Qt matches window shortcuts only in the active window, so without this wait the key presses
    // could go nowhere and the counts would stay at 0.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    QTest::keyClick(frame_.get(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(frame_.get(), Qt::Key_N, Qt::ControlModifier);
    // The second key of Undo, which shows that the alternates work and not just the primary keys.
    QTest::keyClick(frame_.get(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(undos, 1);
}

TEST_F(MainFrameTest, ToolbarsHoldTheirButtonsInOrder)
{
    // Buttons appear as their command ids and "|" marks a separator, so the grouping is checked
    // together with the order.
    EXPECT_EQ(ShellTest::ToolBarEntries(*frame_, "toolbar128"),
              QStringList({"57600", "57601", "57603", "|", "57643", "57644", "|", "32782", "134",
                           "|", "32853", "|", "32839", "32840", "|", "32786", "32787", "32788",
                           "32789", "|", "57664"}));
    EXPECT_EQ(ShellTest::ToolBarEntries(*frame_, "toolbar156"),
              QStringList({"32841", "32842", "32843"}));
    // Buttons of 16 x 15 pixels.
    EXPECT_EQ(frame_->GetMainToolBar()->iconSize(), QSize(16, 15));
    EXPECT_EQ(frame_->GetSelectionToolBar()->iconSize(), QSize(16, 15));
}

TEST_F(MainFrameTest, CommandsCarryTheirPromptsAndToolTips)
{
    struct Case
    {
        int id;
        const char* prompt;
        const char* tip;
    };
    // The prompt is the action's status tip, and the tip is what appears over the button. Both are
    // compared letter for letter.
    const Case cases[] = {
        {134, "Delete the selected effect", "Delete effect"},
        {144, "Enable/disable wireframe mode", "Toggle wireframe"},
        {147, "Show/hide the graph bar", "Toggle graph"},
        {148, "Show/hide the properties bar", "Toggle properties"},
        {149, "Show/hide the flarion tree view", "Toggle flarion tree"},
        {154, "Show/hide the camera marker", "Toggle camera marker"},
        {159, "Show/hide the selection toolbar", "Toggle selection toolbar"},
        {32782, "Add a new effect", "Add effect"},
        {32786, "Reset all effects", "Reset"},
        {32787, "Move the effects in a figure eight", "Move figure eight"},
        {32788, "Move the effects in a line", "Move line"},
        {32789, "Move the effects in a circle", "Move circle"},
        {32839, "Play the current effects", "Play"},
        {32840, "Pause the current effects", "Pause"},
        {32841, "Toggle selection mode on/off", "Toggle selection mode"},
        {32842, "Select a single object.", "Single selection"},
        {32843, "Clear the current selection", "Clear selection"},
        {32853, "Resets the camera to it's default position", "Reset camera"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(Action(c.id), nullptr) << c.id;
        EXPECT_EQ(Action(c.id)->statusTip(), c.prompt) << c.id;
        EXPECT_EQ(Action(c.id)->toolTip(), c.tip) << c.id;
    }
    EXPECT_EQ(frame_->findChild<QWidget*>("idleMessage")->property("text").toString(), "Ready");
}

TEST_F(MainFrameTest, CommandsWithoutHandlersShowDisabledAndHandlersDecide)
{
    frame_->UpdateCommands();
    for (int id : {57635, 57634, 57637, 57616, 32782, 134, 57643, 32839, 144})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    // The frame's own commands.
    for (int id : {147, 148, 149, 159, 59392, 155, 57665})
        EXPECT_TRUE(Action(id)->isEnabled()) << id;

    // The handler's lambdas capture these by reference, so changing a variable changes the next
    // answer without another SetHandler call. The action itself follows only at the next
    // UpdateCommands.
    bool enabled = false, checked = false;
    int runs = 0;
    const MainFrame::CommandHandler handler{[&] { ++runs; }, [&] { return enabled; },
                                            [&] { return checked; }};
    EXPECT_TRUE(frame_->SetHandler(32787, handler));
    // An id without an action is refused, and the next refresh passes it by.
    EXPECT_FALSE(frame_->SetHandler(4242, {[&] { ++runs; }, nullptr, nullptr}));
    EXPECT_EQ(Action(4242), nullptr);
    frame_->UpdateCommands();
    EXPECT_FALSE(Action(32787)->isEnabled());
    // Qt ignores trigger() on a disabled action, so the handler must not run and runs stays 0.
    Action(32787)->trigger();
    EXPECT_EQ(runs, 0);
    enabled = checked = true;
    frame_->UpdateCommands();
    EXPECT_TRUE(Action(32787)->isEnabled());
    EXPECT_TRUE(Action(32787)->isChecked());
    // Triggering a checkable action flips its mark, which would leave it unchecked here. The query
    // still answers true, so the mark has to be set again after the command has run.
    Action(32787)->trigger();
    EXPECT_EQ(runs, 1);
    // The query, not the click, decides the check mark.
    EXPECT_TRUE(Action(32787)->isChecked());
}

TEST_F(MainFrameTest, ToolbarIconsAreDrawnAtBothSizes)
{
    for (const char* name : {"toolbar128", "toolbar156"})
    {
        for (const QAction* action : frame_->findChild<QToolBar*>(name)->actions())
        {
            if (action->isSeparator())
                continue;
            for (int size : {16, 24})
            {
                const QImage image = action->icon().pixmap(size, size).toImage();
                // An icon may deliver a smaller pixmap than the one asked for. Stopping here also
                // keeps the pixel loops below inside the image.
                ASSERT_EQ(image.width(), size) << action->objectName().toStdString();
                int inked = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        inked += qAlpha(image.pixel(x, y)) > 128;
                // Something to see, and not a filled square.
                EXPECT_GT(inked, size * size / 12) << action->objectName().toStdString() << " " << size;
                EXPECT_LT(inked, size * size * 9 / 10) << action->objectName().toStdString() << " " << size;
            }
        }
    }
}

TEST_F(MainFrameTest, ThreeBarsDockedWhereTheyBelongHoldTheirViews)
{
    QDockWidget* tree = frame_->GetTreeBar();
    QDockWidget* properties = frame_->GetPropertiesBar();
    QDockWidget* graph = frame_->GetGraphBar();
    EXPECT_EQ(tree->windowTitle(), "Flarions");
    EXPECT_EQ(properties->windowTitle(), "Properties");
    EXPECT_EQ(graph->windowTitle(), "Graph");
    EXPECT_EQ(frame_->dockWidgetArea(tree), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame_->dockWidgetArea(properties), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame_->dockWidgetArea(graph), Qt::BottomDockWidgetArea);
    EXPECT_EQ(graph->allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(tree->allowedAreas(), Qt::AllDockWidgetAreas);

    EXPECT_TRUE(tree->isAncestorOf(frame_->GetPropertyTree()));
    EXPECT_TRUE(properties->isAncestorOf(frame_->GetPropertyWindow()));
    // Addresses are compared: the tree and the property window must both use the one selection
    // manager inside the facade, not copies of their own.
    EXPECT_EQ(frame_->GetPropertyTree()->GetSelectionManager(), &facade_->GetPCSelection());
    EXPECT_EQ(frame_->GetPropertyWindow()->GetSelectionManager(), &facade_->GetPCSelection());
    ASSERT_NE(facade_->GetGraphComponents(), nullptr);
    GraphCtrl* control = facade_->GetGraphComponents()->GetGraphCtrl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(graph->isAncestorOf(control));

    // Each bar's view fills it.
    frame_->show();
    // Gives the event loop time to lay out the shown window, since the sizes compared below are
    // settled only then.
    Spin(50);
    EXPECT_EQ(control->size(), graph->widget()->size());
    EXPECT_EQ(frame_->GetPropertyWindow()->size(), properties->widget()->size());
    // Two collapsed widgets would also have equal sizes, so the graph must have a real height as
    // well.
    EXPECT_GT(control->height(), 50);
}

TEST_F(MainFrameTest, BarCommandsShowAndHideWithCheckMarks)
{
    // The frame must be on screen, because isVisible() is false for any child of a hidden window.
    frame_->show();
    struct Case
    {
        int id;
        QWidget* bar;
    };
    const Case cases[] = {{147, frame_->GetGraphBar()},
                          {148, frame_->GetPropertiesBar()},
                          {149, frame_->GetTreeBar()},
                          {59392, frame_->GetMainToolBar()},
                          {159, frame_->GetSelectionToolBar()}};
    for (const Case& c : cases)
    {
        frame_->UpdateCommands();
        EXPECT_TRUE(Action(c.id)->isChecked()) << c.id;
        // No UpdateCommands follows the trigger, so the check mark has to change with the bar at
        // once. The second trigger shows the bar again before the next case starts.
        Action(c.id)->trigger();
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        EXPECT_FALSE(Action(c.id)->isChecked()) << c.id;
        Action(c.id)->trigger();
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(Action(c.id)->isChecked()) << c.id;
    }
}

TEST_F(MainFrameTest, AHiddenBarComesBackHiddenWithItsSizeAfterARestart)
{
    frame_->show();
    Spin(50);
    frame_->resizeDocks({frame_->GetTreeBar()}, {333}, Qt::Horizontal);
    frame_->resizeDocks({frame_->GetGraphBar()}, {150}, Qt::Vertical);
    Action(148)->trigger(); // properties hidden
    Spin(50);
    const int treeWidth = frame_->GetTreeBar()->width();
    const int graphHeight = frame_->GetGraphBar()->height();
    // The dock layout may miss the requested 333 by a few pixels, so later checks use the measured
    // width. If the resize had not worked at all, the restored width would prove nothing, hence
    // the assert.
    ASSERT_NEAR(treeWidth, 333, 4);
    frame_->move(40, 30);
    // Differs from the 1000 by 700 that MakeFrame sets, so the size found after the restart can
    // only come from the profile.
    frame_->resize(900, 650);
    Spin(20);
    const QSize size = frame_->size();

    Restart();
    // Loaded before show(), so the frame appears with the saved layout already in place.
    frame_->LoadWindowState();
    frame_->show();
    Spin(50);
    EXPECT_TRUE(frame_->GetPropertiesBar()->isHidden());
    EXPECT_FALSE(frame_->GetTreeBar()->isHidden());
    EXPECT_EQ(frame_->size(), size);
    EXPECT_NEAR(frame_->GetTreeBar()->width(), treeWidth, 4);
    EXPECT_NEAR(frame_->GetGraphBar()->height(), graphHeight, 4);

    // The profile holds the sizes under the bar-state name and each bar's id.
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    EXPECT_EQ(profile->value("FlarionsBarState-SCBar-1/sizeVertCX").toInt(), treeWidth);
    EXPECT_TRUE(profile->contains("Flarions/Window Position"));
}

TEST_F(MainFrameTest, ALayoutNamingABarThisFrameLacksIsIgnored)
{
    frame_->show();
    // The hidden tree serves as a marker: if the rejected layout were applied after all, the tree
    // would be hidden after the restart.
    Action(149)->trigger(); // the tree hidden in this layout
    frame_->DestroyFrame(); // saves the layout
    // Establishes that the layout is valid as saved, so the later refusal can come only from the
    // added "bar9".
    EXPECT_TRUE(frame_->VerifyBarState("FlarionsBarState"));
    {
        // The inner scope destroys the QSettings object, which writes the change out before the
        // restart reads the profile.
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        QStringList bars = profile->value("FlarionsBarState/Bars").toStringList();
        bars.append("bar9");
        profile->setValue("FlarionsBarState/Bars", bars);
    }
    // Restart calls DestroyFrame a second time on this frame. The test relies on that call not
    // saving again, since a new save would replace the list that now holds "bar9".
    Restart();
    EXPECT_FALSE(frame_->VerifyBarState("FlarionsBarState"));
    frame_->LoadWindowState();
    frame_->show();
    EXPECT_FALSE(frame_->GetTreeBar()->isHidden());
    EXPECT_EQ(frame_->dockWidgetArea(frame_->GetTreeBar()), Qt::LeftDockWidgetArea);

    // No layout at all, and a damaged one, leave the default too.
    ShellTest::ClearProfile();
    EXPECT_FALSE(frame_->VerifyBarState("FlarionsBarState"));
    {
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        // Here the bar list is readable but the state and the window position are not, so loading
        // has to cope with bytes that cannot be restored and not just with a failed check of the
        // names.
        profile->setValue("FlarionsBarState/State", QByteArray("not a layout"));
        profile->setValue("FlarionsBarState/Bars", QStringList{"bar1"});
        profile->setValue("Flarions/Window Position", QByteArray("\x01\x02", 2));
    }
    frame_->LoadWindowState();
    EXPECT_EQ(frame_->dockWidgetArea(frame_->GetGraphBar()), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(frame_->GetPropertiesBar()->isHidden());
}

TEST_F(MainFrameTest, TheWindowStopsAt640By480)
{
    frame_->show();
    frame_->resize(300, 200);
    Spin(20);
    EXPECT_EQ(frame_->width(), 640);
    EXPECT_EQ(frame_->height(), 480);
}

// Counts how often the task loop calls it. Returning TaskKeep keeps it registered until the test
// removes it.
class CountingTask : public Flarion::TaskManager::Task
{
public:
    Flarion::TaskManager::UpdateResult Update(float) override
    {
        ++updates;
        return Flarion::TaskManager::TaskKeep;
    }
    Flarion::TaskManager::UpdateResult Shutdown() override { return Flarion::TaskManager::TaskKeep; }
    int updates = 0;
};

TEST_F(MainFrameTest, TheFrameTimerRunsTheTaskLoopAtTheDisplayRate)
{
    // The interval is 1000 divided by the rate, cut to whole milliseconds: 1000 / 60 = 16.7 gives
    // 16 and 1000 / 144 = 6.9 gives 6. A rate of zero or below falls back to 16.
    EXPECT_EQ(MainFrame::FrameInterval(60.0), 16);
    EXPECT_EQ(MainFrame::FrameInterval(144.0), 6);
    EXPECT_EQ(MainFrame::FrameInterval(0.0), 16);
    EXPECT_EQ(MainFrame::FrameInterval(-5.0), 16);
    EXPECT_EQ(MainFrame::FrameInterval(1000.0), 1);

    EXPECT_NE(frame_->GetTimerId(), 0);
    CountingTask task;
    facade_->GetTaskManager().AddTask(&task, false);
    Spin(300);
    // The task lives on the stack while the facade lasts until TearDown, so it has to be taken out
    // before this function returns.
    facade_->GetTaskManager().RemoveTask(&task);
    // About 18 ticks at 60 Hz; far fewer than a 1 ms timer would make.
    EXPECT_GE(task.updates, 5);
    // With an interval of 16 ms the limit is 300 / 16 + 3 = 21. The lower bound of 5 leaves room
    // for a slow machine.
    EXPECT_LE(task.updates, 300 / frame_->GetTimerInterval() + 3);
}

// Replaces the call that starts the frame timer. Qt's startTimer also returns 0 when it cannot
// start one.
int NoTimer(QObject*, int)
{
    return 0;
}

TEST_F(MainFrameTest, WithoutATimerTheFrameSaysSoAndStillWorks)
{
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink(messages);
    // The starter is static and so shared by all frames. It is put back with nullptr right after
    // Create, ahead of the checks, so that later tests get a real timer.
    MainFrame::SetTimerStarter(NoTimer);
    auto frame = std::make_unique<MainFrame>(facade_.get(), CString(SHELL_PLUGIN_DIR));
    const bool created = frame->Create(new QWidget);
    MainFrame::SetTimerStarter(nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(frame->GetTimerId(), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find("Editing and saving still work."), -1);
    frame->UpdateCommands();
    EXPECT_TRUE(frame->GetAction(155)->isEnabled());
    frame->DestroyFrame();
}

TEST_F(MainFrameTest, ADroppedLocalFileGoesToTheDropHandler)
{
    CString dropped;
    int drops = 0;
    frame_->SetDropHandler([&](const CString& path) {
        dropped = path;
        ++drops;
    });
    frame_->setAcceptDrops(true);
    frame_->show();
    // Sends the drag enter and then the drop straight to the frame, in the order a real drag has.
    // Both events point to the same local data, which outlives them because sendEvent returns only
    // after delivery.
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &event);
    };
    // The web address is skipped and the first local file wins, so two local files still make one
    // call. The space in the name must arrive as a space, not in its URL form.
    drop({QUrl("https://example.invalid/a.flarion"), QUrl::fromLocalFile("/tmp/scene one.flarion"),
          QUrl::fromLocalFile("/tmp/two.flarion")});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(dropped, "/tmp/scene one.flarion");
    drop({QUrl("https://example.invalid/a.flarion")});
    EXPECT_EQ(drops, 1);
}

TEST_F(MainFrameTest, OnlyActivationsWithoutAClickResizeTheView)
{
    int activations = 0;
    frame_->SetActivateHandler([&] { ++activations; });
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(frame_.get(), &activate);
    EXPECT_EQ(activations, 1);

    // A click that activates holds its button while the activation arrives.
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    // Showing and activating the window may have run the handler too, so the count starts afresh.
    activations = 0;
    // Pressed without a release, so the button still counts as held when the activation is sent.
    // The assert below checks that before the result is trusted.
    QTest::mousePress(frame_->GetView(), Qt::LeftButton);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    QApplication::sendEvent(frame_.get(), &activate);
    QTest::mouseRelease(frame_->GetView(), Qt::LeftButton);
    EXPECT_EQ(activations, 0);
}

TEST_F(MainFrameTest, TeardownLetsGoOfTheViewsAndTheGraph)
{
    // Without this, finding null after the teardown would not show that anything had been let go.
    ASSERT_NE(facade_->GetGraphComponents(), nullptr);
    // DestroyFrame releases the links but leaves the widgets alive, which is why both views can
    // still be asked for their selection manager below.
    frame_->DestroyFrame();
    EXPECT_EQ(frame_->GetTimerId(), 0);
    EXPECT_EQ(frame_->GetPropertyTree()->GetSelectionManager(), nullptr);
    EXPECT_EQ(frame_->GetPropertyWindow()->GetSelectionManager(), nullptr);
    EXPECT_EQ(facade_->GetGraphComponents(), nullptr);
    EXPECT_EQ(facade_->GetFlarionFactory().GetPluginCount(), 0);
    // The layout was saved first.
    EXPECT_TRUE(frame_->VerifyBarState("FlarionsBarState"));
}

} // namespace

// The environment has to be registered before RUN_ALL_TESTS, which sets it up ahead of the first
// test. GoogleTest takes ownership of it, so it is not deleted here.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(ShellTest::NewQtEnvironment());
    return RUN_ALL_TESTS();
}
