// The editor's conveniences in the real program window, under Xvfb: a
// session killed with SIGKILL after an edit and restored by the next start,
// the preview toolbar, the live statistics and their overlay, and the
// clipboard commands. Pictures for review go to SHOT_DIR.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/clipboard_fragments.h"
#include "editor/command_ids.h"
#include "editor/editor_extras.h"
#include "editor/flarions_app.h"
#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/main_frame.h"
#include "editor/options_dlg.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_owner.h"
#include "platform/clock.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"

namespace
{

namespace fs = std::filesystem;

// The temporary root of this run, set in main before the tests. A forked child inherits the path,
// so the files below it are how the two processes compare documents.
fs::path g_folder;
// QApplication keeps references to argc and argv, so both must outlive it and cannot be locals.
int g_argc = 1;
char g_name[] = "extras_window_tests";
char* g_argv[] = {g_name, nullptr};
std::unique_ptr<QApplication> g_app;

// Made on first use and not in main, because the first test forks: the child and the parent each
// need an application of their own, created after the fork. The view's default format is set
// before the application exists.
QApplication& Application()
{
    if (!g_app)
    {
        FlarionsView::SetDefaultFormat();
        g_app = std::make_unique<QApplication>(g_argc, g_argv);
    }
    return *g_app;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the event loop turning for `ms` milliseconds, so that timers and repaints go on, which a
// plain sleep would stop. Each pass is limited to about 20 ms before the timer is looked at again.
void Spin(int ms)
{
    QTimer done;
    done.setSingleShot(true);
    done.start(ms);
    while (done.isActive())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Follows XDG_STATE_HOME as main sets it; the two must change together.
fs::path StateFolder()
{
    return g_folder / "state" / "Flarions";
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    // With an error code a missing folder gives an empty list instead of an exception, so a test
    // can check for "no files" without checking for the folder.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    return files;
}

void SaveShot(QWidget& widget, const char* name)
{
    fs::create_directories(SHOT_DIR);
    widget.grab().save(QString::fromUtf8((fs::path(SHOT_DIR) / name).c_str()));
}

FlarionsApp::Settings ProgramSettings()
{
    FlarionsApp::Settings settings;
    settings.pluginFolder = RAILIXFX_PLUGIN_DIR;
    return settings;
}

// Creates the effect by plug-in and type name and hands it to the document, with no dialog in
// between. It goes through the global facade, so the program must be initialised first.
Flarion::FlarionFx* AddEmitter(FlarionsDoc& doc)
{
    Flarion::FlarionFx* fx = flarxAPI->GetFlarionFactory().CreateFx("Railix Fx", "Emitter");
    doc.AddFx(fx, true, true);
    return fx;
}

// The program as a process of its own: it saves a document, edits it, is
// autosaved two minutes later, writes down what its document holds, tells
// the parent, and runs until it is killed.
[[noreturn]] void RunSessionToBeKilled(int ready)
{
    // With a clock moved by hand the two minutes take no real time. It is installed before the
    // program starts, so that the program never sees the real one.
    Platform::ManualClock clock(1000);
    Platform::ScopedClock installed(clock);
    Application();
    FlarionsApp program;
    // Each early exit has a code of its own, 2 to 5, which reaches the parent through waitpid.
    // _Exit skips destructors and exit handlers, which in a forked copy of the test program belong
    // to the parent.
    if (!program.InitInstance(ProgramSettings()))
        std::_Exit(2);
    FlarionsDoc& doc = *program.GetDocument();
    // Saving first gives the document a path, the one the recovery question names later, and a
    // state on disk from before the edit.
    const CString scene = (g_folder / "scene.flarion").c_str();
    if (!doc.DoSave(&scene))
        std::_Exit(3);
    Flarion::FlarionFx* fx = AddEmitter(doc);
    // A changed value makes the comparison cover the edit as well as the added effect.
    const float lifeTime = 4.5f;
    fx->FindProperty("Life time")->SetValue(&lifeTime, nullptr);
    EditorExtras& extras = *program.GetExtras();
    // One tick with the edit in place, then another 120000 ms later on the clock, which is the
    // default interval of two minutes.
    extras.Tick();
    clock.Advance(2 * 60 * 1000);
    extras.Tick();
    // Written to a separate file, so scene.flarion keeps its content from before the edit; the
    // parent checks both.
    if (!doc.SaveSystem((g_folder / "expected.flarion").c_str()))
        std::_Exit(4);
    const char byte = 'r';
    // Sent last: once the parent has read this byte, the files it will compare have been written.
    if (write(ready, &byte, 1) != 1)
        std::_Exit(5);
    for (;;)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Answers the first message box whose text holds `needle` with `button`,
// and keeps its text.
class BoxAnswerer
{
public:
    // Polls every 50 ms, since the box opens inside a call that blocks the test; the box's own
    // event loop keeps the timer going. Construct this before that call. A box with other text is
    // left open.
    BoxAnswerer(const QString& needle, QMessageBox::StandardButton button)
    {
        // The lambda captures `this`, which is sound because the timer is a member and its
        // connection ends with it.
        QObject::connect(&timer_, &QTimer::timeout, [this, needle, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->text().contains(needle))
                return;
            text = box->text();
            title = box->windowTitle();
            if (QAbstractButton* answer = box->button(button))
                answer->click();
        });
        timer_.start(50);
    }
    // Both stay empty if no matching box appeared, so the checks on them fail then.
    QString text;
    QString title;

private:
    QTimer timer_;
};

// Runs a session in a child process, kills it once it reports ready, and starts the program again
// in this process. The restored document must write the same bytes as the killed session's did.
TEST(ExtrasWindowTest, AKilledSessionIsRestoredByTheNextStart)
{
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(pipeFds[0]);
        // Does not return, so the child never goes on to the rest of this test or to the others.
        RunSessionToBeKilled(pipeFds[1]);
    }
    // The parent must close its copy of the write end before reading. Otherwise a child that ended
    // early would not bring end of file, and the read would wait forever.
    close(pipeFds[1]);
    char byte = 0;
    const bool ready = read(pipeFds[0], &byte, 1) == 1;
    close(pipeFds[0]);
    // Sent even if the child has ended by itself: until waitpid collects it, its process id cannot
    // pass to another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The raw wait status tells the early exits apart: _Exit(3) shows as 768, that is 3 * 256.
    ASSERT_TRUE(ready) << "the session ended early: " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The kill left exactly one recovery file, the one the next start has to find.
    ASSERT_EQ(FilesIn(StateFolder(), ".recovery").size(), 1u);
    // Both files are read before the program starts, so nothing it does can alter what they are
    // compared with.
    const std::string expected = Read(g_folder / "expected.flarion");
    const std::string ownFile = Read(g_folder / "scene.flarion");

    Application();
    // Must be in place before InitInstance, which asks the question and waits for the answer.
    BoxAnswerer answer("'scene.flarion'", QMessageBox::Yes);
    FlarionsApp program;
    ASSERT_TRUE(program.InitInstance(ProgramSettings()));
    EXPECT_EQ(answer.title, "Recover Document");
    EXPECT_TRUE(answer.text.startsWith("Flarions did not close properly. A recovery file of "
                                       "'scene.flarion', saved "))
        << answer.text.toStdString();
    FlarionsDoc& doc = *program.GetDocument();
    EXPECT_EQ(doc.GetPathName(), (g_folder / "scene.flarion").c_str());
    // The restored content differs from the document's own file, so it has to count as unsaved.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(program.GetMainFrame()->windowTitle().toStdString(), doc.GetWindowTitle().str());
    ASSERT_TRUE(doc.SaveSystem((g_folder / "restored.flarion").c_str()));
    EXPECT_EQ(Read(g_folder / "restored.flarion"), expected);
    // The document's own file is as it was saved before the edit.
    EXPECT_EQ(Read(g_folder / "scene.flarion"), ownFile);
    Spin(500);
    SaveShot(*program.GetMainFrame(), "recovered_window.png");

    // The restored work is this session's now; the killed one's is gone.
    const std::vector<fs::path> files = FilesIn(StateFolder(), ".recovery");
    // Still one file, but now the one this session's store names.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], fs::path(program.GetExtras()->GetRecoveryStore().GetRecoveryFile().str()));
    // A clean exit leaves nothing to recover.
    program.ExitInstance();
    EXPECT_TRUE(FilesIn(StateFolder(), ".recovery").empty());
    EXPECT_TRUE(FilesIn(StateFolder(), ".lock").empty());
}

// Starts the whole program for each test and shuts it down afterwards, while the QApplication is
// shared. The pointers belong to the program and are fetched anew in SetUp.
class ProgramWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application();
        ASSERT_TRUE(program_.InitInstance(ProgramSettings()));
        frame_ = program_.GetMainFrame();
        doc_ = program_.GetDocument();
        extras_ = program_.GetExtras();
        frame_->resize(1000, 700);
        // Time for the window to be laid out and painted at its new size.
        Spin(300);
    }
    void TearDown() override
    {
        // Cleared so that ExitInstance finds no unsaved work, whatever the test did to the
        // document.
        doc_->SetModifiedFlag(false);
        program_.ExitInstance();
    }
    QAction* Action(int id) const { return frame_->GetAction(id); }
    // Refreshes the commands first, as their enabled state may be out of date and triggering a
    // disabled QAction does nothing. The ASSERT leaves only this helper; the test itself goes on.
    void Run(int id)
    {
        frame_->UpdateCommands();
        ASSERT_TRUE(Action(id)->isEnabled()) << id;
        Action(id)->trigger();
    }
    int EffectCount() const { return doc_->GetSystem()->GetFlarions().GetCount(); }

    FlarionsApp program_;
    MainFrame* frame_ = nullptr;
    FlarionsDoc* doc_ = nullptr;
    EditorExtras* extras_ = nullptr;
};

TEST_F(ProgramWindowTest, ThePreviewToolbarPlaysPausesStepsAndSetsTheSpeed)
{
    QToolBar* bar = frame_->findChild<QToolBar*>(EditorExtras::kPreviewToolBarName);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const QList<QAction*> actions = bar->actions();
    ASSERT_GE(actions.size(), 6);
    EXPECT_EQ(actions[0], Action(Command::Play));
    EXPECT_EQ(actions[1], Action(Command::Pause));
    EXPECT_EQ(actions[2], extras_->GetStepAction());
    EXPECT_EQ(actions[3], Action(Command::ResetEffects));
    // As big as the frame's buttons, with an icon of the program's own set.
    EXPECT_EQ(bar->iconSize(), frame_->GetMainToolBar()->iconSize());
    // Compared as images because QIcon has no equality operator.
    EXPECT_EQ(extras_->GetStepAction()->icon().pixmap(16, 16).toImage(),
              QIcon(EditorExtras::kStepIconPath).pixmap(16, 16).toImage());
    QComboBox* speed = extras_->GetSpeedBox();
    QStringList speeds;
    for (int i = 0; i < speed->count(); ++i)
        speeds << speed->itemText(i);
    EXPECT_EQ(speeds, (QStringList{"0.1×", "0.25×", "0.5×", "1×", "2×", "4×"}));
    EXPECT_EQ(speed->currentText(), "1×");

    // Playing: no step. Paused: a step, and the loop gives the effects
    // nothing.
    frame_->UpdateCommands();
    EXPECT_FALSE(extras_->GetStepAction()->isEnabled());
    Run(Command::Pause);
    EXPECT_TRUE(extras_->GetStepAction()->isEnabled());
    extras_->GetStepAction()->trigger();
    Run(Command::Play);
    EXPECT_FALSE(extras_->GetStepAction()->isEnabled());

    speed->setCurrentIndex(2);
    // Qt emits `activated` for a choice made by the user and not for setCurrentIndex, so the test
    // emits it itself. Index 2 is "0.5×", hence the time scale of 0.5.
    speed->activated(2);
    EXPECT_EQ(flarxAPI->GetFlarionManager().GetTimeScale(), 0.5f);

    // The toolbar is listed with the others and comes and goes with them.
    QAction* toggle = bar->toggleViewAction();
    EXPECT_EQ(toggle->text(), "&Preview");
    bool listed = false;
    for (QObject* object : toggle->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            listed = menu->title() == "&Toolbars";
    EXPECT_TRUE(listed);
    SaveShot(*frame_, "preview_toolbar.png");
}

// White text in the top right corner of the view's picture.
int BrightPixelsTopRight(const QImage& image)
{
    // Counts pixels with a grey value over 200 in columns width - 200 to width - 6 and rows 5 to
    // 89, at most 195 * 85 = 16575. The bounds checks keep a smaller picture from being read
    // outside its edges.
    int bright = 0;
    for (int y = 5; y < 90 && y < image.height(); ++y)
        for (int x = image.width() - 200; x < image.width() - 5; ++x)
            if (x >= 0 && qGray(image.pixel(x, y)) > 200)
                ++bright;
    return bright;
}

TEST_F(ProgramWindowTest, StatisticsFillTheStatusFieldEachSecondAndTheOverlayShowsThem)
{
    Flarion::FlarionFx* fx = AddEmitter(*doc_);
    ASSERT_NE(fx, nullptr);
    // Longer than one second, so that the field has been refreshed at least once with the emitter
    // in place.
    Spin(1600);
    const QString field = extras_->GetStatisticsField()->text();
    EXPECT_TRUE(field.startsWith("Particles: ")) << field.toStdString();
    // The emitter is the selected effect.
    EXPECT_TRUE(field.contains("(Emitter: ")) << field.toStdString();
    EXPECT_TRUE(field.contains(" fps | Update ")) << field.toStdString();
    EXPECT_GT(extras_->GetStatistics().Get().framesPerSecond, 1.0);

    QAction* overlay = extras_->GetOverlayAction();
    EXPECT_EQ(overlay->text(), EditorExtras::kOverlayText);
    QMenu* viewMenu = nullptr;
    for (QObject* object : overlay->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            viewMenu = menu;
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_EQ(viewMenu->title(), "&View");

    // The background is black: without the overlay only the grid and the
    // particles draw, away from the top right corner.
    auto* view = program_.GetView();
    // Resets the effects before the first picture, so that particles disturb the count as little
    // as possible.
    doc_->OnReset();
    Spin(100);
    const int before = BrightPixelsTopRight(view->grabFramebuffer());
    overlay->trigger();
    ASSERT_TRUE(overlay->isChecked());
    Spin(300);
    const QImage shown = view->grabFramebuffer();
    shown.save(QString::fromUtf8((fs::path(SHOT_DIR) / "statistics_overlay.png").c_str()));
    EXPECT_FALSE(extras_->GetOverlayLines().empty());
    // The margin of 100 pixels keeps a few stray bright ones from passing for text.
    EXPECT_GT(BrightPixelsTopRight(shown), before + 100);
    SaveShot(*frame_, "statistics_window.png");
    overlay->trigger();
}

TEST_F(ProgramWindowTest, CopyAndPasteOfAnEffectGoThroughTheSystemClipboard)
{
    Flarion::FlarionFx* fx = AddEmitter(*doc_);
    frame_->UpdateCommands();
    // Cut may be disabled here, but it must not be enabled while no effect is selected.
    EXPECT_FALSE(Action(Command::EditCut)->isEnabled() && !doc_->FindSelectedFx());
    Run(Command::EditCopy);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard carries the effect twice: under the editor's own type and as readable text.
    ASSERT_TRUE(data->hasFormat(ClipboardFragments::kEffectsMimeType));
    EXPECT_TRUE(data->text().startsWith("Flarion \"Railix Fx\" \"Emitter\"\n{\n"))
        << data->text().toStdString();
    // Taken before the paste, which must add exactly one undo step; a single Undo then brings the
    // count back to one.
    const int steps = flarxAPI->GetUndoRedo().GetUndoCount();
    Run(Command::EditPaste);
    EXPECT_EQ(EffectCount(), 2);
    EXPECT_EQ(flarxAPI->GetUndoRedo().GetUndoCount(), steps + 1);
    // The selection has moved off the effect that was copied.
    EXPECT_NE(doc_->FindSelectedFx(), fx);
    Run(Command::EditUndo);
    EXPECT_EQ(EffectCount(), 1);

    // Text from elsewhere pastes nothing and says so.
    QApplication::clipboard()->setText("not an effect");
    Run(Command::EditPaste);
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "The clipboard holds no effects to paste.");

    // Cut: one undo step, and the effect back with Undo.
    flarxAPI->GetPCSelection().ClearSelection();
    flarxAPI->GetPCSelection().Select(fx, false);
    Run(Command::EditCut);
    EXPECT_EQ(EffectCount(), 0);
    Run(Command::EditUndo);
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(ProgramWindowTest, TheAutosaveIntervalIsSetInTheOptionsWindow)
{
    // The dialog is never shown; the test uses its selection manager to see which property owners
    // it would list.
    COptionsDlg dialog(flarxAPI, frame_);
    dialog.GetSelectionManager().AddObject(&flarxAPI->GetOptions(), true);
    PLib::PropertyOwner* autosave = nullptr;
    for (PLib::PropertyOwner* owner : dialog.GetSelectionManager().GetObjects())
        if (owner->GetName() == "Autosave")
            autosave = owner;
    ASSERT_NE(autosave, nullptr);
    EXPECT_EQ(autosave->GetParent(), &flarxAPI->GetOptions());
    EXPECT_EQ(extras_->GetRecovery().GetSchedule().GetIntervalMinutes(), 2);
    PLib::Property* interval = autosave->FindProperty("Autosave interval");
    ASSERT_NE(interval, nullptr);
    // Set through the property, as the window would do it, and then read from the schedule to
    // prove that the value arrives there.
    const int32_t five = 5;
    ASSERT_TRUE(interval->SetValue(&five, nullptr));
    EXPECT_EQ(extras_->GetRecovery().GetSchedule().GetIntervalMinutes(), 5);
    // 121 is refused, and the schedule must keep the 5 set before, not a clamped value.
    const int32_t tooMany = 121;
    EXPECT_FALSE(interval->SetValue(&tooMany, nullptr));
    EXPECT_EQ(extras_->GetRecovery().GetSchedule().GetIntervalMinutes(), 5);
}

} // namespace

int main(int argc, char** argv)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/flarions-extras-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return 1;
    g_folder = made;
    for (const char* sub : {"config", "state", "runtime"})
        fs::create_directories(g_folder / sub);
    // The XDG rules ask for a runtime folder that its owner alone can access.
    fs::permissions(g_folder / "runtime", fs::perms::owner_all);
    // The folders are redirected before a test can create the application, so settings, recovery
    // files and locks stay in the temporary folder and a forked child inherits the same places.
    setenv("XDG_CONFIG_HOME", (g_folder / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (g_folder / "state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_folder / "runtime").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Destroyed here, after the last test's windows, and not left to the destruction of globals.
    g_app.reset();
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
    return result;
}
