#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>

#include "editor/window_layout.h"
#include "platform/cstring.h"

class Flarx;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class RecentFileList;

namespace PLib
{
class PropertyTree;
class PropertyWindow;
} // namespace PLib

// The editor's main window: the menu bar, the main and selection toolbars,
// the status bar, three docking bars ("Flarions" with the effect tree,
// "Properties" with the property window, "Graph" with the graph
// components), the 3D view in the middle, and the frame timer that drives
// the facade's task loop. Window placement and bar layout live in the
// profile.
//
// Commands are QActions keyed by command id, with the menu texts,
// shortcuts, prompts and tool tips of the program's resources. Whoever
// carries a command out registers a handler for its id; an action without
// one shows disabled. Enabled and checked states are refreshed in one place
// (UpdateCommands): before a menu opens, after a command, and a few times a
// second from the frame timer.
class MainFrame : public QMainWindow
{
public:
    struct CommandHandler
    {
        std::function<void()> run;
        // Null: always enabled.
        std::function<bool()> enabled;
        // Null: the action shows no check mark.
        std::function<bool()> checked;
    };

    // How the frame timer is started: the timer id, or 0 when none could
    // be had. Tests replace it to see the frame do without.
    using TimerStarter = int (*)(QObject* frame, int intervalMs);
    static void SetTimerStarter(TimerStarter starter);
    // The tick of a display refreshing `hz` times a second, in whole
    // milliseconds (16 for 60 Hz); 60 Hz when the rate is unknown.
    static int FrameInterval(double hz);

    // Builds the commands and loads the plug-ins of `pluginFolder` into the
    // facade. Without a facade the frame cannot be created.
    MainFrame(Flarx* facade, const CString& pluginFolder, QWidget* parent = nullptr);
    ~MainFrame() override;

    // Creates the toolbars, the docking bars and what they hold (the graph
    // components through the facade, the effect tree and the property
    // window on the facade's property selection), docks them (tree left,
    // properties right, graph bottom), puts `view` in the middle (owned
    // from now on) and starts the frame timer. False when a piece cannot be
    // made: the frame is then unusable.
    bool Create(QWidget* view);
    // Saves the layout, then stops the timer, detaches the property views,
    // clears the property selection and takes down the graph components and
    // the facade's 3D side. Once; the destructor calls it too.
    void DestroyFrame();

    // Placement and bar layout from and to the profile. A stored layout
    // that names a bar this frame does not have is ignored as a whole.
    void LoadWindowState();
    void SaveWindowState();
    bool VerifyBarState(const char* name);

    // False, and nothing registered, for an id no action of the frame has.
    bool SetHandler(int id, CommandHandler handler);
    QAction* GetAction(int id) const;
    void UpdateCommands();

    // The recent-file list (not owned) shown in the File menu; `open` is
    // called with an entry's index when the user picks it.
    void SetRecentFiles(RecentFileList* list, std::function<void(int)> open);
    void UpdateRecentFiles();
    // Called with the first local file dropped on the window.
    void SetDropHandler(std::function<void(const CString&)> drop) { drop_ = std::move(drop); }
    // Asked when the user closes the window: false keeps it open.
    void SetCloseHandler(std::function<bool()> close) { close_ = std::move(close); }
    // Called after each tick of the task loop with the seconds it took.
    void SetTickHandler(std::function<void(double)> handler) { tickHandler_ = std::move(handler); }
    // Called when the window is activated other than by a mouse click.
    void SetActivateHandler(std::function<void()> activate) { activate_ = std::move(activate); }

    QWidget* GetView() const { return view_; }
    QDockWidget* GetTreeBar() const { return treeBar_; }
    QDockWidget* GetPropertiesBar() const { return propertiesBar_; }
    QDockWidget* GetGraphBar() const { return graphBar_; }
    QToolBar* GetMainToolBar() const { return mainToolBar_; }
    QToolBar* GetSelectionToolBar() const { return selectionToolBar_; }
    PLib::PropertyTree* GetPropertyTree() const { return propertyTree_; }
    PLib::PropertyWindow* GetPropertyWindow() const { return propertyWindow_; }
    // 0 while no timer runs.
    int GetTimerId() const { return timerId_; }
    int GetTimerInterval() const { return timerInterval_; }

    // The options dialog over the facade's options; nothing without one.
    void OnOptions();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct CommandEntry
    {
        QAction* action = nullptr;
        CommandHandler handler;
    };

    void CreateActions();
    void CreateMenus();
    QToolBar* CreateToolBar(const char* name, int resourceId);
    QDockWidget* CreateBar(const char* title, int id);
    void StartTimer();
    void Run(int id);
    void ToggleBar(QWidget* bar);
    void FocusPane(int step);
    QStringList BarNames() const;
    QDockWidget* FindBar(int id) const;

    Flarx* facade_;
    std::map<int, CommandEntry> commands_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> recentActions_;
    RecentFileList* recentFiles_ = nullptr;
    std::function<void(int)> openRecent_;
    std::function<void(const CString&)> drop_;
    std::function<bool()> close_;
    std::function<void()> activate_;
    std::function<void(double)> tickHandler_;

    QToolBar* mainToolBar_ = nullptr;
    QToolBar* selectionToolBar_ = nullptr;
    QDockWidget* treeBar_ = nullptr;
    QDockWidget* propertiesBar_ = nullptr;
    QDockWidget* graphBar_ = nullptr;
    PLib::PropertyTree* propertyTree_ = nullptr;
    PLib::PropertyWindow* propertyWindow_ = nullptr;
    QWidget* view_ = nullptr;
    QLabel* idleLabel_ = nullptr;
    WindowLayout::BarSizes barSizes_[3];
    int timerId_ = 0;
    int timerInterval_ = 0;
    qint64 lastCommandUpdate_ = 0;
    bool created_ = false;
    bool destroyed_ = false;
};
