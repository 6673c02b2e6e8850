/*
 * Sets one fixed pose: the position first, then the aim.
 */
#include "editor/default_camera.h"

#include "render/camera.h"

void PlaceDefaultCamera(Flarion::Camera& camera)
{
    camera.InvalidateTransform();
    camera.SetPosition(Vector3{0.0f, -10.0f, 2.0f});
    camera.PointAt(Vector3::Zero);
}
