#pragma once

class Flarx;

namespace Gfx
{
class Window;
}

namespace Flarion
{

class Grid;

// The 3D view's projection: a horizontal field of view of 30 degrees, from
// 0.3 to 10000 metres.
inline constexpr float kViewFieldOfView = 0.5235988f;
inline constexpr float kViewNearClip = 0.3f;
inline constexpr float kViewFarClip = 10000.0f;

// Sizes the facade's device for a window of width x height and programs the
// view for it: the back buffer, the frame-wide render states, the view
// region and the perspective. Nothing without a device.
void SetupSceneDevice(Flarx& facade, Gfx::Window* window, int width, int height);

// A frame of the 3D view, in three steps; a view may queue its own overlays
// between QueueScene and EndSceneFrame.
//
// Takes the view matrix from the camera; then, when there is a device,
// starts the frame: the dynamic buffers' frame start, the scene, the
// viewport and projection, the clear, the world transform at identity.
// False without a device: nothing may be queued or drawn then.
bool BeginSceneFrame(Flarx& facade);
// Queues the grid, when there is one, and every effect of the effect
// manager, in its order.
void QueueScene(Flarx& facade, Grid* grid);
// Draws what was queued, ends the scene and presents it.
void EndSceneFrame(Flarx& facade);

} // namespace Flarion
