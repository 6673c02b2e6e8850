#pragma once

namespace Flarion
{
class Camera;
}

// Where a new document and the "Reset Camera" command put the camera: at
// (0, -10, 2), looking at the origin, with its cached transformation (and
// its children's) made anew.
void PlaceDefaultCamera(Flarion::Camera& camera);
