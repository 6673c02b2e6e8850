/*
 * Turns particles into textured quads and queues them for drawing. The order is Reserve, Build,
 * Plot: Reserve sizes the arrays, Build writes four vertices per particle without checking the
 * room, and Plot sends them in runs the renderer can take. The indices depend on the slot number
 * alone, so they outlive the vertices, which Reserve throws away when it grows them.
 */
#include "railixfx/particle_quads.h"

#include <algorithm>

#include "railixfx/track_reader.h"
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
    // From no room, 100 particles give 164 slots; a later need for 200 adds 264 and gives 428. The
    // spare slots let a slowly growing emitter go on without reallocating each time.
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
        // The last slot, 16383, starts at 65532 and ends at 65535, the highest 16-bit index.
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
    // A block of particles at a time: first their sizes and colours, whose
    // reading keeps to itself, then their quads.
    constexpr int kBlock = 256;
    float extents[kBlock];
    int colours[kBlock];
    Flarion::VertexPCT2* v = vertices_.data();
    const Particle* p = particles.begin();
    for (int first = 0; first < particles.GetCount(); first += kBlock)
    {
        const int n = std::min(kBlock, particles.GetCount() - first);
        for (int i = 0; i < n; ++i)
        {
            const float time = KeyFrame<float>::WrapTime(p[i].lifeFraction);
            // Sizes 1 and 3 with a control of 0.5 give s = 2 and an extent of 4, the full width.
            const float s = p[i].minSize + (p[i].maxSize - p[i].minSize) * controlAt.At(time);
            extents[i] = 2.0f * s;
            colours[i] = static_cast<int>(colourAt.At(time).GetValue());
        }
        for (int i = 0; i < n; ++i, v += 4)
        {
            const Particle& q = p[i];
            // Zero covers both an emitter that does not stretch and a particle at rest, so the
            // division by speed below is reached only with a positive speed.
            const float speed = alongMotion ? Length(q.velocity) : 0.0f;
            // A particle at rest has no direction to be stretched along.
            if (speed > 0.0f)
                SpriteUtil::DirSprite(&v->position, kStride, q.position, q.velocity / speed,
                                      extents[i], extents[i]);
            else
                SpriteUtil::Sprite(&v->position, kStride, q.position, extents[i], extents[i],
                                   q.angle);
            // Mirrored or not at random: no branch to mispredict.
            const float t0 = static_cast<float>(q.flipV);
            // A flipV of 0 runs the coordinate from 0 to 1, and 1 runs it from 1 to 0.
            const float t1 = 1.0f - t0;
            SpriteUtil::QuadUV(&v->uv[0], kStride, 0.0f, t0, 1.0f, t1);
            SpriteUtil::QuadUV(&v->uv[1], kStride, 0.0f, t0, 1.0f, t1);
            SpriteUtil::QuadColour(&v->colour, kStride, colours[i]);
        }
        p += n;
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
    // At least one, or Plot's loop would not advance when a buffer is too small for a quad. Room
    // for 4000 vertices and 3000 indices gives limits of 1000 and 500, so 500 wins.
    return std::max(1, std::min(vertexLimit, indexLimit));
}

bool ParticleQuads::Plot(Flarion::Render3D& render, int n, const Flarion::Material* material) const
{
    const int perDraw = QuadsPerDraw(render);
    for (int first = 0; first < n; first += perDraw)
    {
        const int quads = std::min(perDraw, n - first);
        // Only the vertex pointer moves on; the indices count from the start of each run. With
        // 16384 per draw, 40000 quads go as 16384, 16384 and 7232.
        if (!render.PlotPrimitives(
                Flarion::Render3D::identity, &vertices_[static_cast<size_t>(first) * 4], kStride,
                quads * 4, indices_.data(), quads * 6, Gfx::PrimitiveType::TriangleList, quads * 2,
                static_cast<int>(Flarion::VertexPCT2::GetFlags()), material))
            return false;
    }
    return true;
}
