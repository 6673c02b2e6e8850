// The whole editor in a real window under Xvfb: started in-process as the
// program starts, and as the program itself. Pictures of each step go to
// tests/shots/shell for review.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "attrview/property_list_ctrl.h"
#include "attrview/property_window.h"
#include "editor/about_dlg.h"
#include "editor/command_ids.h"
#include "editor/flarions_app.h"
#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/main_frame.h"
#include "editor/options_dlg.h"
#include "editors/colour4_dlg.h"
#include "editors/float_edit_dlg.h"
#include "editors/property_button_editor.h"
#include "foundation/math/colour.h"
#include "foundation/properties/property.h"
#include "foundation/tracks/key_frame.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "platform/message_box.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "tests/editor/shell_test_support.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace
{

using ShellTest::Spin;

// The picture is taken from the screen, not painted anew by the widget. Nothing compares it with
// an earlier one; only a failed save counts against the test.
void Shoot(const QWidget& window, const char* name)
{
    fs::create_directories(SHELL_SHOT_DIR);
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    EXPECT_TRUE(shot.save(QString(SHELL_SHOT_DIR "/") + name + ".png")) << name;
}

// Share of the view's pixels that differ from the background colour.
double Drawn(FlarionsView& view, QRgb background)
{
    const QImage frame = view.grabFramebuffer();
    // Without a picture there are no pixels to divide by, so the share is zero.
    if (frame.isNull())
        return 0.0;
    int differ = 0;
    // Every second pixel in both directions is enough, hence the halved width and height in the
    // divisor: a 400 by 300 view gives 30000 samples. The mask leaves the alpha byte out of the
    // comparison.
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            differ += (frame.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    return differ / (frame.width() / 2.0 * (frame.height() / 2.0));
}

// Share of the view's pixels close to the colour.
double ShareOf(FlarionsView& view, QRgb colour)
{
    const QImage frame = view.grabFramebuffer();
    int close = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
        {
            const QRgb p = frame.pixel(x, y);
            // Each channel may be off by up to 23, so a wanted 200 accepts 177 to 223 and a wanted
            // 30 accepts 7 to 53.
            close += std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24 &&
                     std::abs(qBlue(p) - qBlue(colour)) < 24;
        }
    return close / (frame.width() / 2.0 * (frame.height() / 2.0));
}

// Runs `act` on the modal dialog of type D as soon as it is up (for a few
// seconds at most).
template <typename D>
void WhenModal(std::function<void(D&)> act, int tries = 50)
{
    // Must be called before the step that opens the dialog: that step blocks in the dialog's own
    // event loop, and the timer fires inside it. 50 tries at 100 ms make about five seconds. After
    // that it gives up without a word, so a test needs a flag or a result of its own to notice
    // that `act` never ran.
    QTimer::singleShot(100, [act, tries] {
        if (auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget()))
            act(*dialog);
        else if (tries > 1)
            WhenModal<D>(act, tries - 1);
    });
}

// The tests start the application themselves, so one test can run it several times. The profile is
// cleared only before each test; what one run stores is there for the next run in the same test.
class ShellWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { ShellTest::ClearProfile(); }

    std::unique_ptr<FlarionsApp> Start(const CString& document = CString())
    {
        auto app = std::make_unique<FlarionsApp>();
        FlarionsApp::Settings settings;
        settings.pluginFolder = RAILIXFX_PLUGIN_DIR;
        settings.documentPath = document;
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(app->InitInstance(settings));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(app->GetMainFrame()));
        // Being exposed only means that the window is on the screen; the extra time lets pending
        // paints and timers run before anything is clicked or grabbed.
        Spin(300);
        return app;
    }

    static QAction* Action(FlarionsApp& app, int id) { return app.GetMainFrame()->GetAction(id); }

    static Flarion::FlarionFx* AddEmitter(FlarionsApp& app)
    {
        Flarion::FlarionFx* fx = app.GetFacade()->GetFlarionFactory().CreateFx("Railix Fx", "Emitter");
        EXPECT_NE(fx, nullptr);
        // The effect goes in through the document, and the tests count on undo and delete being
        // available afterwards.
        app.GetDocument()->AddFx(fx, true, true);
        return fx;
    }

    TestSupport::TempFolder folder_;
};

TEST_F(ShellWindowTest, AnEmitterRunsIsEditedUndoneSavedExportedAndClosed)
{
    std::unique_ptr<FlarionsApp> app = Start();
    MainFrame& frame = *app->GetMainFrame();
    FlarionsDoc& doc = *app->GetDocument();
    Shoot(frame, "01_started");
    EXPECT_EQ(frame.windowTitle(), "Flarion - Flarions");
    // Brings the enabled states up to date at a known moment, so the checks do not hang on when
    // the frame would do it by itself.
    frame.UpdateCommands();
    for (int id : {Command::AddFlarion, Command::FileExport, Command::Pause, Command::FileSave})
        EXPECT_TRUE(Action(*app, id)->isEnabled()) << id;
    // A new scene has nothing to undo and nothing selected, and it is already running, so Pause is
    // offered and Play is not.
    for (int id : {Command::EditUndo, Command::DeleteFlarion, Command::Play, Command::ClearSelection,
                   Command::EditCut})
        EXPECT_FALSE(Action(*app, id)->isEnabled()) << id;
    EXPECT_TRUE(Action(*app, Command::CameraMarker)->isChecked());

    Flarion::FlarionFx* fx = AddEmitter(*app);
    // Taken before the effect has had time to emit, so the grid and the marker count in both
    // measurements. The growth asked for below, 0.002, is 60 of 30000 samples.
    const double before = Drawn(*app->GetView(), qRgb(0, 0, 0));
    Spin(1500);
    const double after = Drawn(*app->GetView(), qRgb(0, 0, 0));
    Shoot(frame, "02_particles");
    // The particles rise over the grid and the marker.
    EXPECT_GT(after, before + 0.002) << before << " " << after;
    frame.UpdateCommands();
    EXPECT_TRUE(Action(*app, Command::EditUndo)->isEnabled());
    EXPECT_TRUE(Action(*app, Command::DeleteFlarion)->isEnabled());

    // "Rate", as a user edits it: a click on its value cell in the property
    // window shows its track in the graph bar; a double click on the first
    // key opens the value dialog, where the new rate is typed and Enter
    // pressed.
    PLib::PropertyListCtrl* list = frame.GetPropertyWindow()->GetPropertyList();
    // The row is looked up by name, since its place depends on the effect's other properties. The
    // -1 has to be caught before it is used to scroll.
    int rateRow = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
    {
        CString name;
        list->GetItem(i)->GetName(name);
        if (name == "Rate")
            rateRow = i;
    }
    ASSERT_GE(rateRow, 0);
    // Scrolls in pixels, to bring the row into the visible area. The cell's rectangle is asked for
    // only afterwards, because the click needs its place after scrolling.
    list->verticalScrollBar()->setValue(rateRow * list->GetRowHeight());
    const int valueColumn = list->GetColumnIndex(PLib::PropertyListCtrl::ColValue);
    QTest::mouseClick(list->GetRowArea(), Qt::LeftButton, {},
                      list->GetCellRect(rateRow, valueColumn).center());
    GraphCtrl* graph = app->GetFacade()->GetGraphComponents()->GetGraphCtrl();
    ASSERT_EQ(graph->GetGraphCount(), 1);
    EXPECT_EQ(graph->GetTitle(), "Rate");
    Spin(100);
    Shoot(frame, "03_rate_in_graph");

    PLib::Property* rate = fx->FindProperty("Rate");
    ASSERT_NE(rate, nullptr);
    // Reads the key from the property afresh on every call, so the same helper shows the value
    // before the edit, after it and after the undo. The cast holds only because the rate is a
    // track of floats.
    auto firstKey = [rate] {
        float time = 0, value = 0;
        EXPECT_TRUE(static_cast<const KeyFrame<float>*>(rate->GetData())->GetKey(0, time, value));
        return value;
    };
    const float oldValue = firstKey();
    // Differs from the old value even if that is zero: 0 gives 5, 10 gives 35. It is typed as text
    // further down and must read back as exactly the same float.
    const float newValue = oldValue * 3 + 5;
    const Vector2 key = *graph->GetPointByIndex(0, 0);
    int px = 0, py = 0;
    // The double click has to hit the key itself, so its time and value are turned into the
    // graph's pixels.
    graph->Point2Pixel(key.x, key.y, px, py);
    bool typed = false;
    // Set up before the double click, which does not return until the modal dialog has closed. The
    // captured locals are therefore still alive while the keys are typed.
    QTimer::singleShot(200, [&] {
        auto* dialog = dynamic_cast<FloatEditDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QLineEdit* edit = dialog->GetEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(newValue));
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
    });
    QTest::mouseDClick(graph, Qt::LeftButton, {}, QPoint(px, py));
    // Tells a dialog that never came up apart from one whose value was not taken over.
    ASSERT_TRUE(typed);
    EXPECT_EQ(firstKey(), newValue);
    // The graph is checked as well as the property, since the two could drift apart.
    EXPECT_EQ(graph->GetPointByIndex(0, 0)->y, newValue);
    EXPECT_TRUE(doc.IsModified());
    Spin(300);
    Shoot(frame, "04_rate_raised");

    // Ctrl+Z takes the key back, in the document and in the graph bar.
    frame.activateWindow();
    // Shortcuts work only in the active window; sent too early, Ctrl+Z would go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(firstKey(), oldValue);
    EXPECT_EQ(graph->GetPointByIndex(0, 0)->y, oldValue);
    frame.UpdateCommands();
    EXPECT_TRUE(Action(*app, Command::EditRedo)->isEnabled());

    const fs::path saved = folder_ / "scene.flarion";
    const CString savedPath(saved.string());
    ASSERT_TRUE(doc.DoSave(&savedPath));
    EXPECT_TRUE(fs::file_size(saved) > 0);
    // A save with a path also renames the window and puts the file at the top of the recent list.
    EXPECT_EQ(frame.windowTitle(), "scene.flarion - Flarions");
    EXPECT_EQ(app->GetRecentFiles()[0], saved.string());
    const fs::path exported = folder_ / "scene.rfx";
    doc.ExportTo(exported.string());
    EXPECT_TRUE(fs::exists(exported));

    frame.close();
    EXPECT_FALSE(frame.isVisible());
    // The order matters: the window closes first, then the instance shuts down and the global API
    // pointer is cleared. The profile is read only after that.
    app->ExitInstance();
    EXPECT_EQ(flarxAPI, nullptr);
    // The recent file list and the options reached the profile.
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    EXPECT_EQ(profile->value("Recent File List/File1").toString().toStdString(), saved.string());
    EXPECT_TRUE(profile->contains("Colours/Background colour"));
}

TEST_F(ShellWindowTest, TheOptionsDialogShowsTheOptionsAndChangesTheBackgroundAtOnce)
{
    std::unique_ptr<FlarionsApp> app = Start();
    double redBefore = 0, redDuring = 0;
    QStringList rows;
    bool colourTyped = false;
    // All of this runs inside trigger() below, which returns only when the options dialog is
    // closed. That keeps the captured references valid and lets the results be checked afterwards.
    WhenModal<COptionsDlg>([&](COptionsDlg& options) {
        Spin(100);
        redBefore = ShareOf(*app->GetView(), qRgb(200, 30, 30));
        // The options' rows, as the dialog paints them.
        PLib::PropertyListCtrl* list = options.GetPropertyWindow()->GetPropertyList();
        for (int i = 0; i < list->GetItemCount(); ++i)
        {
            CString name;
            list->GetItem(i)->GetName(name);
            rows.append(QString::fromUtf8(name.c_str()));
        }
        // "Background colour": a click on its value, "...", the colour typed
        // into the chooser, OK.
        const int row = static_cast<int>(rows.indexOf("Background colour"));
        // Closes the dialog when the row is missing. Otherwise trigger() would never return; this
        // way the checks at the end report the failure.
        if (row < 0)
            return options.accept();
        const int value = list->GetColumnIndex(PLib::PropertyListCtrl::ColValue);
        QTest::mouseClick(list->GetRowArea(), Qt::LeftButton, {},
                          list->GetCellRect(row, value).center());
        Spin(100); // the row's paint puts its "..." button in place
        auto* editor = dynamic_cast<PropertyButtonEditor*>(list->GetItem(row));
        if (!editor || !editor->GetButton() || !editor->GetButton()->isVisible())
            return options.accept();
        // Nested for the same reason as the outer one: the click on "..." blocks until the chooser
        // closes, so its handler has to be waiting already.
        WhenModal<CColour4Dlg>([&](CColour4Dlg& chooser) {
            const std::pair<ColourChooserState::Field, const char*> entries[] = {
                {ColourChooserState::Red, "200"},
                {ColourChooserState::Green, "30"},
                {ColourChooserState::Blue, "30"}};
            for (const auto& [field, text] : entries)
            {
                QLineEdit* edit = chooser.GetEdit(field);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            // Return in the last field confirms the chooser; the three colours have been typed by
            // then.
            QTest::keyClick(chooser.GetEdit(ColourChooserState::Blue), Qt::Key_Return);
            colourTyped = true;
        });
        QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
        Spin(300);
        // Measured while the options dialog is still open, which shows that the colour applies
        // without waiting for the Done button.
        redDuring = ShareOf(*app->GetView(), qRgb(200, 30, 30));
        Shoot(*app->GetMainFrame(), "05_options_red_background");
        QTest::mouseClick(options.GetDoneButton(), Qt::LeftButton);
    });
    app->GetMainFrame()->GetAction(Command::Options)->trigger();
    QStringList graphColours;
    for (int i = 1; i <= 8; ++i)
        graphColours.append(QString("Graph Colour %1").arg(i));
    // Compares the names in the order of their rows, with the eight graph colours between the
    // camera and the grid entries.
    EXPECT_EQ(rows, QStringList({"Background colour", "Camera control type"}) + graphColours +
                        QStringList({"Grid Colour", "Grid Spacing", "Grid Visible", "Name"}));
    EXPECT_TRUE(colourTyped);
    // The typed numbers in hexadecimal: 200 is C8 and 30 is 1E, with full alpha in front.
    EXPECT_EQ(app->GetFacade()->GetOptions().GetBackgroundColour(), Colour(0xFFC81E1E));
    EXPECT_LT(redBefore, 0.05);
    EXPECT_GT(redDuring, 0.5);
}

TEST_F(ShellWindowTest, TheAboutBoxListsTheLoadedPlugins)
{
    std::unique_ptr<FlarionsApp> app = Start();
    QStringList rows;
    std::array<int, 3> widths{};
    int listWidth = 0;
    // Two dialogs deep: the outer handler opens the plugin list, the inner one reads and closes
    // it. Everything is copied into locals, because the checks run after both have closed.
    WhenModal<CAboutDlg>([&](CAboutDlg& about) {
        WhenModal<CAboutPlugins>([&](CAboutPlugins& plugins) {
            QTreeWidget* list = plugins.GetList();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows.append(list->topLevelItem(i)->text(0));
            listWidth = list->viewport()->width();
            for (int column = 0; column < 3; ++column)
                widths[static_cast<size_t>(column)] = list->columnWidth(column);
            Shoot(plugins, "08_plugin_list");
            QTest::mouseClick(plugins.findChild<QPushButton*>("button1"), Qt::LeftButton);
        });
        QTest::mouseClick(about.GetPluginsButton(), Qt::LeftButton);
        // Reached only once the plugin list has closed, as the click before it blocks until then.
        // This one closes the about box and lets trigger() return.
        QTest::mouseClick(about.findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    app->GetMainFrame()->GetAction(Command::AppAbout)->trigger();
    EXPECT_EQ(rows, QStringList({"Railix Fx"}));
    // Name a fifth, description three fifths, the version the rest.
    ASSERT_GT(listWidth, 100);
    // The shares are cut down to whole pixels and the version column takes what is left. For a
    // width of 333 that is 66 and 199, leaving 68, so the sum is still exact.
    EXPECT_EQ(widths[0], static_cast<int>(listWidth * 0.2));
    EXPECT_EQ(widths[2], static_cast<int>(listWidth * 0.6));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], listWidth);
}

// Two runs on one profile: the first leaves a hidden graph bar and two recent files behind, the
// second has to find them again.
TEST_F(ShellWindowTest, LayoutRecentFilesDropsAndBadDocumentsAcrossRestarts)
{
    const fs::path scene = folder_ / "dropped.flarion";
    {
        std::unique_ptr<FlarionsApp> app = Start();
        AddEmitter(*app);
        const CString path(scene.string());
        ASSERT_TRUE(app->GetDocument()->DoSave(&path));
        app->GetMainFrame()->GetAction(Command::GraphBar)->trigger();
        EXPECT_TRUE(app->GetMainFrame()->GetGraphBar()->isHidden());
        // Added after the save, so this path, for which no file is ever made, is index 0 in the
        // next run and the saved scene is index 1.
        app->GetRecentFiles().Add((folder_ / "gone.flarion").string());
        app->GetMainFrame()->close();
        app->ExitInstance();
    }
    {
        // A document that does not exist leaves the new scene; the loader's
        // list of errors is shown and closed.
        QTimer::singleShot(500, [] {
            // Waits from before Start, because the list of errors is modal and would hold up the
            // start until someone closes it.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        std::unique_ptr<FlarionsApp> app = Start((folder_ / "missing.flarion").string());
        MainFrame& frame = *app->GetMainFrame();
        // The path stays empty, so a later save cannot take the missing file for the document's
        // own.
        EXPECT_TRUE(app->GetDocument()->GetPathName().IsEmpty());
        EXPECT_NE(app->GetDocument()->GetSystem(), nullptr);
        // The graph bar stays hidden.
        EXPECT_TRUE(frame.GetGraphBar()->isHidden());
        EXPECT_FALSE(frame.GetTreeBar()->isHidden());
        Shoot(frame, "06_restarted_without_graph");

        // A recent file that has gone is taken off the list with a word.
        Platform::MessageRecorder messages;
        Platform::ScopedMessageSink sink(messages);
        // Still two: the document that failed to load was not entered. Asserted, because the next
        // call relies on index 0 being the file that has gone.
        ASSERT_EQ(app->GetRecentFiles().GetCount(), 2);
        app->OpenRecentFile(0);
        ASSERT_EQ(messages.Messages().size(), 1u);
        // Find gives -1 when the text is absent, so this asks for the file's name somewhere in the
        // message.
        EXPECT_NE(messages.Messages()[0].text.Find("gone.flarion"), -1);
        EXPECT_EQ(app->GetRecentFiles().GetCount(), 1);

        // A dropped document opens.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(scene.string()))});
        // No real drag takes place; the two events go straight to the frame, enter first as in a
        // true drop. sendEvent returns after they are handled, so the document can be checked at
        // once, and `data` outlives both.
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        EXPECT_EQ(app->GetDocument()->GetPathName(), scene.string());
        // Exactly one effect, the emitter saved in the first run: the dropped scene replaced the
        // open one and was not added to it.
        EXPECT_EQ(app->GetDocument()->GetSystem()->GetFlarions().GetCount(), 1);
        Spin(800);
        Shoot(frame, "07_dropped_document");
        frame.close();
        app->ExitInstance();
    }
}

TEST_F(ShellWindowTest, TheProgramStartsAsAProcessIntoItsFirstFrame)
{
    const fs::path scene = folder_ / "started.flarion";
    {
        // This run only makes the scene file, and it is shut down completely before the program
        // starts on the same profile.
        std::unique_ptr<FlarionsApp> app = Start();
        AddEmitter(*app);
        const CString path(scene.string());
        ASSERT_TRUE(app->GetDocument()->DoSave(&path));
        app->GetMainFrame()->close();
        app->ExitInstance();
    }
    QProcess program;
    // The option makes the program quit by itself, so no one has to close its window; a minute is
    // the limit if it hangs.
    program.start(FLARIONS_PROGRAM, {"--exit-after-first-frame", QString::fromStdString(scene.string())});
    ASSERT_TRUE(program.waitForFinished(60000));
    // Comes before the exit code, which means something only if the process did not crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // The whole output has to match, so any further line printed to standard output fails the
    // test.
    EXPECT_EQ(program.readAllStandardOutput(), "first frame\n");
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // It kept its recent files: the document it opened is the first.
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    EXPECT_EQ(profile->value("Recent File List/File1").toString().toStdString(), scene.string());
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Has to come before the application object exists, since Qt wants the default surface format
    // set by then. The environment registered next sets up the application.
    FlarionsView::SetDefaultFormat();
    ::testing::AddGlobalTestEnvironment(ShellTest::NewQtEnvironment());
    return RUN_ALL_TESTS();
}
