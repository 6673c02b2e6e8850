#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/colour.h"
#include "foundation/tracks/key_frame.h"
#include "railixfx/particle_list.h"
#include "render/vertex_layouts.h"

namespace Flarion
{
class Material;
class Render3D;
} // namespace Flarion

// The drawing buffers of an emitter and the quads of its particles: four
// vertices and six 16-bit indices per particle slot, kept between frames
// and only ever grown, in steps of at least 64 particles.
//
// The index pattern 4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3 of slot k is written
// once, when the index array grows. 16-bit indices reach 16,384 quads, and
// one draw no more than the renderer's dynamic buffers take; more
// particles than that go to the renderer as consecutive draws of that
// many, which all start from the same indices and give the same pixels.
class ParticleQuads
{
public:
    // The most quads 16-bit indices can address.
    static constexpr int kMaxQuadsPerDraw = 16384;

    // Room for n particles. When the vertex array is short it grows by g
    // particles, g = 64 for n up to 64 and n + 64 beyond, without keeping
    // its contents; the index array grows with it (up to kMaxQuadsPerDraw
    // slots), keeping its own.
    void Reserve(int n);
    // The particles the vertex array has room for.
    int GetRoom() const { return static_cast<int>(vertices_.size() / 4); }
    const std::vector<Flarion::VertexPCT2>& GetVertices() const { return vertices_; }
    const std::vector<uint16_t>& GetIndices() const { return indices_; }

    // One quad per particle, in list order from slot 0 (Reserve first):
    // size s = minSize + (maxSize − minSize) × the size control at the
    // particle's life fraction (0 where the track gives nothing), the colour
    // at that fraction (opaque white where it gives nothing), the image
    // mirrored top to bottom for flipped particles. Quads face the camera
    // set in SpriteUtil, 2s wide and high and turned by the particle's
    // angle; with `alongMotion` a moving particle's quad is stretched along
    // its direction instead, 2s to each side and 2s along it.
    void Build(const ParticleList& particles, bool alongMotion, const KeyFrame<float>& sizeControl,
               const KeyFrame<Colour>& colour);

    // Queues the first n quads at the identity with the material, in as few
    // indexed draws as the renderer takes (one for up to
    // QuadsPerDraw(render)). False when a draw could not be queued; the
    // ones after it are left out.
    bool Plot(Flarion::Render3D& render, int n, const Flarion::Material* material) const;
    // The most quads one draw of the renderer holds.
    static int QuadsPerDraw(const Flarion::Render3D& render);

private:
    std::vector<Flarion::VertexPCT2> vertices_;
    std::vector<uint16_t> indices_;
};
