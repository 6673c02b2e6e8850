#include "railixfx/emitter.h"

bool Emitter::Cull(Flarion::Render3D*, Flarion::Camera&, Flarion::View&)
{
    return true;
}

// Drawing the particles has not been written yet: nothing is drawn.
void Emitter::Render(Flarion::Render3D*, Flarion::Camera&, Flarion::View&)
{
}
