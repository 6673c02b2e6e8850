/*
 * Handles the viewpoint as one record drawn from two places: position and orientation belong to
 * the facade's camera, the zoom to the active view. ClearGraph does nothing without a facade.
 */
#include "editor/doc_services.h"

#include "editor/active_view.h"

namespace DocServices
{

void ClearGraph()
{
    if (flarxAPI)
        flarxAPI->ClearGraph();
}

Flarion::CameraData CurrentCamera()
{
    Flarion::CameraData camera;
    Flarion::Camera& facadeCamera = flarxAPI->GetCamera();
    camera.pos = facadeCamera.GetPosition();
    camera.orient = facadeCamera.GetOrientation();
    camera.zoom = GetActiveViewZoom();
    return camera;
}

void PlaceCamera(const Flarion::CameraData& camera)
{
    Flarion::Camera& facadeCamera = flarxAPI->GetCamera();
    facadeCamera.SetPosition(camera.pos);
    facadeCamera.SetOrientation(camera.orient);
    SetActiveViewZoom(camera.zoom);
}

} // namespace DocServices
