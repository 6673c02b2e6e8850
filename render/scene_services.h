#pragma once

#include "platform/export.h"
#include "platform/published_lookup.h"

namespace Flarion
{

class Camera;
class Render3D;
class View;

// What the renderer's drawing helpers use of the library facade, which sits
// above them: the frame's draw queue, and the camera and view that world
// positions are seen through. The facade implements this and hands it down:
// Published answers the facade the program has published as flarxAPI, and
// null while there is none; world text and screen-space lines then draw
// nothing. The names are the facade's own accessors, so it implements them
// as they are.
class FLARX_API SceneServices : public Platform::PublishedLookup<SceneServices>
{
public:
    // Null while there is no draw queue (before the 3D set-up, after it is
    // torn down).
    virtual Render3D* GetRender() = 0;
    virtual Camera& GetCamera() = 0;
    virtual View& GetView() = 0;

protected:
    SceneServices() = default;
    virtual ~SceneServices() = default;
};

} // namespace Flarion
