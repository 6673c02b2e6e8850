#pragma once

#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"

namespace Flarion
{

// The camera a document remembers: where it stands, how it is turned and
// how far its view is zoomed.
struct CameraData
{
    Vector3 pos;
    Quaternion orient;
    float zoom = 0.0f;
};

} // namespace Flarion
