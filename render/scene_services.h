#pragma once

#include "platform/export.h"

namespace Flarion
{

class Camera;
class Render3D;
class View;

// What the drawing helpers of the renderer need from the owner of the scene:
// the frame's draw queue, and the camera and view that world positions are
// seen through. The library facade installs itself for as long as it lives;
// while nothing is installed, world text and screen-space lines draw
// nothing. The names are the facade's own accessors, so it can implement
// them directly.
class FLARX_API SceneServices
{
public:
    // Null while there is no draw queue (before the 3D set-up, after it is
    // torn down).
    virtual Render3D* GetRender() = 0;
    virtual Camera& GetCamera() = 0;
    virtual View& GetView() = 0;

protected:
    ~SceneServices() = default;
};

// Installs the services; null removes them. The installer removes itself
// before it goes away.
FLARX_API void SetSceneServices(SceneServices* services);
FLARX_API SceneServices* GetSceneServices();

} // namespace Flarion
