/*
 * Builds the main window from the FrameResources tables and runs its commands, frame timer and
 * saved layout. The constructor makes the actions, the menus and the frame's own handlers; Create
 * then adds the view, toolbars and docking bars and starts the timer, and only after it can
 * LoadWindowState restore the bars. A command is one QAction kept in commands_ and shared by menu,
 * toolbar and shortcut, and triggering it goes through Run. DestroyFrame saves the layout and
 * shuts the facade's graph and 3D parts down while the widgets still exist.
 */
#include "editor/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QOpenGLWidget>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolBar>
#include <QUrl>
#include <chrono>
#include <cmath>

#include "attrview/property_list_ctrl.h"
#include "attrview/property_tree.h"
#include "attrview/property_window.h"
#include "editor/command_ids.h"
#include "editor/frame_resources.h"
#include "editor/options_dlg.h"
#include "editor/recent_file_list.h"
#include "platform/message_box.h"
#include "runtime/facade/flarx.h"

// The icons compiled into the program (also when it is linked from the
// static archive, as tests do).
static void InitEditorResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the unnamed one.
    Q_INIT_RESOURCE(flarions);
}

namespace
{

// How often the frame tries for a timer before it does without.
constexpr int kTimerTries = 8;
// Command states are refreshed this often from the frame timer.
constexpr qint64 kCommandUpdateMs = 100;

// Qt's default coarse timer may be off by about 5 percent, too uneven for drawing frames. The
// result is 0 when no timer could be started.
int StartQtTimer(QObject* frame, int intervalMs)
{
    return frame->startTimer(intervalMs, Qt::PreciseTimer);
}

// One starter for the whole program, not one for each frame.
MainFrame::TimerStarter g_timerStarter = StartQtTimer;

QString Text(const CString& text)
{
    return QString::fromUtf8(text.c_str());
}

// Uses the steady clock, so setting the system time can neither stall the command refresh nor
// hurry it.
qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A docking bar's client: sizes its child windows with itself, so that the
// effect tree, the property window and the graph always fill their bar.
class BarClient : public QWidget
{
public:
    explicit BarClient(QWidget* parent) : QWidget(parent) {}

    void SizeChildren()
    {
        // Each child widget gets the full rectangle, so two of them in one bar would cover each
        // other.
        for (QObject* child : children())
        {
            if (child->isWidgetType())
                static_cast<QWidget*>(child)->setGeometry(rect());
        }
    }

protected:
    // Runs only when the client's size changes. A child added later needs its own SizeChildren
    // call, as in Create.
    void resizeEvent(QResizeEvent*) override { SizeChildren(); }
};

// The width applies while the bar is docked at a side, the height while it is docked at the top or
// bottom.
void SetSizes(WindowLayout::BarSizes& sizes, int vertCX, int horzCY)
{
    sizes.vertCX = vertCX;
    sizes.horzCY = horzCY;
}

} // namespace

void MainFrame::SetTimerStarter(TimerStarter starter)
{
    // Null brings the Qt timer back.
    g_timerStarter = starter ? starter : StartQtTimer;
}

int MainFrame::FrameInterval(double hz)
{
    // Written as a negated range so that NaN, which fails every comparison, falls back to 60 too,
    // just like 0.
    if (!(hz >= 1.0 && hz <= 1000.0))
        hz = 60.0;
    // Rounds down to whole milliseconds: 60 Hz gives 16, 144 Hz gives 6.
    return std::max(1, static_cast<int>(1000.0 / hz));
}

MainFrame::MainFrame(Flarx* facade, const CString& pluginFolder, QWidget* parent)
    : QMainWindow(parent), facade_(facade)
{
    // Has to come before the icons are loaded, since their paths point into these resources.
    InitEditorResources();
    setObjectName("MainFrame");
    setWindowTitle(FrameResources::kAppName);
    setWindowIcon(QIcon(FrameResources::kProgramIconPath));
    // Dragging the border stops at 640 × 480. Until a placement is
    // restored the window takes most of the screen.
    setMinimumSize(640, 480);
    // On a screen with 1920 × 1040 available the window starts at 1536 × 832.
    if (const QScreen* shown = screen())
        resize(shown->availableSize() * 4 / 5);
    // Comes before the menus and the handlers: CreateMenus takes its actions from commands_, and
    // SetHandler refuses an id that is not there yet.
    CreateActions();
    CreateMenus();
    // The index is the bar's id less one: tree, properties, graph.
    SetSizes(barSizes_[0], 220, 200);
    SetSizes(barSizes_[1], 300, 200);
    SetSizes(barSizes_[2], 300, 190);

    // The bar commands.
    auto bar = [this](int id, std::function<QWidget*()> which) {
        // `which` is a function and not a pointer because the bars do not exist before Create.
        // Until then it returns null and the command stays disabled.
        SetHandler(id, {[this, which] { ToggleBar(which()); }, [which] { return which() != nullptr; },
                        [which] { return which() && !which()->isHidden(); }});
    };
    bar(Command::GraphBar, [this] { return graphBar_; });
    bar(Command::PropertiesBar, [this] { return propertiesBar_; });
    bar(Command::FlarionTree, [this] { return treeBar_; });
    bar(Command::MainToolbar, [this] { return mainToolBar_; });
    bar(Command::SelectionToolbar, [this] { return selectionToolBar_; });
    SetHandler(Command::Options, {[this] { OnOptions(); }, nullptr, nullptr});
    SetHandler(Command::AppExit, {[this] { close(); }, nullptr, nullptr});
    SetHandler(Command::NextPane, {[this] { FocusPane(1); }, nullptr, nullptr});
    SetHandler(Command::PrevPane, {[this] { FocusPane(-1); }, nullptr, nullptr});

    if (facade_)
        facade_->Init(pluginFolder.c_str());
}

MainFrame::~MainFrame()
{
    // Does nothing if DestroyFrame has already run. The child widgets are still there at this
    // point, as the base class deletes them later.
    DestroyFrame();
}

void MainFrame::CreateActions()
{
    auto add = [this](int id, const char* text) {
        CommandEntry& command = commands_[id];
        // A second call for the same id keeps the action and at most changes its text.
        if (!command.action)
        {
            command.action = new QAction(this);
            command.action->setObjectName(QString("command%1").arg(id));
            command.action->setStatusTip(Text(FrameResources::GetPrompt(id)));
            const CString tip = FrameResources::GetToolTip(id);
            if (!tip.IsEmpty())
                command.action->setToolTip(Text(tip));
            if (const char* icon = FrameResources::GetIconPath(id))
                command.action->setIcon(QIcon(icon));
            // Stays disabled until UpdateCommands finds a handler that can run.
            command.action->setEnabled(false);
            connect(command.action, &QAction::triggered, this, [this, id] { Run(id); });
            addAction(command.action); // its shortcuts work whatever shows it
        }
        if (text)
            command.action->setText(QString::fromUtf8(text));
    };
    // The menus go first, so a command that is also on a toolbar keeps its menu text with the
    // mnemonic.
    for (const FrameResources::MenuEntry& entry : FrameResources::MainMenu())
    {
        if (entry.kind == FrameResources::MenuEntry::Item)
            add(entry.id, entry.text);
    }
    for (auto toolbar : {FrameResources::MainToolbar(), FrameResources::SelectionToolbar()})
    {
        for (int id : toolbar)
        {
            if (id == Command::Separator || commands_.count(id))
                continue;
            add(id, nullptr);
            // A button without a menu item is known by its tool tip.
            commands_[id].action->setText(Text(FrameResources::GetToolTip(id)));
        }
    }
    // Gathered by command first, because setShortcuts replaces the whole list: setting the keys
    // one by one would leave just the last.
    std::map<int, QList<QKeySequence>> keys;
    for (const FrameResources::Accelerator& accelerator : FrameResources::Accelerators())
        keys[accelerator.id].append(QKeySequence(accelerator.keys, QKeySequence::PortableText));
    for (auto& [id, sequences] : keys)
    {
        if (!commands_.count(id))
            add(id, nullptr);
        commands_[id].action->setShortcuts(sequences);
    }
}

void MainFrame::CreateMenus()
{
    // The popups that are open, innermost last. While View > Toolbars is being filled there are
    // two.
    std::vector<QMenu*> open;
    for (const FrameResources::MenuEntry& entry : FrameResources::MainMenu())
    {
        switch (entry.kind)
        {
        case FrameResources::MenuEntry::Popup:
        {
            QMenu* menu = open.empty() ? menuBar()->addMenu(QString::fromUtf8(entry.text))
                                       : open.back()->addMenu(QString::fromUtf8(entry.text));
            // Brings the states up to date just before the user sees them, without waiting for the
            // timer.
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
            // The first popup of the table is taken for the File menu, so it has to stay first
            // there.
            if (!fileMenu_)
                fileMenu_ = menu;
            open.push_back(menu);
            break;
        }
        case FrameResources::MenuEntry::EndPopup:
            open.pop_back();
            break;
        case FrameResources::MenuEntry::Separator:
            open.back()->addSeparator();
            break;
        case FrameResources::MenuEntry::Item:
            open.back()->addAction(commands_[entry.id].action);
            if (entry.id == Command::FileMruFirst)
            {
                // The recent files take the place of the grayed "Recent File".
                for (int i = 0; i < Command::kRecentFileCount; ++i)
                {
                    // All the entries are made once and hidden; UpdateRecentFiles later shows as
                    // many as the list has files and sets their texts.
                    QAction* recent = open.back()->addAction(QString());
                    recent->setObjectName(QString("recent%1").arg(i + 1));
                    recent->setStatusTip(Text(FrameResources::GetPrompt(Command::FileMruFirst)));
                    recent->setVisible(false);
                    connect(recent, &QAction::triggered, this, [this, i] {
                        if (openRecent_)
                            openRecent_(i);
                        // Opening a file can change the list, so the entries are read again.
                        UpdateRecentFiles();
                        UpdateCommands();
                    });
                    recentActions_.append(recent);
                }
            }
            break;
        }
    }
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { UpdateRecentFiles(); });
}

QToolBar* MainFrame::CreateToolBar(const char* name, int resourceId)
{
    auto* toolbar = new QToolBar(QString::fromUtf8(name), this);
    // Qt's saveState and restoreState find a toolbar by its object name. With another name a saved
    // layout no longer matches.
    toolbar->setObjectName(QString("toolbar%1").arg(resourceId));
    toolbar->setIconSize(QSize(16, 15));
    // 128 stands for the main toolbar here; any other number gives the selection toolbar.
    for (int id : resourceId == 128 ? FrameResources::MainToolbar() : FrameResources::SelectionToolbar())
    {
        if (id == Command::Separator)
            toolbar->addSeparator();
        else
            toolbar->addAction(commands_[id].action);
    }
    addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

QDockWidget* MainFrame::CreateBar(const char* title, int id)
{
    auto* bar = new QDockWidget(QString::fromUtf8(title), this);
    // Part of the saved layout, like the toolbar names: the tree bar is "bar1".
    bar->setObjectName(QString("bar%1").arg(id));
    // Create casts the bar's widget back to BarClient, so no other widget type may be put here.
    bar->setWidget(new BarClient(bar));
    return bar;
}

bool MainFrame::Create(QWidget* view)
{
    // Works once only: a second call is refused, even after a first one that failed further down.
    if (created_ || !facade_ || !view)
        return false;
    created_ = true;
    view_ = view;
    view_->setParent(this);
    setCentralWidget(view_);

    mainToolBar_ = CreateToolBar("Main", 128);
    selectionToolBar_ = CreateToolBar("Selection", 156);
    treeBar_ = CreateBar(FrameResources::kTreeBarTitle, FrameResources::kTreeBarId);
    propertiesBar_ = CreateBar(FrameResources::kPropertiesBarTitle, FrameResources::kPropertiesBarId);
    graphBar_ = CreateBar(FrameResources::kGraphBarTitle, FrameResources::kGraphBarId);

    // created_ stays true on this failure, so DestroyFrame still does its teardown. The tree and
    // the property window are null then, which is why it tests them.
    if (!facade_->CreateGraphComponents(graphBar_->widget()))
        return false;

    propertyTree_ = new PLib::PropertyTree(treeBar_->widget());
    // The tree and the property window are given the same selection manager, so both work on one
    // selection.
    propertyTree_->SetSelectionManager(&facade_->GetPCSelection());

    propertyWindow_ = new PLib::PropertyWindow(propertiesBar_->widget());
    propertyWindow_->setWindowTitle(FrameResources::kPropertyWindowName);
    propertyWindow_->SetSelectionManager(&facade_->GetPCSelection());
    propertyWindow_->SetFonts(&facade_->GetFonts());
    propertyWindow_->GetPropertyList()->SetPropertyEditorDB(&facade_->GetEditorFactory());
    // The children were added after their clients were made, so they are sized here once without
    // waiting for a resize.
    for (QDockWidget* bar : {treeBar_, propertiesBar_, graphBar_})
        static_cast<BarClient*>(bar->widget())->SizeChildren();

    // The graph docks along the bottom only; the others anywhere.
    graphBar_->setAllowedAreas(Qt::BottomDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, graphBar_);
    addDockWidget(Qt::LeftDockWidgetArea, treeBar_);
    addDockWidget(Qt::RightDockWidgetArea, propertiesBar_);
    // resizeDocks acts on bars that already have a place, so it follows the addDockWidget calls.
    resizeDocks({treeBar_, propertiesBar_}, {barSizes_[0].vertCX, barSizes_[1].vertCX}, Qt::Horizontal);
    resizeDocks({graphBar_}, {barSizes_[2].horzCY}, Qt::Vertical);

    idleLabel_ = new QLabel(FrameResources::kIdleMessage, this);
    idleLabel_->setObjectName("idleMessage");
    // Added as a normal widget, so the status tips, which Qt shows as temporary messages, cover it
    // while they last.
    statusBar()->addWidget(idleLabel_, 1);

    StartTimer();
    // The bars exist now, so their commands become enabled and get their check marks.
    UpdateCommands();
    return true;
}

void MainFrame::StartTimer()
{
    // Without a screen the rate is 0, which FrameInterval turns into 60 Hz and so 16 ms.
    timerInterval_ = FrameInterval(screen() ? screen()->refreshRate() : 0.0);
    for (int i = 0; i < kTimerTries && timerId_ == 0; ++i)
        timerId_ = g_timerStarter(this, timerInterval_);
    // Not fatal: Create goes on and succeeds. The command states are then refreshed only by menus,
    // commands and drops.
    if (timerId_ == 0)
    {
        Platform::ShowMessage("No timer could be started for the 3D view: the effects will not "
                              "move and the view is drawn only when the window needs it. "
                              "Editing and saving still work.",
                              FrameResources::kAppName, Platform::MsgOk | Platform::MsgIconWarning);
    }
}

void MainFrame::DestroyFrame()
{
    // The destructor calls this too, so everything below has to happen once only.
    if (destroyed_)
        return;
    destroyed_ = true;
    if (!created_)
        return;
    // First of all, while the bars still have their places and sizes.
    SaveWindowState();
    if (timerId_ != 0)
    {
        // No tick may reach the facade while it is being taken down.
        killTimer(timerId_);
        timerId_ = 0;
    }
    // The tree and the property window live on until Qt deletes the frame's children, so they let
    // go of the facade's selection manager here.
    if (propertyTree_)
        propertyTree_->SetSelectionManager(nullptr);
    if (propertyWindow_)
        propertyWindow_->SetSelectionManager(nullptr);
    facade_->GetPCSelection().ClearSelection();
    facade_->DestroyGraphComponents();
    // The device's objects live in the view's context.
    auto* glView = qobject_cast<QOpenGLWidget*>(view_);
    // OpenGL objects can be deleted only while their context is current. There is no context if
    // the view is not a QOpenGLWidget or has not been initialized yet.
    if (glView && glView->context())
        glView->makeCurrent();
    facade_->Destroy3D();
    if (glView && glView->context())
        glView->doneCurrent();
}

QStringList MainFrame::BarNames() const
{
    QStringList names;
    // Bars that do not exist yet are null and are left out.
    for (const QWidget* bar : std::initializer_list<const QWidget*>{
             mainToolBar_, selectionToolBar_, treeBar_, propertiesBar_, graphBar_})
    {
        if (bar)
            names.append(bar->objectName());
    }
    // Toolbars added to the frame beside its own (the preview toolbar).
    for (const QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
    {
        // The search finds the frame's own two toolbars again, so names already in the list are
        // skipped.
        if (!bar->objectName().isEmpty() && !names.contains(bar->objectName()))
            names.append(bar->objectName());
    }
    return names;
}

QDockWidget* MainFrame::FindBar(int id) const
{
    // Ids run from 1 to 3. The loops that load and save the sizes rely on that and use id - 1 as
    // the index into barSizes_.
    switch (id)
    {
    case FrameResources::kTreeBarId:
        return treeBar_;
    case FrameResources::kPropertiesBarId:
        return propertiesBar_;
    case FrameResources::kGraphBarId:
        return graphBar_;
    default:
        return nullptr;
    }
}

bool MainFrame::VerifyBarState(const char* name)
{
    const std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    WindowLayout::DockState dock;
    // True only if a state was stored and its bars fit those of the frame now. Toolbars added from
    // outside count too, so they should be in place before this is asked.
    return WindowLayout::ReadDockState(*profile, name, dock) &&
           WindowLayout::BarsFit(dock.bars, BarNames());
}

void MainFrame::LoadWindowState()
{
    const std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    const QByteArray placement = WindowLayout::ReadPlacement(*profile);
    // The window's placement is restored even when the bars' layout is not. With nothing stored,
    // the size from the constructor stays.
    if (!placement.isEmpty())
        restoreGeometry(placement);
    if (!created_ || !VerifyBarState(WindowLayout::kBarStateName))
        return;
    // Read before restoreState, as the loop at the end applies these sizes once each bar is back
    // in its place.
    for (int id = FrameResources::kTreeBarId; id <= FrameResources::kGraphBarId; ++id)
        WindowLayout::ReadBarSizes(*profile, WindowLayout::kBarStateName, id, barSizes_[id - 1]);
    WindowLayout::DockState dock;
    WindowLayout::ReadDockState(*profile, WindowLayout::kBarStateName, dock);
    if (!restoreState(dock.state))
        return;
    // The bars' own sizes, for where each is now.
    for (int id = FrameResources::kTreeBarId; id <= FrameResources::kGraphBarId; ++id)
    {
        QDockWidget* bar = FindBar(id);
        const WindowLayout::BarSizes& sizes = barSizes_[id - 1];
        // A floating bar gets both measures. A docked one gets only the measure across its dock
        // area, since the area sets the other: width at the sides, height elsewhere.
        if (bar->isFloating())
            bar->resize(sizes.floatCX, sizes.floatCY);
        else if (dockWidgetArea(bar) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea))
            resizeDocks({bar}, {sizes.vertCX}, Qt::Horizontal);
        else
            resizeDocks({bar}, {sizes.horzCY}, Qt::Vertical);
    }
}

void MainFrame::SaveWindowState()
{
    const std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    // Saved even if Create never ran; the bars are saved only after it.
    WindowLayout::WritePlacement(*profile, saveGeometry());
    if (!created_)
        return;
    for (int id = FrameResources::kTreeBarId; id <= FrameResources::kGraphBarId; ++id)
    {
        QDockWidget* bar = FindBar(id);
        // A reference, so only the pair for the bar's present place is overwritten. A bar that
        // floats now keeps the width it had when docked at a side.
        WindowLayout::BarSizes& sizes = barSizes_[id - 1];
        if (bar->isFloating())
        {
            sizes.floatCX = bar->width();
            sizes.floatCY = bar->height();
        }
        else if (dockWidgetArea(bar) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea))
        {
            sizes.vertCX = bar->width();
            sizes.vertCY = bar->height();
        }
        else
        {
            sizes.horzCX = bar->width();
            sizes.horzCY = bar->height();
        }
        WindowLayout::WriteBarSizes(*profile, WindowLayout::kBarStateName, id, sizes);
    }
    // The names go along with the state so that VerifyBarState can compare them with the bars of a
    // later run.
    WindowLayout::WriteDockState(*profile, WindowLayout::kBarStateName, {saveState(), BarNames()});
}

bool MainFrame::SetHandler(int id, CommandHandler handler)
{
    const auto found = commands_.find(id);
    // A command that no table mentions has no action, so its handler is dropped and the caller
    // gets false.
    if (found == commands_.end())
        return false;
    CommandEntry& command = found->second;
    // Has to read handler.checked before the move on the next line takes the handler's contents
    // away.
    command.action->setCheckable(handler.checked != nullptr);
    command.handler = std::move(handler);
    return true;
}

QAction* MainFrame::GetAction(int id) const
{
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second.action;
}

void MainFrame::UpdateCommands()
{
    // Every refresh restarts the 100 ms wait, so one caused by a menu also puts off the timer's
    // next one.
    lastCommandUpdate_ = NowMs();
    for (auto& [id, command] : commands_)
    {
        const CommandHandler& handler = command.handler;
        // Without a run function the command is grayed; without an enabled function it can always
        // run.
        command.action->setEnabled(handler.run && (!handler.enabled || handler.enabled()));
        // setChecked does not emit triggered, so this cannot lead back into Run.
        if (handler.checked)
            command.action->setChecked(handler.checked());
    }
}

void MainFrame::Run(int id)
{
    const CommandEntry& command = commands_[id];
    // Asks again because the state shown can be out of date by the time of the click or key.
    if (command.handler.run && (!command.handler.enabled || command.handler.enabled()))
        command.handler.run();
    // Qt flips a checkable action by itself when it is clicked. This sets the mark back to the
    // real state, also when the handler did not run.
    UpdateCommands();
}

void MainFrame::SetRecentFiles(RecentFileList* list, std::function<void(int)> open)
{
    // Kept as a bare pointer, so the list must outlive its use here. Null is allowed and counts as
    // an empty list.
    recentFiles_ = list;
    openRecent_ = std::move(open);
    UpdateRecentFiles();
}

void MainFrame::UpdateRecentFiles()
{
    const int count = recentFiles_ ? recentFiles_->GetCount() : 0;
    // Goes over the actions and not the files, so a longer list shows just as many files as there
    // are actions.
    for (int i = 0; i < recentActions_.size(); ++i)
    {
        recentActions_[i]->setVisible(i < count);
        if (i < count)
            recentActions_[i]->setText(Text(recentFiles_->GetMenuText(i)));
    }
    // Grayed, and only while the list is empty.
    commands_[Command::FileMruFirst].action->setVisible(count == 0);
}

void MainFrame::ToggleBar(QWidget* bar)
{
    // isHidden tells whether the bar itself was hidden, while isVisible is also false when the
    // whole window is not shown.
    if (bar)
        bar->setVisible(bar->isHidden());
}

void MainFrame::FocusPane(int step)
{
    QList<QWidget*> panes;
    for (QWidget* pane : std::initializer_list<QWidget*>{view_, treeBar_, propertiesBar_, graphBar_})
    {
        // Hidden bars are left out, so F6 does not stop at something the user cannot see.
        if (pane && pane->isVisible())
            panes.append(pane);
    }
    if (panes.isEmpty())
        return;
    int current = -1;
    for (int i = 0; i < panes.size(); ++i)
    {
        // focusWidget is usually deep inside a pane, so its ancestors count as well.
        if (panes[i]->isAncestorOf(focusWidget()) || panes[i] == focusWidget())
            current = i;
    }
    // From pane 0 of 4, a step of -1 gives (0 - 1 + 4) % 4 = 3, the last pane. Without the added
    // size, % would keep the minus sign.
    const int next = (current + step + static_cast<int>(panes.size())) % static_cast<int>(panes.size());
    QWidget* target = panes[next];
    // The focus goes to the first visible child that takes the Tab key; the pane itself gets it
    // only if there is none.
    for (QWidget* child : target->findChildren<QWidget*>())
    {
        if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus))
        {
            target = child;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void MainFrame::OnOptions()
{
    if (!facade_)
        return;
    COptionsDlg dialog(facade_, this);
    // The dialog works on the facade's own options object, which has to be selected before DoModal
    // starts.
    dialog.GetSelectionManager().AddObject(&facade_->GetOptions(), true);
    dialog.DoModal();
}

bool MainFrame::event(QEvent* event)
{
    // A click that activates the window holds its button down: only other
    // activations (keyboard, the window manager) re-query the view's size.
    if (event->type() == QEvent::WindowActivate && activate_ &&
        QGuiApplication::mouseButtons() == Qt::NoButton)
        activate_();
    return QMainWindow::event(event);
}

void MainFrame::timerEvent(QTimerEvent* event)
{
    // Timers with another id are left to the base class.
    if (event->timerId() == timerId_ && timerId_ != 0)
    {
        if (facade_)
        {
            const auto start = std::chrono::steady_clock::now();
            facade_->GetTaskManager().Update();
            // The time is taken before the handler is called, so it covers the task manager's
            // Update alone, in seconds.
            if (tickHandler_)
                tickHandler_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                 .count());
        }
        // Asking every handler on each tick would be wasteful. At 16 ms a tick the refresh comes
        // on the seventh, after 112 ms.
        if (NowMs() - lastCommandUpdate_ >= kCommandUpdateMs)
            UpdateCommands();
    }
    QMainWindow::timerEvent(event);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // The callback may refuse, and then the window stays open. Without a callback it always
    // closes.
    if (close_ && !close_())
    {
        event->ignore();
        return;
    }
    // Only lets the window close; the teardown is left to DestroyFrame.
    event->accept();
}

namespace
{

// Takes the first local file and ignores the rest, so dropping several opens one. Web links and
// plain text give an empty string.
QString FirstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
    {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void MainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the drop only if the drag was accepted on entering, so both handlers use the
    // same test.
    if (!FirstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event)
{
    const QString file = FirstLocalFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    // The path is handed over as UTF-8, the same encoding Text() expects when it turns a CString
    // back into a QString.
    if (drop_)
        drop_(CString(file.toUtf8().toStdString()));
    // The handler may have changed what can be done, so the states are refreshed at once.
    UpdateCommands();
}
