/*
 * Keeps the 3D device, draws the frames and carries out the view's commands. Setup3D runs once and
 * borrows the camera and selection from the facade, while ReleaseDevice and RestoreDevice exchange
 * only the device beneath them. Each tick, Update asks the window for a frame or calls
 * RenderFrame, which queues the scene, marker and highlights between BeginSceneFrame and
 * EndSceneFrame. Commands mostly change flags or renderer state that a later frame reads.
 */
#include "editor/flarions_view_core.h"

#include "editor/axis_arrows.h"
#include "editor/camera_marker.h"
#include "render/camera.h"
#include "render/d3d.h"
#include "render/grid/grid.h"
#include "render/render3d.h"
#include "render/view.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_document.h"
#include "runtime/scene/scene_view.h"
#include "selection/selection_manager3d.h"

namespace
{

Gfx::Device* FacadeDevice()
{
    return flarxAPI ? flarxAPI->GetD3D().GetD3DDevice() : nullptr;
}

// The device comes up with the world transform at the identity.
void CreateDevice(Gfx::Window* window, int width, int height)
{
    // Not tested here: Setup3D and RestoreDevice both return early without a facade.
    Flarion::D3D& d3d = flarxAPI->GetD3D();
    if (d3d.GetD3DDevice())
        return;
    if (Gfx::Failed(d3d.Create()))
        return;
    flarxAPI->Init3D(window, width, height, nullptr);
    // Asked for again because Init3D may have left no device.
    if (Gfx::Device* device = d3d.GetD3DDevice())
        device->SetTransform(Gfx::TransformState::World, Gfx::Matrix::Identity());
}

} // namespace

// Defined here, where CameraMarker is a complete type, as the unique_ptr member requires.
FlarionsViewCore::FlarionsViewCore() = default;

FlarionsViewCore::~FlarionsViewCore()
{
    // Another view may have become the active one since, and must stay so.
    if (GetActiveView() == this)
        SetActiveView(nullptr);
    marker_.reset();
    delete grid_;
    grid_ = nullptr;
    if (flarxAPI)
    {
        // The task loop holds a plain pointer to this object and would otherwise tick it after its
        // death.
        flarxAPI->GetTaskManager().RemoveTask(this);
        flarxAPI->GetD3D().Kill();
    }
}

void FlarionsViewCore::Setup3D(Gfx::Window* window, int width, int height)
{
    // Once for the view's life: later documents keep what the first made.
    if (setUp_ || !flarxAPI)
        return;
    // Set before the device is tried, so a failed creation is not repeated by a second Setup3D;
    // RestoreDevice can still try again.
    setUp_ = true;
    window_ = window;
    CreateDevice(window, width, height);
    SetupDevice(width, height);
    flarxAPI->GetTaskManager().AddTask(this, false);
    // RenderFrame draws nothing while camera_ is null, that is, until this point.
    camera_ = &flarxAPI->GetCamera();
    selection_ = flarxAPI->GetSelection3D();
    if (selection_)
        selection_->SetMultipleMode(false);
    grid_ = new Flarion::Grid();
    marker_ = std::make_unique<CameraMarker>();
}

void FlarionsViewCore::SetupDevice(int width, int height)
{
    if (flarxAPI)
        Flarion::SetupSceneDevice(*flarxAPI, window_, width, height);
}

// Only the device goes. setUp_, the task, camera, grid and marker stay, which is why RestoreDevice
// need not make them again.
void FlarionsViewCore::ReleaseDevice()
{
    if (flarxAPI)
        flarxAPI->GetD3D().Kill();
}

void FlarionsViewCore::RestoreDevice(Gfx::Window* window, int width, int height)
{
    if (!setUp_ || !flarxAPI)
        return;
    // Stored before SetupDevice, which passes window_ on.
    window_ = window;
    CreateDevice(window, width, height);
    SetupDevice(width, height);
}

Flarion::TaskManager::UpdateResult FlarionsViewCore::Update(float)
{
    if (frameRequest_)
        frameRequest_();
    else
        RenderFrame();
    return Flarion::TaskManager::TaskKeep;
}

void FlarionsViewCore::RenderFrame()
{
    if (!flarxAPI || !camera_)
        return;
    // If BeginSceneFrame returns false below, this start gets no matching OnFrameDone, so a
    // listener must cope with two starts in a row.
    if (frameListener_ && FacadeDevice() && flarxAPI->GetRender())
        frameListener_->OnFrameStart();
    if (!Flarion::BeginSceneFrame(*flarxAPI))
        return;
    Flarion::Render3D* render = flarxAPI->GetRender();
    Flarion::QueueScene(*flarxAPI, grid_);
    if (markerVisible_)
        DrawCameraMarker();
    if (selection_)
    {
        // While a single pick is armed every pickable object shows its cube.
        selection_->RenderSelectionHighlight(*render, (pickFlags_ & kSinglePick) != 0);
        if (const Flarion::Selectable3D* primary = selection_->GetPrimary())
            DrawPrimaryAxes(*primary, hoverAxis_);
    }
    if (frameListener_)
        frameListener_->OnSceneQueued(*render);
    Flarion::EndSceneFrame(*flarxAPI);
    if (frameListener_)
        frameListener_->OnFrameDone();
}

void FlarionsViewCore::DrawCameraMarker()
{
    Flarion::Render3D* render = flarxAPI ? flarxAPI->GetRender() : nullptr;
    // Tests everything itself because it is public and can be called outside RenderFrame.
    if (render && camera_ && marker_)
        marker_->Draw(*render, *camera_, orbitDistance_);
}

// Commands.

void FlarionsViewCore::OnWireframe()
{
    if (Flarion::Render3D* render = flarxAPI ? flarxAPI->GetRender() : nullptr)
        render->SetWireframe(!render->IsWireframe());
}

bool FlarionsViewCore::IsWireframeChecked() const
{
    const Flarion::Render3D* render = flarxAPI ? flarxAPI->GetRender() : nullptr;
    return render && render->IsWireframe();
}

void FlarionsViewCore::OnResetCamera()
{
    if (!camera_)
        return;
    Flarion::ResetDocumentCamera(*camera_);
    // The orbit distance is kept here and not in the camera, so both have to be reset together.
    orbitDistance_ = kDefaultViewZoom;
}

void FlarionsViewCore::OnPlay()
{
    // Set even without a facade, so the Play and Pause items still change over.
    paused_ = false;
    if (flarxAPI)
        flarxAPI->GetTaskManager().SetPaused(false);
}

void FlarionsViewCore::OnPause()
{
    paused_ = true;
    if (flarxAPI)
        flarxAPI->GetTaskManager().SetPaused(true);
}

// Flips kSelectionMode (1) and masks out kSinglePick (2): flags 2 become 3, then 1; flags 3 become
// 2, then 0.
void FlarionsViewCore::OnToggleSelectionMode()
{
    // Also disarms a single pick.
    pickFlags_ = (pickFlags_ ^ kSelectionMode) & kSelectionMode;
}

void FlarionsViewCore::OnSelect()
{
    // Flips only its own bit, so choosing it twice disarms the pick and selection mode stays as it
    // was.
    pickFlags_ ^= kSinglePick;
}

void FlarionsViewCore::OnClearSelection()
{
    if (!flarxAPI || !flarxAPI->GetSelection3D())
        return;
    // A drag of the object that stops being primary ends first.
    EndDrags();
    flarxAPI->GetSelection3D()->ClearSelection();
}

bool FlarionsViewCore::CanClearSelection() const
{
    // Needs a primary object, not merely a selection manager.
    return flarxAPI && flarxAPI->GetSelection3D() && flarxAPI->GetSelection3D()->GetPrimary();
}
