#pragma once

#include "platform/export.h"
#include "runtime/core/body.h"

namespace Flarion
{

// The body the user steers through the scene; its inverse global transform
// is the view matrix. A new camera stands at the origin with the identity
// orientation.
class FLARX_API Camera : public Body
{
public:
    Camera() = default;
    ~Camera() override = default;
};

} // namespace Flarion
