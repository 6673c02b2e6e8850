/*
 * Draws the emitter's status line and then its particles as textured quads, turned according to
 * the particle type. The view matrix is set first, then the quads are built from the live
 * particles and plotted.
 */
#include <cstdio>

#include "railixfx/emitter.h"
#include "railixfx/railix_material.h"
#include "railixfx/sprite_orientation.h"
#include "render/camera.h"
#include "render/render3d.h"
#include "render/sprite_util.h"

namespace
{

const Colour kStatusColour(0xFF00FF00u);

} // namespace

bool Emitter::Cull(Flarion::Render3D*, Flarion::Camera&, Flarion::View&)
{
    return true;
}

void Emitter::Render(Flarion::Render3D* render, Flarion::Camera& camera, Flarion::View&)
{
    if (!render)
        return;
    // Longer lines than the renderer's are refused there, as they would be
    // whole.
    char status[Flarion::Render3D::kMaxTextLength + 32];
    std::snprintf(status, sizeof status, atLimit_ ? "%s Particles: %d (limit)" : "%s Particles: %d",
                  GetName().c_str(), particles_.GetCount());
    render->PlotTextLine(kStatusColour, status);

    SpriteUtil::SetViewMatrix(SpriteOrientation(particleType_, camera));
    const int n = particles_.GetCount();
    // Comes after the status line, so an emitter without particles still shows its count of 0.
    if (n == 0)
        return;
    quads_.Reserve(n);
    // Only the Face Motion type sets this flag.
    quads_.Build(particles_, particleType_ == ParticleFaceMotion, particleSizeControl_,
                 particleColour_);
    // Positions are in world space already.
    quads_.Plot(*render, n, material_);
}
