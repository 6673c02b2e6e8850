/*
 * Lets the shell tests compare the main frame's menus and toolbars as plain lists of strings, and
 * gives them a clean profile and a way to let time pass. The menu bar is walked recursively, each
 * level handing its path down as a prefix; toolbars are read flat. Both take the command id from
 * an action's object name by cutting off its first seven characters, so they depend on how the
 * frame names its actions.
 */
#include "tests/editor/shell_test_support.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include "editor/flarions_app.h"
#include "editor/main_frame.h"
#include "runtime/facade/flarions_options.h"
#include "tests/support/qt_environment.h"

namespace ShellTest
{

namespace
{

// `path` already ends in "/" when it comes in. A submenu gets no line of its own: its text only
// becomes part of the prefix of what lies below it.
void Walk(const QMenu& menu, const QString& path, QStringList& out)
{
    for (const QAction* action : menu.actions())
    {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            out.append(path + "-");
        else if (action->menu())
            Walk(*action->menu(), path + action->text() + "/", out);
        else
            out.append(path + action->text() + " #" + action->objectName().mid(7));
    }
}

} // namespace

::testing::Environment* NewQtEnvironment()
{
    // The caller hands the object to GoogleTest, which owns registered environments and deletes
    // them.
    return new TestSupport::QtEnvironment("editor_shell_tests", {}, &FlarionsApp::SetProfileNames);
}

void ClearProfile()
{
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    profile->clear();
    // Writes the clearing out at once instead of leaving it to a later event loop pass.
    profile->sync();
}

QStringList MenuEntries(const MainFrame& frame)
{
    QStringList out;
    for (const QAction* action : frame.menuBar()->actions())
    {
        if (action->menu())
            Walk(*action->menu(), action->text() + "/", out);
    }
    return out;
}

QStringList ToolBarEntries(const MainFrame& frame, const char* objectName)
{
    QStringList out;
    // An unknown name gives an empty list, not a failure. Unlike the menu walk, this one lists
    // hidden actions too.
    const auto* toolbar = frame.findChild<QToolBar*>(objectName);
    if (!toolbar)
        return out;
    for (const QAction* action : toolbar->actions())
        out.append(action->isSeparator() ? QString("|") : action->objectName().mid(7));
    return out;
}

void Spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // processEvents returns early when nothing is waiting, so the clock decides when to stop. A
    // handler that runs long can stretch the wait beyond `ms`.
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace ShellTest
