#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "editor/camera_marker.h"
#include "editor/flarions_view_core.h"
#include "foundation/math/constants.h"
#include "foundation/properties/po_selection_manager.h"
#include "platform/clock.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "render/camera.h"
#include "render/grid/grid.h"
#include "render/mesh.h"
#include "render/no_tex_material.h"
#include "render/render3d.h"
#include "render/view.h"
#include "runtime/effects/flarion_system.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/math_expect.h"

namespace
{

using TestSupport::Near;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// The view's logic on the real GL device in a headless context, over a
// published facade with the beacon plug-in and a new document.
class ViewCoreTest : public EditorTest::DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        std::string error;
        context_ = Gfx::EglContext::Create(&error);
        ASSERT_NE(context_, nullptr) << error;
        ASSERT_TRUE(context_->MakeCurrent());
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(
            [] {
                return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8});
            });
        view_ = std::make_unique<FlarionsViewCore>();
        view_->Setup3D(&window_, kWidth, kHeight);
        ASSERT_NE(facade_->GetD3D().GetD3DDevice(), nullptr);
        SetActiveView(view_.get());
    }
    void TearDown() override
    {
        // As the program goes: the view, then the document, then the facade.
        SetActiveView(&zoom_);
        view_.reset();
        DocTest::TearDown();
        factory_.reset();
    }

    Flarion::Camera& Camera() { return facade_->GetCamera(); }
    Vector3 CameraPosition() { return Camera().GetPosition(); }
    Vector3 Forward()
    {
        Vector3 forward;
        Camera().GetForward(forward);
        return forward;
    }
    Vector3 Pivot() { return CameraPosition() + Forward() * view_->GetZoom(); }
    // Where a world point is drawn, in pixels.
    Vector3 ScreenOf(const Vector3& world)
    {
        Vector3 screen;
        float inverseW = 0.0f;
        EXPECT_TRUE(facade_->WorldToScreen(world, screen, inverseW));
        return screen;
    }
    // A mouse drag of one button by (dx, dy) pixels from (x, y).
    void Drag(ViewMouseButton button, int x, int y, int dx, int dy)
    {
        view_->MouseMove(x, y);
        view_->ButtonPress(button, x, y);
        view_->MouseMove(x + dx, y + dy);
        view_->ButtonRelease(button);
    }
    void Click(const Vector3& world)
    {
        const Vector3 at = ScreenOf(world);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        view_->MouseMove(x, y);
        view_->ButtonPress(kViewLeftButton, x, y);
        view_->ButtonRelease(kViewLeftButton);
    }
    // Where the tip of the primary object's arrow lies on the screen.
    Vector3 ArrowTip(Flarion::Selectable3D& object, int axis)
    {
        const Matrix4& m = object.GetTransformation();
        const Vector3 p = m.GetTranslation();
        return ScreenOf(p + Normalise(m.GetRow(axis)) * (0.1f * Length(p - CameraPosition())));
    }
    int Count(uint32_t colour)
    {
        int count = 0;
        for (uint32_t pixel : window_.ReadPixels())
            count += pixel == colour;
        return count;
    }
    int CountIn(uint32_t colour, int left, int top, int width, int height)
    {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, kHeight); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, kWidth); ++x)
                count +=
                    window_.ReadPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) == colour;
        return count;
    }
    int CountNear(uint32_t colour, const Vector3& screen, int radius)
    {
        return CountIn(colour, static_cast<int>(screen.x) - radius,
                       static_cast<int>(screen.y) - radius, 2 * radius + 1, 2 * radius + 1);
    }
    // The ink of a label whose glyph cell starts at the screen point, below
    // the line that ends there.
    int LabelInk(const Vector3& screen)
    {
        return CountIn(kWhite, static_cast<int>(screen.x) + 1, static_cast<int>(screen.y) + 2, 7,
                       6);
    }
    void SaveShot(const std::string& name)
    {
        const std::vector<uint32_t> pixels = window_.ReadPixels();
        QImage image(reinterpret_cast<const uchar*>(pixels.data()), kWidth, kHeight,
                     QImage::Format_ARGB32);
        const std::filesystem::path folder = EDITOR_SHOT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.save(QString::fromStdString((folder / (name + ".png")).string())));
    }

    // Goes after the window, whose framebuffer lives in it.
    std::unique_ptr<Gfx::EglContext> context_;
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    Gfx::OffscreenWindow window_;
    std::unique_ptr<FlarionsViewCore> view_;
};

TEST_F(ViewCoreTest, SetsUpOnceAndDrawsTheGridAndTheCameraMarker)
{
    // Asked again (a new document shown), nothing is made twice.
    view_->Setup3D(&window_, kWidth, kHeight);
    int entries = 0;
    for (const Flarion::TaskManager::TaskStruct& task : facade_->GetTaskManager().GetTasks())
        entries += task.task == view_.get();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(view_->GetCamera(), &facade_->GetCamera());
    EXPECT_EQ(view_->GetSelection(), facade_->GetSelection3D());
    EXPECT_FALSE(facade_->GetSelection3D()->IsMultipleMode());
    ASSERT_NE(view_->GetGrid(), nullptr);
    EXPECT_EQ(facade_->GetView().GetWidth(), kWidth);
    EXPECT_EQ(facade_->GetView().GetProjectionMode(), Flarion::View::ProjectionMode::Perspective);
    EXPECT_NEAR(facade_->GetView().GetAspect(), 320.0f / 240.0f, 1e-6f);

    // The marker: three white lines from the pivot, drawn opaque over all.
    const Flarion::Mesh* mesh = view_->GetMarker()->GetMesh();
    ASSERT_EQ(mesh->GetChunkCount(), 1);
    const Flarion::MeshChunk& chunk = mesh->GetChunk(0);
    EXPECT_EQ(chunk.vertexCount, 6u);
    EXPECT_EQ(chunk.indexCount, 6u);
    EXPECT_EQ(chunk.primitiveCount, 3u);
    EXPECT_EQ(chunk.vertexSize, 24u);
    EXPECT_EQ(chunk.primitiveType, Gfx::PrimitiveType::LineList);
    const Flarion::NoTexMaterial* material = view_->GetMarker()->GetMaterial();
    EXPECT_FALSE(material->GetAlphaBlend());
    EXPECT_EQ(material->GetZFuncion(), Gfx::Cmp::Always);

    // A tick of the task loop draws one frame.
    Platform::ManualClock clock(1000);
    Platform::ScopedClock scoped(clock);
    facade_->GetTaskManager().Update();
    EXPECT_EQ(window_.GetPresentCount(), 1);
    SaveShot("view_first_frame");
    EXPECT_GT(Count(kYellow), 500) << "the grid";
    const Vector3 pivot = ScreenOf(Pivot());
    EXPECT_NEAR(pivot.x, kWidth / 2.0f, 1.0f);
    EXPECT_GT(CountNear(kWhite, pivot, 3), 3) << "the marker at the pivot";
    EXPECT_GT(LabelInk(ScreenOf(Pivot() + Vector3::UnitX)), 3) << "its X label";

    // Without the marker or the grid the centre is the background.
    view_->OnCameraMarker();
    EXPECT_FALSE(view_->IsCameraMarkerChecked());
    const bool hidden = false;
    facade_->GetOptions().FindProperty("Grid Visible")->SetValue(&hidden, nullptr);
    view_->RenderFrame();
    EXPECT_EQ(Count(kYellow), 0);
    EXPECT_EQ(CountNear(kWhite, pivot, 3), 0);

    // Queued by hand into a frame, the hidden marker shows in that frame.
    struct QueueMarker : FrameListener
    {
        FlarionsViewCore* view = nullptr;
        void OnFrameStart() override {}
        void OnSceneQueued(Flarion::Render3D&) override { view->DrawCameraMarker(); }
        void OnFrameDone() override {}
    } queueMarker;
    queueMarker.view = view_.get();
    view_->SetFrameListener(&queueMarker);
    view_->RenderFrame();
    view_->SetFrameListener(nullptr);
    EXPECT_GT(CountNear(kWhite, pivot, 3), 3);
}

TEST_F(ViewCoreTest, TheLeftButtonOrbitsThePivotTheRightZoomsTheMiddlePans)
{
    const Vector3 pivot = Pivot();
    // Yaw: 45 pixels turn the camera 90 degrees about the pivot, level.
    const Vector3 before = CameraPosition() - pivot;
    Drag(kViewLeftButton, 100, 100, 45, 0);
    EXPECT_TRUE(Near(Pivot(), pivot, 1e-4f));
    const Vector3 after = CameraPosition() - pivot;
    EXPECT_NEAR(Length(after), 10.0f, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_NEAR(Dot(Vector3{before.x, before.y, 0}, Vector3{after.x, after.y, 0}), 0.0f, 1e-3f);
    EXPECT_TRUE(Near(Forward(), Normalise(pivot - CameraPosition()), 1e-5f));

    // Pitch: with "Type 2" (the default) moving the mouse up lowers the
    // camera; "Type 1" raises it.
    float heights[2];
    for (unsigned type : {1u, 0u})
    {
        view_->OnResetCamera();
        const uint32_t value = type;
        ASSERT_TRUE(
            facade_->GetOptions().FindProperty("Camera control type")->SetValue(&value, nullptr));
        Drag(kViewLeftButton, 100, 100, 0, -10);
        EXPECT_TRUE(Near(Pivot(), pivot, 1e-4f));
        heights[type] = CameraPosition().z;
    }
    EXPECT_LT(heights[1], 2.0f - 1.0f);
    EXPECT_GT(heights[0], 2.0f + 1.0f);

    // Zoom: 10 pixels up move 2 forward and shorten the orbit; never past
    // the pivot.
    view_->OnResetCamera();
    Drag(kViewRightButton, 100, 100, 0, -10);
    EXPECT_FLOAT_EQ(view_->GetZoom(), 8.0f);
    EXPECT_TRUE(Near(Pivot(), pivot, 1e-4f));
    Drag(kViewRightButton, 100, 100, 0, -100);
    EXPECT_EQ(view_->GetZoom(), 0.0f);
    EXPECT_TRUE(Near(CameraPosition(), pivot, 1e-4f));

    // Right with the left held too: a roll as well as the zoom.
    view_->OnResetCamera();
    view_->ButtonPress(kViewLeftButton, 100, 100);
    view_->ButtonPress(kViewRightButton, 100, 100);
    view_->MouseMove(145, 95);
    Vector3 up;
    Camera().GetUp(up);
    EXPECT_NEAR(up.z, 0.0f, 1e-3f) << "rolled by 90 degrees";
    EXPECT_FLOAT_EQ(view_->GetZoom(), 9.0f);
    view_->ButtonRelease(kViewRightButton);
    view_->ButtonRelease(kViewLeftButton);

    // Pan: along the camera's right and up axes, 0.2 a pixel.
    view_->OnResetCamera();
    Vector3 right;
    Camera().GetRight(right);
    Camera().GetUp(up);
    const Vector3 start = CameraPosition();
    Drag(kViewMiddleButton, 100, 100, 10, 5);
    EXPECT_TRUE(Near(CameraPosition(), start + right * 2.0f - up * 1.0f, 1e-4f));
    EXPECT_EQ(view_->GetZoom(), 10.0f);

    // A wheel notch: 2.4 forward, the orbit as it was.
    view_->OnResetCamera();
    view_->Wheel(120);
    EXPECT_TRUE(Near(CameraPosition(), start + Forward() * 2.4f, 1e-4f));
    EXPECT_EQ(view_->GetZoom(), 10.0f);
    view_->Wheel(-120);
    EXPECT_TRUE(Near(CameraPosition(), start, 1e-4f));
}

TEST_F(ViewCoreTest, KeysTurnAndMoveTheCameraOnTheirFirstMessageOnly)
{
    const Vector3 start = CameraPosition();
    const Vector3 forward = Forward();
    view_->KeyDown(CameraKey::Forward, 1);
    EXPECT_TRUE(Near(CameraPosition(), start + forward * 0.6f, 1e-5f));
    view_->KeyDown(CameraKey::Forward, 2);
    EXPECT_TRUE(Near(CameraPosition(), start + forward * 0.6f, 1e-5f));
    view_->KeyDown(CameraKey::Backward, 1);
    Vector3 up;
    Camera().GetUp(up);
    view_->KeyDown(CameraKey::Up, 1);
    EXPECT_TRUE(Near(CameraPosition(), start + up * 0.6f, 1e-5f));
    // Six degrees of pitch, and back.
    const Vector3 looking = Forward();
    view_->KeyDown(CameraKey::PitchUp, 1);
    EXPECT_NEAR(std::acos(Dot(looking, Forward())), 6.0f * Pi / 180.0f, 1e-4f);
    view_->KeyDown(CameraKey::PitchDown, 1);
    EXPECT_TRUE(Near(Forward(), looking, 1e-5f));

    // Reset Camera: back at (0, -10, 2) looking at the origin, the pivot 10
    // ahead.
    view_->SetZoom(3.0f);
    view_->OnResetCamera();
    EXPECT_TRUE(Near(CameraPosition(), {0, -10, 2}, 1e-6f));
    EXPECT_TRUE(Near(Forward(), Normalise(Vector3{0, 10, -2}), 1e-6f));
    EXPECT_EQ(view_->GetZoom(), 10.0f);
}

TEST_F(ViewCoreTest, PickingSelectsAHandleAndShowsItsEffect)
{
    Flarion::FlarionFx* near = AddEffect();
    Flarion::FlarionFx* far = AddEffect();
    SetProperty(far, "Offset", Vector3{3, 0, 0});
    Flarion::SelectionManager3D& picking = *facade_->GetSelection3D();
    PLib::POSelectionManager& properties = facade_->GetPCSelection();
    properties.Select(doc_->GetSystem(), false);

    // No mode, no armed pick: a click only starts an orbit.
    Click({3, 0, 0});
    EXPECT_EQ(picking.GetPrimary(), nullptr);

    view_->OnToggleSelectionMode();
    EXPECT_TRUE(view_->IsSelectionModeChecked());
    Click({3, 0, 0});
    EXPECT_EQ(picking.GetPrimary(), HandleOf(far));
    ASSERT_EQ(properties.GetSelection().GetCount(), 1);
    EXPECT_EQ(*properties.GetSelection().Begin(), static_cast<PLib::PropertyOwner*>(far));
    EXPECT_TRUE(view_->CanClearSelection());
    // Empty space: the 3D selection goes, the property views keep theirs.
    Click({0, 0, 4});
    EXPECT_EQ(picking.GetPrimary(), nullptr);
    EXPECT_EQ(*properties.GetSelection().Begin(), static_cast<PLib::PropertyOwner*>(far));
    EXPECT_FALSE(view_->CanClearSelection());

    // A single pick, armed: every pickable object shows its cube, the next
    // click picks and disarms. Turning the mode off disarms too.
    view_->OnToggleSelectionMode();
    view_->OnSelect();
    EXPECT_TRUE(view_->IsSelectChecked());
    view_->RenderFrame();
    SaveShot("view_single_pick_armed");
    EXPECT_GT(CountNear(kWhite, ScreenOf({3, 0, 0}), 25), 20) << "a highlight cube";
    Click(Vector3::Zero);
    EXPECT_EQ(picking.GetPrimary(), HandleOf(near));
    EXPECT_FALSE(view_->IsSelectChecked());
    view_->OnSelect();
    view_->OnToggleSelectionMode();
    view_->OnToggleSelectionMode();
    EXPECT_FALSE(view_->IsSelectChecked());
    EXPECT_FALSE(view_->IsSelectionModeChecked());

    view_->OnClearSelection();
    EXPECT_EQ(picking.GetPrimary(), nullptr);
}

TEST_F(ViewCoreTest, ArrowsOfThePrimaryObjectLightUpAndDragItAsOneStep)
{
    // Away from the camera marker, whose lines would cover two arrows.
    const Vector3 start{-1, 0, 1};
    Flarion::FlarionFx* fx = AddEffect();
    SetProperty(fx, "Size", 0.05f);
    SetProperty(fx, "Offset", start);
    Flarion::Selectable3D& handle = *HandleOf(fx);
    facade_->GetSelection3D()->Select(&handle);
    Undo().ClearUndo();

    // The three arrows, red, green and blue, seen without the grid and the
    // marker behind them, beyond the highlight cube.
    const bool hidden = false;
    facade_->GetOptions().FindProperty("Grid Visible")->SetValue(&hidden, nullptr);
    view_->OnCameraMarker();
    view_->RenderFrame();
    SaveShot("view_primary_axes");
    for (int axis = 0; axis < 3; ++axis)
    {
        const uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        const Vector3 tip = ArrowTip(handle, axis);
        const Vector3 base = ScreenOf(handle.GetTransformation().GetTranslation());
        EXPECT_GT(CountNear(colours[axis], tip * 0.75f + base * 0.25f, 3), 0) << axis;
    }

    // Hovering the Y tip brightens it.
    const Vector3 tip = ArrowTip(handle, 1);
    const int x = static_cast<int>(tip.x);
    const int y = static_cast<int>(tip.y) + 3;
    view_->MouseMove(x, y);
    EXPECT_EQ(view_->GetHoverAxis(), 1);
    view_->RenderFrame();
    SaveShot("view_hover_y");
    EXPECT_GT(Count(0xFF80FF80u), 0);
    EXPECT_EQ(Count(0xFF00FF00u), 0);
    view_->MouseMove(x + 100, y + 100);
    EXPECT_EQ(view_->GetHoverAxis(), -1);

    // Press on it, 10 pixels right, release: 2 units along Y, one step.
    const Vector3 camera = CameraPosition();
    view_->MouseMove(x, y);
    view_->ButtonPress(kViewLeftButton, x, y);
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::MoveDrag);
    EXPECT_EQ(view_->GetDragAxis(), 1);
    // A second button held meanwhile leaves the drag running.
    view_->ButtonPress(kViewRightButton, x, y);
    view_->ButtonRelease(kViewRightButton);
    view_->MouseMove(x + 10, y + 4);
    EXPECT_TRUE(Near(handle.GetPosition(), start + Vector3{0, 2, 0}, 1e-5f));
    EXPECT_TRUE(Near(CameraPosition(), camera, 0.0f)) << "the camera stays";
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    view_->ButtonRelease(kViewLeftButton);
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::NoDrag);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    doc_->OnUndo();
    EXPECT_TRUE(Near(handle.GetPosition(), start, 0.0f));

    // The right button turns about the axis, again one step; the middle one
    // starts a drag that moves nothing.
    view_->MouseMove(x, y);
    ASSERT_EQ(view_->GetHoverAxis(), 1);
    view_->ButtonPress(kViewRightButton, x, y);
    view_->MouseMove(x + 5, y);
    view_->ButtonRelease(kViewRightButton);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_NE(handle.GetOrientation(), Quaternion::Identity);
    doc_->OnUndo();
    view_->MouseMove(x, y);
    view_->ButtonPress(kViewMiddleButton, x, y);
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::MiddleDrag);
    view_->MouseMove(x + 20, y + 20);
    view_->ButtonRelease(kViewMiddleButton);
    EXPECT_TRUE(Near(handle.GetPosition(), start, 0.0f));
    EXPECT_TRUE(Near(CameraPosition(), camera, 0.0f));
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    // Pressed and let go without moving: no step, and the redo side stays.
    view_->MouseMove(x, y);
    view_->ButtonPress(kViewLeftButton, x, y);
    view_->ButtonRelease(kViewLeftButton);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_EQ(Undo().GetRedoCount(), 1);
}

TEST_F(ViewCoreTest, ADragEndsWhenTheMouseIsNoLongerTheViews)
{
    Flarion::FlarionFx* fx = AddEffect();
    Flarion::Selectable3D& handle = *HandleOf(fx);
    facade_->GetSelection3D()->Select(&handle);
    Undo().ClearUndo();
    const Vector3 tip = ArrowTip(handle, 0);
    const int x = static_cast<int>(tip.x) - 2;
    const int y = static_cast<int>(tip.y);
    view_->MouseMove(x, y);
    ASSERT_EQ(view_->GetHoverAxis(), 0);

    // Focus lost half-way: the drag is done, no button stays held.
    view_->ButtonPress(kViewLeftButton, x, y);
    view_->MouseMove(x + 5, y);
    view_->EndDrags();
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::NoDrag);
    EXPECT_EQ(view_->GetMouseButtons(), 0u);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    // The release that follows elsewhere changes nothing.
    view_->ButtonRelease(kViewLeftButton);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    // A release never seen: the next event's real buttons end it.
    const Vector3 moved = ArrowTip(handle, 0);
    const int x2 = static_cast<int>(moved.x) - 2;
    view_->MouseMove(x2, y);
    ASSERT_EQ(view_->GetHoverAxis(), 0);
    view_->ButtonPress(kViewLeftButton, x2, y);
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::MoveDrag);
    view_->SyncButtons(0);
    EXPECT_EQ(view_->GetDragKind(), FlarionsViewCore::NoDrag);
    EXPECT_EQ(view_->GetMouseButtons(), 0u);
    // Moving with no button held then moves neither the object nor the camera.
    const Vector3 camera = CameraPosition();
    const Vector3 position = handle.GetPosition();
    view_->MouseMove(x2 + 40, y + 40);
    EXPECT_EQ(CameraPosition(), camera);
    EXPECT_EQ(handle.GetPosition(), position);
}

TEST_F(ViewCoreTest, ViewAndPlaybackCommands)
{
    EXPECT_FALSE(view_->IsWireframeChecked());
    view_->OnWireframe();
    EXPECT_TRUE(view_->IsWireframeChecked());
    EXPECT_TRUE(facade_->GetRender()->IsWireframe());
    view_->OnWireframe();
    EXPECT_FALSE(view_->IsWireframeChecked());

    EXPECT_TRUE(view_->CanPause());
    EXPECT_FALSE(view_->CanPlay());
    view_->OnPause();
    EXPECT_TRUE(facade_->GetTaskManager().IsPaused());
    EXPECT_TRUE(view_->CanPlay());
    EXPECT_FALSE(view_->CanPause());
    // Paused, the effects stand still and the view still draws.
    Platform::ManualClock clock(5000);
    Platform::ScopedClock scoped(clock);
    facade_->GetTaskManager().Update();
    EXPECT_EQ(facade_->GetTaskManager().GetLastDt(), 0.0f);
    EXPECT_EQ(window_.GetPresentCount(), 1);
    view_->OnPlay();
    EXPECT_FALSE(facade_->GetTaskManager().IsPaused());
}

// Once its lists have grown, a frame with an effect, the marker, the
// highlights and the arrows, and a tick of the task loop, take nothing from
// the heap.
TEST_F(ViewCoreTest, ASteadyFrameAllocatesNothing)
{
    Flarion::FlarionFx* fx = nullptr;
    {
        // The count sees what the library and the plug-in take.
        TestSupport::AllocationScope adding;
        fx = AddEffect();
        EXPECT_GT(adding.Count(), 0);
    }
    facade_->GetSelection3D()->Select(HandleOf(fx));
    view_->OnSelect();
    Platform::ManualClock clock(1000);
    Platform::ScopedClock scoped(clock);
    for (int i = 0; i < 3; ++i)
    {
        clock.Advance(16);
        facade_->GetTaskManager().Update();
    }
    view_->MouseMove(10, 10);
    TestSupport::AllocationScope scope;
    clock.Advance(16);
    facade_->GetTaskManager().Update();
    view_->MouseMove(12, 11);
    view_->RenderFrame();
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(window_.GetPresentCount(), 5);
}

TEST_F(ViewCoreTest, AWindowOfNoHeightAndALostContext)
{
    view_->SetupDevice(kWidth, 0);
    EXPECT_EQ(facade_->GetView().GetAspect(), static_cast<float>(kWidth));
    view_->RenderFrame();
    view_->SetupDevice(kWidth, kHeight);

    // The context goes: so does the device; frames only follow the camera.
    AddEffect();
    view_->ReleaseDevice();
    EXPECT_EQ(facade_->GetD3D().GetD3DDevice(), nullptr);
    view_->OnResetCamera();
    view_->RenderFrame();
    Matrix4 expected;
    Camera().GetViewMatrix(expected);
    EXPECT_EQ(facade_->GetView().GetViewMatrix(), expected);
    // A new context: the device again, and the frame as before.
    view_->RestoreDevice(&window_, kWidth, kHeight);
    ASSERT_NE(facade_->GetD3D().GetD3DDevice(), nullptr);
    view_->RenderFrame();
    EXPECT_GT(Count(kYellow), 500);
    EXPECT_GT(Count(kMagenta), 20) << "the beacon";
    EXPECT_GT(LabelInk(ScreenOf(Pivot() + Vector3::UnitX)), 3) << "the X label";
}

} // namespace
