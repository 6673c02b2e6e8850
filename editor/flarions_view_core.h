#pragma once

#include <functional>
#include <memory>

#include "editor/active_view.h"
#include "editor/camera_control.h"
#include "runtime/core/task_manager.h"

namespace Gfx
{
class Window;
}

namespace Flarion
{
class Camera;
class Render3D;
class Grid;
class Selectable3D;
class SelectionManager3D;
} // namespace Flarion

class CameraMarker;

// Told of the parts of every frame the view draws: the live statistics time
// them, and their overlay joins the frame while it is being queued.
class FrameListener
{
public:
    virtual void OnFrameStart() = 0;
    // Everything of the scene is queued, nothing drawn yet; more may be
    // queued.
    virtual void OnSceneQueued(Flarion::Render3D& render) = 0;
    // The frame is drawn and presented.
    virtual void OnFrameDone() = 0;

protected:
    ~FrameListener() = default;
};

// The editor's 3D view without its window: the 3D set-up, one frame per
// task-loop tick, the camera's orbit, the mouse, wheel and keyboard, picking,
// the primary object's axis arrows and the drags along them, and the view,
// playback and selection commands. The window (FlarionsView) hands it the
// events and the surface, in its pixels.
//
// It is a task of the facade's task loop from its 3D set-up on; each tick it
// renders a frame, or asks its window to (SetFrameRequest), so that frames
// are drawn where the window's GL context is current.
class FlarionsViewCore : public Flarion::TaskManager::Task, public ViewZoom
{
public:
    // Drag kinds: moving with the left button, the middle button (which
    // moves nothing), turning with the right button.
    enum DragKind
    {
        NoDrag = 0,
        MoveDrag = 1,
        MiddleDrag = 2,
        TurnDrag = 3,
    };
    // Bits of the pick flags.
    enum PickFlag : unsigned
    {
        // Every left click picks.
        kSelectionMode = 1u << 0,
        // The next left click picks, then this clears.
        kSinglePick = 1u << 1,
    };

    FlarionsViewCore();
    // Frees the grid and the marker, leaves the task loop and releases the
    // device.
    ~FlarionsViewCore() override;
    FlarionsViewCore(const FlarionsViewCore&) = delete;
    FlarionsViewCore& operator=(const FlarionsViewCore&) = delete;

    // The 3D set-up, once however often it is asked for: the device for the
    // window (unless the facade has one), the view's projection, the task,
    // the camera and 3D selection of the facade, the grid and the marker.
    // Nothing without a facade.
    void Setup3D(Gfx::Window* window, int width, int height);
    bool IsSetUp() const { return setUp_; }
    // The window's new size: the device's back buffer, the viewport and the
    // projection. Nothing without a device.
    void SetupDevice(int width, int height);
    // The window's GL context goes away: the device goes with it. The next
    // RestoreDevice makes it again in the new context.
    void ReleaseDevice();
    void RestoreDevice(Gfx::Window* window, int width, int height);

    // One frame: view, grid, effects, marker, highlights and arrows, drawn
    // and presented. Without a device only the view matrix follows the
    // camera.
    void RenderFrame();
    // Queues the camera marker at the orbit pivot into the frame being
    // built; a frame does so itself while the marker is visible.
    void DrawCameraMarker();
    // The task: a frame (or a request for one) each tick.
    Flarion::TaskManager::UpdateResult Update(float dt) override;
    // Called instead of rendering when set: the window draws the frame.
    void SetFrameRequest(std::function<void()> request) { frameRequest_ = std::move(request); }
    // Not owned; null for none.
    void SetFrameListener(FrameListener* listener) { frameListener_ = listener; }

    // Input, in the window's pixels.
    void ButtonPress(ViewMouseButton button, int x, int y);
    void ButtonRelease(ViewMouseButton button);
    void MouseMove(int x, int y);
    // A wheel turn in the platform's units (120 a notch).
    void Wheel(int delta);
    // A key held down; only a key's first message (repeat count 1) acts.
    void KeyDown(CameraKey key, int repeatCount);
    // The mouse is no longer the view's (capture lost, focus gone, Escape,
    // hidden): every drag ends, as on release, and no button stays held.
    void EndDrags();
    // The buttons really held now: any marked held that is not is released.
    void SyncButtons(unsigned held);

    // Commands, with what their menu items show.
    void OnWireframe();
    bool IsWireframeChecked() const;
    void OnCameraMarker() { markerVisible_ = !markerVisible_; }
    bool IsCameraMarkerChecked() const { return markerVisible_; }
    void OnResetCamera();
    void OnPlay();
    bool CanPlay() const { return paused_; }
    void OnPause();
    bool CanPause() const { return !paused_; }
    void OnToggleSelectionMode();
    bool IsSelectionModeChecked() const { return (pickFlags_ & kSelectionMode) != 0; }
    void OnSelect();
    bool IsSelectChecked() const { return (pickFlags_ & kSinglePick) != 0; }
    void OnClearSelection();
    bool CanClearSelection() const;

    // The orbit distance, which documents store as their camera's zoom.
    float GetZoom() const override { return orbitDistance_; }
    void SetZoom(float zoom) override { orbitDistance_ = zoom; }

    Flarion::Camera* GetCamera() const { return camera_; }
    Flarion::SelectionManager3D* GetSelection() const { return selection_; }
    Flarion::Grid* GetGrid() const { return grid_; }
    const CameraMarker* GetMarker() const { return marker_.get(); }
    unsigned GetMouseButtons() const { return mouseButtons_; }
    // Where the mouse was last pressed or moved to.
    int GetLastMouseX() const { return lastX_; }
    int GetLastMouseY() const { return lastY_; }
    unsigned GetPickFlags() const { return pickFlags_; }
    int GetHoverAxis() const { return hoverAxis_; }
    int GetDragAxis() const { return dragAxis_; }
    int GetDragKind() const { return dragKind_; }

private:
    Flarion::Selectable3D* GetPrimary() const;
    void SetDragMode(int kind, int axis);
    void DragPrimary(int kind, int axis, float dx, Flarion::Selectable3D* object);
    void Pick(int x, int y);

    Flarion::Camera* camera_ = nullptr;
    Flarion::SelectionManager3D* selection_ = nullptr;
    Flarion::Grid* grid_ = nullptr;
    std::unique_ptr<CameraMarker> marker_;
    Gfx::Window* window_ = nullptr;
    unsigned mouseButtons_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    float orbitDistance_ = kDefaultViewZoom;
    bool markerVisible_ = true;
    bool paused_ = false;
    unsigned pickFlags_ = 0;
    int hoverAxis_ = -1;
    int dragAxis_ = -1;
    int dragKind_ = NoDrag;
    bool setUp_ = false;
    std::function<void()> frameRequest_;
    FrameListener* frameListener_ = nullptr;
};
