// The 3D view in a real window on an X server (run under xvfb-run with the
// xcb platform): shown, drawn by the task-loop timer, steered and edited with
// the mouse and the keyboard as a user does. Pictures go to
// tests/shots/editor for review.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <link.h>
#include <memory>
#include <string>

#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/task_loop_timer.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property.h"
#include "foundation/tracks/key_frame.h"
#include "render/camera.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/math_expect.h"
#include "tests/support/qt_environment.h"

namespace
{

namespace fs = std::filesystem;
using TestSupport::Near;

// The GL driver the window's context loaded stays loaded until the process
// ends. The X libraries unload it when they close the display, and its
// static tables then look like leaks to the leak checker, which runs later.
void KeepGlDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string::npos)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kMagenta = 0xFFFF00FFu;
constexpr QRgb kBlack = 0xFF000000u;

class ViewWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        facade_ = std::make_unique<Flarx>();
        flarxAPI = facade_.get();
        ASSERT_EQ(facade_->Init(EDITOR_PLUGIN_DIR), 2);
        ASSERT_EQ(facade_->Init(RAILIXFX_PLUGIN_DIR), 1);
        doc_ = std::make_unique<FlarionsDoc>(&prompts_);
        ASSERT_TRUE(doc_->OnNewDocument());

        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new FlarionsView(window_.get());
        elsewhere_ = new QLineEdit(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(elsewhere_);
        window_->resize(640, 520);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(view_->Core().IsSetUp());
        KeepGlDriverLoaded();
        view_->setFocus();
        timer_.Start();
        QTest::qWait(50);
    }
    void TearDown() override
    {
        timer_.Stop();
        doc_->OnCloseDocument();
        doc_.reset();
        // The view goes with its window, before the facade.
        window_.reset();
        facade_.reset();
    }

    FlarionsViewCore& Core() { return view_->Core(); }
    Flarion::Camera& Camera() { return facade_->GetCamera(); }
    Vector3 Pivot()
    {
        Vector3 position;
        Vector3 forward;
        Camera().GetTranslate(position);
        Camera().GetForward(forward);
        return position + forward * Core().GetZoom();
    }
    QPoint ScreenOf(const Vector3& world)
    {
        Vector3 screen;
        float inverseW = 0.0f;
        EXPECT_TRUE(facade_->WorldToScreen(world, screen, inverseW));
        return QPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    QPoint ArrowTip(Flarion::Selectable3D& object, int axis)
    {
        const Matrix4& m = object.GetTransformation();
        const Vector3 p = m.GetTranslation();
        Vector3 eye;
        Camera().GetTranslate(eye);
        return ScreenOf(p + Normalise(m.GetRow(axis)) * (0.1f * Length(p - eye)));
    }
    Flarion::FlarionFx* Add(const CString& fxType)
    {
        prompts_.ChooseType(fxType);
        doc_->OnAddFlarion();
        const auto& effects = doc_->GetSystem()->GetFlarions();
        return effects.IsEmpty() ? nullptr : *effects.Last();
    }
    // What is on the screen once the timer has drawn a few frames.
    QImage Frame(const char* shot)
    {
        QTest::qWait(120);
        const QImage image = view_->grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
        const fs::path folder = EDITOR_SHOT_DIR;
        fs::create_directories(folder);
        EXPECT_TRUE(image.save(QString::fromStdString((folder / shot).string())));
        return image;
    }
    static int Count(const QImage& image, QRgb colour, QRect area = QRect())
    {
        if (area.isNull())
            area = image.rect();
        int count = 0;
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1);
                 ++x)
                count += image.pixel(x, y) == colour;
        return count;
    }
    // A move with no button held, as Qt delivers one (QTest would move the
    // X server's pointer instead, and the view would hear of it later).
    void MoveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view_, &move);
        EXPECT_EQ(Core().GetLastMouseX(), at.x());
    }
    void Drag(Qt::MouseButton button, QPoint from, QPoint by)
    {
        MoveTo(from);
        QTest::mousePress(view_, button, Qt::NoModifier, from);
        QTest::mouseMove(view_, from + by);
        QTest::mouseRelease(view_, button, Qt::NoModifier, from + by);
    }
    void Wheel(int delta)
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, view_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view_, &event);
    }

    EditorTest::ScriptedPrompts prompts_;
    std::unique_ptr<Flarx> facade_;
    std::unique_ptr<FlarionsDoc> doc_;
    std::unique_ptr<QWidget> window_;
    FlarionsView* view_ = nullptr;
    QLineEdit* elsewhere_ = nullptr;
    TaskLoopTimer timer_;
};

TEST_F(ViewWindowTest, ShowsTheGridTheEffectsAndTheParticlesAppear)
{
    EXPECT_EQ(view_->PixelWidth(), view_->width());
    EXPECT_GE(timer_.GetInterval(), 1);
    Flarion::FlarionFx* emitter = Add("Emitter");
    ASSERT_NE(emitter, nullptr);
    // Forty particles a second rather than one.
    PLib::Property* rate = emitter->FindProperty("Rate");
    KeyFrame<float> busy = *static_cast<const KeyFrame<float>*>(rate->GetData());
    busy.Clear();
    busy.AddKey(0.0f, 40.0f);
    busy.AddKey(1.0f, 40.0f);
    ASSERT_TRUE(rate->SetValue(&busy, nullptr));
    Flarion::FlarionFx* beacon = Add("Beacon");
    const Vector3 aside{2, 0, 0.5f};
    ASSERT_TRUE(beacon->FindProperty("Offset")->SetValue(&aside, nullptr));

    const QImage scene = Frame("window_scene.png");
    EXPECT_GT(Count(scene, kYellow), 2000) << "the grid";
    const QPoint beaconAt = ScreenOf(aside);
    EXPECT_GT(Count(scene, kMagenta, QRect(beaconAt - QPoint(10, 10), QSize(21, 21))), 100)
        << "the beacon";

    // Nothing but the particles: no grid, no marker. Where the emitter
    // stands they soon cover the background.
    const bool hidden = false;
    facade_->GetOptions().FindProperty("Grid Visible")->SetValue(&hidden, nullptr);
    Core().OnCameraMarker();
    QTest::qWait(400);
    const QImage particles = Frame("window_particles.png");
    const QPoint emitterAt = ScreenOf(Vector3::Zero);
    const QRect around(emitterAt - QPoint(60, 100), QSize(121, 140));
    const int area = around.width() * around.height();
    EXPECT_LT(Count(particles, kBlack, around), area * 95 / 100) << "particles near the emitter";
    EXPECT_EQ(Count(particles, kYellow), 0);
}

TEST_F(ViewWindowTest, TheMouseAndTheKeysSteerTheCamera)
{
    for (unsigned type : {1u, 0u})
    {
        SCOPED_TRACE(type);
        ASSERT_TRUE(
            facade_->GetOptions().FindProperty("Camera control type")->SetValue(&type, nullptr));
        Core().OnResetCamera();
        const Vector3 pivot = Pivot();
        const Vector3 start = Camera().GetPosition();

        // Orbit: round the pivot, at the same distance; up pitches by type.
        Drag(Qt::LeftButton, {300, 200}, {30, 0});
        EXPECT_TRUE(Near(Pivot(), pivot, 1e-3f));
        EXPECT_NEAR(Length(Camera().GetPosition() - pivot), 10.0f, 1e-3f);
        EXPECT_NEAR(Camera().GetPosition().z, start.z, 1e-3f);
        Core().OnResetCamera();
        Drag(Qt::LeftButton, {300, 200}, {0, -10});
        EXPECT_TRUE(Near(Pivot(), pivot, 1e-3f));
        if (type == 1)
            EXPECT_LT(Camera().GetPosition().z, start.z - 1.0f);
        else
            EXPECT_GT(Camera().GetPosition().z, start.z + 1.0f);

        // Pan, zoom and the wheel.
        Core().OnResetCamera();
        Vector3 right;
        Camera().GetRight(right);
        Drag(Qt::MiddleButton, {300, 200}, {10, 0});
        EXPECT_TRUE(Near(Camera().GetPosition(), start + right * 2.0f, 1e-4f));
        Core().OnResetCamera();
        Drag(Qt::RightButton, {300, 200}, {0, -10});
        EXPECT_FLOAT_EQ(Core().GetZoom(), 8.0f);
        EXPECT_TRUE(Near(Pivot(), pivot, 1e-3f));
        Core().OnResetCamera();
        Vector3 forward;
        Camera().GetForward(forward);
        Wheel(120);
        EXPECT_TRUE(Near(Camera().GetPosition(), start + forward * 2.4f, 1e-4f));
        EXPECT_EQ(Core().GetZoom(), 10.0f);
        EXPECT_EQ(Core().GetMouseButtons(), 0u);
    }

    // The keys: W forward, S back, T up.
    Core().OnResetCamera();
    const Vector3 start = Camera().GetPosition();
    Vector3 forward;
    Vector3 up;
    Camera().GetForward(forward);
    Camera().GetUp(up);
    QTest::keyClick(view_, Qt::Key_W);
    EXPECT_TRUE(Near(Camera().GetPosition(), start + forward * 0.6f, 1e-5f));
    QTest::keyClick(view_, Qt::Key_S);
    QTest::keyClick(view_, Qt::Key_T);
    EXPECT_TRUE(Near(Camera().GetPosition(), start + up * 0.6f, 1e-5f));
    // The program's accelerators steer nothing, also when their command is
    // disabled (nothing to undo, nothing to delete) and Qt hands them on.
    const Matrix4 raised = Camera().GetTransformation();
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view_, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(view_, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Near(Camera().GetTransformation(), raised, 1e-6f));
    QTest::keyClick(view_, Qt::Key_Z);
    EXPECT_FALSE(Near(Camera().GetTransformation(), raised, 1e-3f));
}

TEST_F(ViewWindowTest, PickTheEmittersHandleAndDragItAlongAnAxis)
{
    Flarion::FlarionFx* emitter = Add("Emitter");
    ASSERT_NE(emitter, nullptr);
    Add("Beacon");
    const Vector3 aside{3, 0, 0};
    ASSERT_TRUE(
        doc_->GetSystem()->GetFlarions().Last().GetValue()->FindProperty("Offset")->SetValue(
            &aside, nullptr));
    Flarion::SelectionManager3D& picking = *facade_->GetSelection3D();
    PLib::POSelectionManager& properties = facade_->GetPCSelection();
    properties.Select(doc_->GetSystem(), false);

    // Selection mode: a click on the emission point picks the emitter's
    // handle and shows the emitter in the property views.
    Core().OnToggleSelectionMode();
    MoveTo(ScreenOf(Vector3::Zero));
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, ScreenOf(Vector3::Zero));
    Flarion::Selectable3D* handle = picking.GetPrimary();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetProperties(), static_cast<PLib::PropertyOwner*>(emitter));
    ASSERT_EQ(properties.GetSelection().GetCount(), 1);
    EXPECT_EQ(*properties.GetSelection().Begin(), static_cast<PLib::PropertyOwner*>(emitter));
    Core().OnToggleSelectionMode();

    // Its three arrows, red, green and blue (the camera marker, which would
    // draw over two of them at the pivot, put aside).
    Core().OnCameraMarker();
    const QImage selected = Frame("window_selected.png");
    for (int axis = 0; axis < 3; ++axis)
    {
        const QRgb colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        const QPoint tip = ArrowTip(*handle, axis);
        EXPECT_GT(Count(selected, colours[axis], QRect(tip - QPoint(12, 12), QSize(25, 25))), 0)
            << axis;
    }

    // Onto the Z arrow's tip, press, 10 pixels right, release: 2 metres up,
    // one undo step.
    facade_->GetUndoRedo().ClearUndo();
    const QPoint tip = ArrowTip(*handle, 2) + QPoint(0, 3);
    MoveTo(tip);
    ASSERT_EQ(Core().GetHoverAxis(), 2);
    const QImage hovered = Frame("window_hover_z.png");
    EXPECT_GT(Count(hovered, 0xFF8080FFu, QRect(tip - QPoint(15, 15), QSize(31, 31))), 0);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, tip);
    QTest::mouseMove(view_, tip + QPoint(10, 0));
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, tip + QPoint(10, 0));
    const Vector3 offset = *static_cast<const Vector3*>(emitter->FindProperty("Offset")->GetData());
    EXPECT_TRUE(Near(offset, {0, 0, 2}, 1e-5f));
    EXPECT_EQ(facade_->GetUndoRedo().GetUndoCount(), 1);
    Frame("window_dragged.png");
    doc_->OnUndo();
    EXPECT_TRUE(Near(handle->GetPosition(), Vector3::Zero, 0.0f));

    // Half-way through a drag the focus goes elsewhere: the drag is done,
    // one step, and no button stays held.
    const QPoint xTip = ArrowTip(*handle, 0) - QPoint(3, 0);
    MoveTo(xTip);
    ASSERT_EQ(Core().GetHoverAxis(), 0);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, xTip);
    QTest::mouseMove(view_, xTip + QPoint(5, 0));
    elsewhere_->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Core().GetDragKind(), FlarionsViewCore::NoDrag);
    EXPECT_EQ(Core().GetMouseButtons(), 0u);
    EXPECT_EQ(facade_->GetUndoRedo().GetUndoCount(), 1);
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, xTip + QPoint(5, 0));
    EXPECT_EQ(facade_->GetUndoRedo().GetUndoCount(), 1);
}

// Before the application exists.
[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(
    new TestSupport::QtEnvironment("editor_view_tests", [] { FlarionsView::SetDefaultFormat(); }));

} // namespace
