/*
 * Sets up the facade's device and view for a window and runs frames on them. After
 * SetupSceneDevice, a frame goes through BeginSceneFrame, QueueScene and EndSceneFrame in that
 * order. BeginSceneFrame returns false under the same condition, no device or no renderer, that
 * makes EndSceneFrame do nothing, so a frame that could not begin is not presented either.
 */
#include "runtime/scene/scene_view.h"

#include <algorithm>

#include "foundation/math/matrix.h"
#include "platform/gfx/device.h"
#include "render/buffer_manager.h"
#include "render/grid/grid.h"
#include "render/render3d.h"
#include "runtime/facade/flarx.h"

namespace Flarion
{

void SetupSceneDevice(Flarx& facade, Gfx::Window* window, int width, int height)
{
    D3D& d3d = facade.GetD3D();
    Gfx::Device* device = d3d.GetD3DDevice();
    Render3D* render = facade.GetRender();
    if (!device || !render)
        return;
    d3d.Resize(window, width, height);
    render->SetGlobalStates();
    View& view = facade.GetView();
    view.SetViewRegion(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    // A window shrunk to no height still has an aspect.
    view.SetPerspective(kViewFieldOfView,
                        static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                        kViewNearClip, kViewFarClip);
    view.Update(device);
}

bool BeginSceneFrame(Flarx& facade)
{
    // Done ahead of the device check, so the view follows the camera even when no frame starts.
    Matrix4 viewMatrix;
    facade.GetCamera().GetViewMatrix(viewMatrix);
    facade.GetView().SetViewMatrix(viewMatrix);
    D3D& d3d = facade.GetD3D();
    Gfx::Device* device = d3d.GetD3DDevice();
    if (!device || !facade.GetRender())
        return false;
    d3d.GetBufferManager().FlushAtFrameStart();
    device->BeginScene();
    facade.GetView().Update(device);
    device->SetTransform(Gfx::TransformState::World, Gfx::Matrix::Identity());
    return true;
}

void QueueScene(Flarx& facade, Grid* grid)
{
    Render3D* render = facade.GetRender();
    if (!render)
        return;
    Camera& camera = facade.GetCamera();
    View& view = facade.GetView();
    // The grid goes into the queue ahead of the effects.
    if (grid)
        grid->Render(render, camera, view);
    facade.GetFlarionManager().Render(render, camera, view);
}

void EndSceneFrame(Flarx& facade)
{
    Render3D* render = facade.GetRender();
    Gfx::Device* device = facade.GetD3D().GetD3DDevice();
    if (!render || !device)
        return;
    // The queue is drawn here, so this has to run before the scene is closed.
    render->Update();
    device->EndScene();
    device->Present();
}

} // namespace Flarion
