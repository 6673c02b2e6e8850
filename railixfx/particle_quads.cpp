#include "railixfx/particle_quads.h"

#include <algorithm>

#include "render/buffer_manager.h"
#include "render/d3d.h"
#include "render/render3d.h"
#include "render/sprite_util.h"

namespace
{

constexpr int kGrowthStep = 64;
constexpr unsigned kStride = sizeof(Flarion::VertexPCT2);
const Colour kOpaqueWhite(0xFFFFFFFFu);

} // namespace

void ParticleQuads::Reserve(int n)
{
    const int room = GetRoom();
    if (room >= n)
        return;
    const int growth = n <= kGrowthStep ? kGrowthStep : n + kGrowthStep;
    const size_t newRoom = static_cast<size_t>(room) + static_cast<size_t>(growth);
    // The old quads are rebuilt before they are drawn again: nothing to keep.
    std::vector<Flarion::VertexPCT2>().swap(vertices_);
    vertices_.resize(newRoom * 4);

    const size_t slots = std::min(newRoom, static_cast<size_t>(kMaxQuadsPerDraw));
    size_t k = indices_.size() / 6;
    if (k >= slots)
        return;
    indices_.resize(slots * 6);
    for (; k < slots; ++k)
    {
        const auto first = static_cast<uint16_t>(k * 4);
        uint16_t* i = &indices_[k * 6];
        i[0] = first;
        i[1] = static_cast<uint16_t>(first + 1);
        i[2] = static_cast<uint16_t>(first + 2);
        i[3] = static_cast<uint16_t>(first + 2);
        i[4] = static_cast<uint16_t>(first + 1);
        i[5] = static_cast<uint16_t>(first + 3);
    }
}

void ParticleQuads::Build(const ParticleList& particles, bool alongMotion,
                          const KeyFrame<float>& sizeControl, const KeyFrame<Colour>& colour)
{
    Flarion::VertexPCT2* v = vertices_.data();
    for (const Particle& p : particles)
    {
        float control = 0.0f;
        sizeControl.GetValue(p.lifeFraction, control);
        const float s = p.minSize + (p.maxSize - p.minSize) * control;
        const float extent = 2.0f * s;
        Colour c = kOpaqueWhite;
        colour.GetValue(p.lifeFraction, c);

        const float speed = alongMotion ? Length(p.velocity) : 0.0f;
        // A particle at rest has no direction to be stretched along.
        if (speed > 0.0f)
            SpriteUtil::DirSprite(&v->position, kStride, p.position, p.velocity / speed, extent,
                                  extent);
        else
            SpriteUtil::Sprite(&v->position, kStride, p.position, extent, extent, p.angle);
        const float t0 = p.flipV ? 1.0f : 0.0f;
        const float t1 = p.flipV ? 0.0f : 1.0f;
        SpriteUtil::QuadUV(&v->uv[0], kStride, 0.0f, t0, 1.0f, t1);
        SpriteUtil::QuadUV(&v->uv[1], kStride, 0.0f, t0, 1.0f, t1);
        SpriteUtil::QuadColour(&v->colour, kStride, static_cast<int>(c.GetValue()));
        v += 4;
    }
}

int ParticleQuads::QuadsPerDraw(const Flarion::Render3D& render)
{
    Flarion::D3D* d3d = render.GetD3D();
    // Without a device nothing is queued anyway.
    if (!d3d || !d3d->GetD3DDevice())
        return kMaxQuadsPerDraw;
    const BufferManager::Params& params = d3d->GetBufferManager().GetParams();
    const auto vertexLimit = static_cast<int>(std::min<uint32_t>(params.dynamicVertexCapacity / 4,
                                                                 kMaxQuadsPerDraw));
    const auto indexLimit = static_cast<int>(std::min<uint32_t>(params.dynamicIndexCapacity / 6,
                                                                kMaxQuadsPerDraw));
    return std::max(1, std::min(vertexLimit, indexLimit));
}

bool ParticleQuads::Plot(Flarion::Render3D& render, int n, const Flarion::Material* material) const
{
    const int perDraw = QuadsPerDraw(render);
    for (int first = 0; first < n; first += perDraw)
    {
        const int quads = std::min(perDraw, n - first);
        if (!render.PlotPrimitives(Flarion::Render3D::identity,
                                   &vertices_[static_cast<size_t>(first) * 4], kStride, quads * 4,
                                   indices_.data(), quads * 6, Gfx::PrimitiveType::TriangleList,
                                   quads * 2, static_cast<int>(Flarion::VertexPCT2::GetFlags()),
                                   material))
            return false;
    }
    return true;
}
