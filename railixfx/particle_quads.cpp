#include "railixfx/particle_quads.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "railixfx/track_reader.h"
#include "render/buffer_manager.h"
#include "render/d3d.h"
#include "render/render3d.h"
#include "render/sprite_util_batch.h"

namespace
{

constexpr int kGrowthStep = 64;
constexpr unsigned kStride = sizeof(Flarion::VertexPCT2);
const Colour kOpaqueWhite(0xFFFFFFFFu);

// KeyFrame<float>::WrapTime, which a live particle's fraction, between 0
// and 1, passes through unchanged.
float LifeTime(float lifeFraction)
{
    if (lifeFraction > 0.0f && lifeFraction < 1.0f)
        return lifeFraction;
    return KeyFrame<float>::WrapTime(lifeFraction);
}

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
    TrackReader<float> controlAt(sizeControl, 0.0f);
    TrackReader<Colour> colourAt(colour, kOpaqueWhite);
    const SpriteUtil::Batch sprites;
    // A block of particles at a time: first the turns of those that are
    // turned, a library call each, in a loop of their own, where the call
    // has little to save; then their quads.
    constexpr int kBlock = 64;
    float cosines[kBlock];
    float sines[kBlock];
    Flarion::VertexPCT2* v = vertices_.data();
    const Particle* block = particles.begin();
    for (int left = particles.GetCount(); left > 0; left -= kBlock, block += kBlock)
    {
        const int n = std::min(kBlock, left);
        if (!alongMotion)
            for (int i = 0; i < n; ++i)
            {
                const float angle = block[i].angle;
                if (angle != 0.0f)
                {
                    cosines[i] = std::cos(angle);
                    sines[i] = std::sin(angle);
                }
            }
        for (int i = 0; i < n; ++i, v += 4)
        {
            const Particle& q = block[i];
            const float time = LifeTime(q.lifeFraction);
            const float s = q.minSize + (q.maxSize - q.minSize) * controlAt.At(time);
            const float extent = 2.0f * s;
            // The bytes of GetValue() (little-endian).
            const int argb = std::bit_cast<int>(colourAt.At(time));
            const float speed = alongMotion ? Length(q.velocity) : 0.0f;
            // A particle at rest has no direction to be stretched along.
            if (speed > 0.0f)
                sprites.DirSprite(&v->position, kStride, q.position, q.velocity / speed, extent,
                                  extent);
            else if (q.angle == 0.0f)
                sprites.Sprite(&v->position, kStride, q.position, extent, extent, 0.0f);
            else if (!alongMotion)
                sprites.TurnedSprite(&v->position, kStride, q.position, extent, extent, cosines[i],
                                     sines[i]);
            else
                sprites.Sprite(&v->position, kStride, q.position, extent, extent, q.angle);
            // Mirrored or not at random: no branch to mispredict.
            const float t0 = static_cast<float>(q.flipV);
            const float t1 = 1.0f - t0;
            sprites.QuadUV(&v->uv[0], kStride, 0.0f, t0, 1.0f, t1);
            sprites.QuadUV(&v->uv[1], kStride, 0.0f, t0, 1.0f, t1);
            sprites.QuadColour(&v->colour, kStride, argb);
        }
    }
}

int ParticleQuads::QuadsPerDraw(const Flarion::Render3D& render)
{
    Flarion::D3D* d3d = render.GetD3D();
    // Without a device nothing is queued anyway.
    if (!d3d || !d3d->GetD3DDevice())
        return kMaxQuadsPerDraw;
    const BufferManager::Params& params = d3d->GetBufferManager().GetParams();
    const auto vertexLimit =
        static_cast<int>(std::min<uint32_t>(params.dynamicVertexCapacity / 4, kMaxQuadsPerDraw));
    const auto indexLimit =
        static_cast<int>(std::min<uint32_t>(params.dynamicIndexCapacity / 6, kMaxQuadsPerDraw));
    return std::max(1, std::min(vertexLimit, indexLimit));
}

bool ParticleQuads::Plot(Flarion::Render3D& render, int n, const Flarion::Material* material) const
{
    const int perDraw = QuadsPerDraw(render);
    for (int first = 0; first < n; first += perDraw)
    {
        const int quads = std::min(perDraw, n - first);
        if (!render.PlotPrimitives(
                Flarion::Render3D::identity, &vertices_[static_cast<size_t>(first) * 4], kStride,
                quads * 4, indices_.data(), quads * 6, Gfx::PrimitiveType::TriangleList, quads * 2,
                static_cast<int>(Flarion::VertexPCT2::GetFlags()), material))
            return false;
    }
    return true;
}
