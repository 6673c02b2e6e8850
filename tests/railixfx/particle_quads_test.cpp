/*
 * Runs ParticleQuads::Build against a plain reference over 40 rounds of random tracks, particles
 * and cameras. Each round fills one size track, one colour track and one particle list, sets the
 * view matrix, then builds the quads twice, facing the camera and along the motion. The view
 * matrix is state that SpriteUtil keeps between calls, so it is set before either builder runs and
 * both read the same one.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "foundation/math/matrix.h"
#include "railixfx/particle_quads.h"
#include "render/sprite_util.h"
#include "tests/support/math_expect.h"

// The quads of a frame, bit for bit as they were first built: each
// particle's tracks read by KeyFrame::GetValue and its quad written by the
// sprite functions one at a time.
namespace
{

using Flarion::VertexPCT2;

// Writes four vertices per particle and never resizes the vector, so the caller must pass at least
// 4 × count vertices.
void BuildAsWritten(std::vector<VertexPCT2>& vertices, const ParticleList& particles,
                    bool alongMotion, const KeyFrame<float>& sizeControl,
                    const KeyFrame<Colour>& colour)
{
    constexpr unsigned stride = sizeof(VertexPCT2);
    VertexPCT2* v = vertices.data();
    for (const Particle& q : particles)
    {
        // Both outputs are given a value first, so a track that writes nothing leaves factor 0,
        // hence minSize, and a colour with all bits set.
        float c = 0.0f;
        sizeControl.GetValue(q.lifeFraction, c);
        Colour argb(0xFFFFFFFFu);
        colour.GetValue(q.lifeFraction, argb);
        // The factor may lie outside 0 to 1: sizes 0 and 2 with factor -0.5 give s = -1. The quad
        // is 2 × s wide, so s is half its side.
        const float s = q.minSize + (q.maxSize - q.minSize) * c;
        // A particle at rest has no direction, so speed 0 takes the turned sprite and the division
        // by speed is never by zero.
        const float speed = alongMotion ? Length(q.velocity) : 0.0f;
        if (speed > 0.0f)
            SpriteUtil::DirSprite(&v->position, stride, q.position, q.velocity / speed, 2.0f * s,
                                  2.0f * s);
        else
            SpriteUtil::Sprite(&v->position, stride, q.position, 2.0f * s, 2.0f * s, q.angle);
        const float t0 = q.flipV ? 1.0f : 0.0f;
        const float t1 = q.flipV ? 0.0f : 1.0f;
        SpriteUtil::QuadUV(&v->uv[0], stride, 0.0f, t0, 1.0f, t1);
        SpriteUtil::QuadUV(&v->uv[1], stride, 0.0f, t0, 1.0f, t1);
        SpriteUtil::QuadColour(&v->colour, stride, static_cast<int>(argb.GetValue()));
        v += 4;
    }
}

// A step instead of a blend; at exactly t = 0.5 it already gives b.
void Nearer(float& out, const float& a, const float& b, float t)
{
    out = t < 0.5f ? a : b;
}

TEST(ParticleQuadsTest, BuildsTheBitsOfTheQuadsAsFirstBuilt)
{
    TestSupport::RandomValues random(18);
    std::mt19937& pick = random.engine;
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        // Tracks with keys at 0 and 1 or anywhere, linear or not; none at
        // all now and then.
        KeyFrame<float> sizeControl;
        KeyFrame<Colour> colour;
        sizeControl.SetInterpolator(round % 5 == 4 ? &Nearer : StandardInterpolator<float>());
        colour.SetInterpolator(StandardInterpolator<Colour>());
        // Every fourth round has no keys; the others have two to four, so round 5 has 2 + 5 % 3 =
        // 4.
        const int keys = round % 4 == 3 ? 0 : 2 + round % 3;
        for (int k = 0; k < keys; ++k)
        {
            // Inner keys of even rounds come at random times, so keys may be added out of time
            // order.
            const float time = round % 2 == 0 ? (k == 0          ? 0.0f
                                                 : k == keys - 1 ? 1.0f
                                                                 : random.Uniform(0, 1))
                                              : random.Uniform(-0.1f, 1.1f);
            sizeControl.AddKey(time, random.Uniform(-0.5f, 2));
            colour.AddKey(time, Colour(static_cast<uint32_t>(pick()) | (k % 2 ? 0xFF00u : 0u)));
        }

        // Particles of one age or of many, still or moving, turned or not,
        // mirrored or not; a few at the ends of their lives.
        ParticleList particles;
        const int count = 50 + round * 7;
        const float sharedTime = random.Uniform(0, 1);
        for (int i = 0; i < count; ++i)
        {
            Particle& p = particles.Append();
            p.position = random.InCube(40);
            p.velocity = i % 4 == 0 ? Vector3{} : random.InCube(5);
            p.lifeFraction = round % 3 == 0 ? sharedTime : random.Uniform(0, 1);
            // This overrides the shared time too: particle 0 gets 1, particle 29 gets 0.
            if (i % 29 == 0)
                p.lifeFraction = i % 2 ? 0.0f : 1.0f;
            p.minSize = random.Uniform(0, 1);
            p.maxSize = random.Uniform(0, 2);
            p.angle = i % 3 == 0 ? 0.0f : random.Uniform(-20, 20);
            p.flipV = pick() % 2 == 0;
        }

        SpriteUtil::SetViewMatrix(Matrix4Inverse(
            Matrix4LookAt(random.InCube(30) + Vector3{0, 0, 40}, random.InCube(2), {0, 0, 1})));
        for (bool alongMotion : {false, true})
        {
            ParticleQuads quads;
            quads.Reserve(particles.GetCount());
            quads.Build(particles, alongMotion, sizeControl, colour);
            std::vector<VertexPCT2> expected(quads.GetVertices().size());
            BuildAsWritten(expected, particles, alongMotion, sizeControl, colour);
            // A byte comparison, so even 0.0 against -0.0 fails. Only the 4 × count vertices in
            // use are compared.
            ASSERT_EQ(std::memcmp(quads.GetVertices().data(), expected.data(),
                                  sizeof(VertexPCT2) * 4 * static_cast<size_t>(count)),
                      0)
                << (alongMotion ? "along the motion" : "facing the camera");
        }
    }
}

} // namespace
