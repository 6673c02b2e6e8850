// The whole editor in a real window under Xvfb: started in-process as the
// program starts, and as the program itself. Pictures of each step go to
// tests/shots/shell for review.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "attrview/property_list_ctrl.h"
#include "attrview/property_window.h"
#include "editor/command_ids.h"
#include "editor/flarions_app.h"
#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/main_frame.h"
#include "editor/options_dlg.h"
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
    if (frame.isNull())
        return 0.0;
    int differ = 0;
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
            close += std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24 &&
                     std::abs(qBlue(p) - qBlue(colour)) < 24;
        }
    return close / (frame.width() / 2.0 * (frame.height() / 2.0));
}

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
        EXPECT_TRUE(app->InitInstance(settings));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(app->GetMainFrame()));
        Spin(300);
        return app;
    }

    static QAction* Action(FlarionsApp& app, int id) { return app.GetMainFrame()->GetAction(id); }

    static Flarion::FlarionFx* AddEmitter(FlarionsApp& app)
    {
        Flarion::FlarionFx* fx = app.GetFacade()->GetFlarionFactory().CreateFx("Railix Fx", "Emitter");
        EXPECT_NE(fx, nullptr);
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
    frame.UpdateCommands();
    for (int id : {Command::AddFlarion, Command::FileExport, Command::Pause, Command::FileSave})
        EXPECT_TRUE(Action(*app, id)->isEnabled()) << id;
    for (int id : {Command::EditUndo, Command::DeleteFlarion, Command::Play, Command::ClearSelection,
                   Command::EditCut})
        EXPECT_FALSE(Action(*app, id)->isEnabled()) << id;
    EXPECT_TRUE(Action(*app, Command::CameraMarker)->isChecked());

    Flarion::FlarionFx* fx = AddEmitter(*app);
    const double before = Drawn(*app->GetView(), qRgb(0, 0, 0));
    Spin(1500);
    const double after = Drawn(*app->GetView(), qRgb(0, 0, 0));
    Shoot(frame, "02_particles");
    // The particles rise over the grid and the marker.
    EXPECT_GT(after, before + 0.002) << before << " " << after;
    frame.UpdateCommands();
    EXPECT_TRUE(Action(*app, Command::EditUndo)->isEnabled());
    EXPECT_TRUE(Action(*app, Command::DeleteFlarion)->isEnabled());

    // "Rate" in the property window: its row shows the track in the graph.
    PLib::PropertyListCtrl* list = frame.GetPropertyWindow()->GetPropertyList();
    list->repaint();
    PLib::AttrviewItem* rateRow = nullptr;
    for (int i = 0; i < list->GetItemCount(); ++i)
    {
        CString name;
        list->GetItem(i)->GetName(name);
        if (name == "Rate")
            rateRow = list->GetItem(i);
    }
    ASSERT_NE(rateRow, nullptr);
    ASSERT_TRUE(list->EditItem(rateRow));
    GraphCtrl* graph = app->GetFacade()->GetGraphComponents()->GetGraphCtrl();
    EXPECT_EQ(graph->GetGraphCount(), 1);
    Spin(100);
    Shoot(frame, "03_rate_in_graph");

    PLib::Property* rate = fx->FindProperty("Rate");
    ASSERT_NE(rate, nullptr);
    KeyFrame<float> track = *static_cast<const KeyFrame<float>*>(rate->GetData());
    float time = 0, value = 0;
    ASSERT_TRUE(track.GetKey(0, time, value));
    const float oldValue = value;
    track.SetKey(0, time, value * 3 + 5);
    list->LoseFocus(rateRow, true);
    ASSERT_TRUE(rate->SetValue(&track, nullptr));
    Spin(300);
    Shoot(frame, "04_rate_raised");
    Action(*app, Command::EditUndo)->trigger();
    static_cast<const KeyFrame<float>*>(rate->GetData())->GetKey(0, time, value);
    EXPECT_EQ(value, oldValue);

    const fs::path saved = folder_ / "scene.flarion";
    const CString savedPath(saved.string());
    ASSERT_TRUE(doc.DoSave(&savedPath));
    EXPECT_TRUE(fs::file_size(saved) > 0);
    EXPECT_EQ(frame.windowTitle(), "scene.flarion - Flarions");
    EXPECT_EQ(app->GetRecentFiles()[0], saved.string());
    const fs::path exported = folder_ / "scene.rfx";
    doc.ExportTo(exported.string());
    EXPECT_TRUE(fs::exists(exported));

    frame.close();
    EXPECT_FALSE(frame.isVisible());
    app->ExitInstance();
    EXPECT_EQ(flarxAPI, nullptr);
    // The recent file list and the options reached the profile.
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    EXPECT_EQ(profile->value("Recent File List/File1").toString().toStdString(), saved.string());
    EXPECT_TRUE(profile->contains("Colours/Background colour"));
}

TEST_F(ShellWindowTest, TheOptionsDialogChangesTheBackgroundAtOnce)
{
    std::unique_ptr<FlarionsApp> app = Start();
    PLib::Property* background = app->GetFacade()->GetOptions().FindProperty("Background colour");
    ASSERT_NE(background, nullptr);
    double redBefore = 0, redDuring = 0;
    QTimer::singleShot(200, [&] {
        redBefore = ShareOf(*app->GetView(), qRgb(200, 30, 30));
        const Colour red{0xFFC81E1E};
        background->SetValue(&red, nullptr);
        Spin(300);
        redDuring = ShareOf(*app->GetView(), qRgb(200, 30, 30));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* options = dynamic_cast<COptionsDlg*>(window); options && options->isVisible())
            {
                Shoot(*app->GetMainFrame(), "05_options_red_background");
                options->accept();
            }
    });
    app->GetMainFrame()->GetAction(Command::Options)->trigger();
    EXPECT_LT(redBefore, 0.05);
    EXPECT_GT(redDuring, 0.5);
}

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
        app->GetRecentFiles().Add((folder_ / "gone.flarion").string());
        app->GetMainFrame()->close();
        app->ExitInstance();
    }
    {
        // A document that does not exist leaves the new scene; the loader's
        // list of errors is shown and closed.
        QTimer::singleShot(500, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        std::unique_ptr<FlarionsApp> app = Start((folder_ / "missing.flarion").string());
        MainFrame& frame = *app->GetMainFrame();
        EXPECT_TRUE(app->GetDocument()->GetPathName().IsEmpty());
        EXPECT_NE(app->GetDocument()->GetSystem(), nullptr);
        // The graph bar stays hidden.
        EXPECT_TRUE(frame.GetGraphBar()->isHidden());
        EXPECT_FALSE(frame.GetTreeBar()->isHidden());
        Shoot(frame, "06_restarted_without_graph");

        // A recent file that has gone is taken off the list with a word.
        Platform::MessageRecorder messages;
        Platform::ScopedMessageSink sink(messages);
        ASSERT_EQ(app->GetRecentFiles().GetCount(), 2);
        app->OpenRecentFile(0);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.Find("gone.flarion"), -1);
        EXPECT_EQ(app->GetRecentFiles().GetCount(), 1);

        // A dropped document opens.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(scene.string()))});
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        EXPECT_EQ(app->GetDocument()->GetPathName(), scene.string());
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
        std::unique_ptr<FlarionsApp> app = Start();
        AddEmitter(*app);
        const CString path(scene.string());
        ASSERT_TRUE(app->GetDocument()->DoSave(&path));
        app->GetMainFrame()->close();
        app->ExitInstance();
    }
    QProcess program;
    program.start(FLARIONS_PROGRAM, {"--exit-after-first-frame", QString::fromStdString(scene.string())});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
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
    FlarionsView::SetDefaultFormat();
    ::testing::AddGlobalTestEnvironment(new ShellTest::QtEnvironment);
    return RUN_ALL_TESTS();
}
