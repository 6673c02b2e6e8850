#include "tests/editor/shell_test_support.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <cstdlib>

#include "editor/flarions_app.h"
#include "editor/main_frame.h"
#include "runtime/facade/flarions_options.h"

namespace fs = std::filesystem;

namespace ShellTest
{

namespace
{

fs::path g_folder;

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

void QtEnvironment::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "flarions_shell_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    g_folder = pattern;
    for (const char* sub : {"config", "state", "runtime"})
        fs::create_directory(g_folder / sub);
    fs::permissions(g_folder / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (g_folder / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_folder / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (g_folder / "state").c_str(), 1);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    FlarionsApp::SetProfileNames();
}

void QtEnvironment::TearDown()
{
    app_.reset();
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

const fs::path& QtEnvironment::Folder()
{
    return g_folder;
}

void ClearProfile()
{
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    profile->clear();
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
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace ShellTest
