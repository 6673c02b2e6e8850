/*
 * Fills a caller's vertices with quads that face one shared camera. SetViewMatrix must run before
 * the world-space functions, which read the position and axes it stores; SetToViewSpace replaces
 * those with a camera at the origin. Sprite and DirSprite hand the axes to a temporary Batch,
 * while ribbons and kites derive a side vector from the eye position. The screen functions need no
 * camera, and AddNoise also advances the generator that Randomise seeds.
 */
#include "render/sprite_util.h"

#include <cstdint>
#include <cstring>

#include "foundation/math/rotation.h"
#include "render/sprite_util_batch.h"

namespace SpriteUtil
{

namespace
{

struct Camera
{
    Matrix4 view;
    Matrix4 world;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 back;
};

// The getters return references into this object, so one that a caller holds shows new values
// after the next SetViewMatrix or SetToViewSpace.
Camera camera;

// The 15-bit generator of AddNoise: the classic linear congruential one, so
// the jitter has the same range and sequence everywhere.
uint32_t noiseState = 1;

int NextNoise()
{
    // Unsigned arithmetic wraps, which the sequence relies on. State 1 becomes 2745024, whose bits
    // 16 to 30 give 41.
    noiseState = noiseState * 214013u + 2531011u;
    return static_cast<int>((noiseState >> 16) & 0x7FFFu);
}

// 1 / 32767, rounded to float.
constexpr float kNoiseScale = 3.0518509e-5f;

Vector3 Get(void* p, unsigned stride, int i)
{
    Vector3 v;
    std::memcpy(&v, Batch::At(p, stride, i), sizeof(v));
    return v;
}

} // namespace

void SetViewMatrix(const Matrix4& view)
{
    camera.view = view;
    // The rigid inverse holds only for rotation plus translation; a scaled view would give wrong
    // axes. Without rotation, a translation of (0, 0, -5) puts the eye at (0, 0, 5).
    camera.world = Matrix4RigidInverse(view);
    camera.position = camera.world.GetRow(3);
    camera.right = camera.world.GetRow(0);
    camera.up = camera.world.GetRow(1);
    camera.back = camera.world.GetRow(2);
}

void SetToViewSpace()
{
    camera.position = Vector3{};
    camera.right = Vector3::UnitX;
    camera.up = Vector3::UnitY;
    camera.back = Vector3::UnitZ;
}

const Matrix4& GetViewMatrix()
{
    return camera.view;
}

const Matrix4& GetCameraMatrix()
{
    return camera.world;
}

const Vector3& GetCameraPosition()
{
    return camera.position;
}

const Vector3& GetCameraRight()
{
    return camera.right;
}

const Vector3& GetCameraUp()
{
    return camera.up;
}

const Vector3& GetCameraBack()
{
    return camera.back;
}

void Sprite(void* p, unsigned stride, const Vector3& centre, float width, float height, float angle)
{
    Batch(camera.right, camera.up).Sprite(p, stride, centre, width, height, angle);
}

void DirSprite(void* p, unsigned stride, const Vector3& position, const Vector3& direction, float a,
               float b)
{
    Batch(camera.right, camera.up).DirSprite(p, stride, position, direction, a, b);
}

void QuadUV(void* p, unsigned stride, float s0, float t0, float s1, float t1)
{
    Batch::QuadUV(p, stride, s0, t0, s1, t1);
}

void QuadColour(void* p, unsigned stride, int colour)
{
    Batch::QuadColour(p, stride, colour);
}

namespace
{

// Half the ribbon's width across it, square to the line and to the view
// of its middle.
Vector3 RibbonSide(const Vector3& a, const Vector3& b, float width)
{
    // The cross product is zero when a equals b or the line points at the eye; SafeNormalise then
    // returns zero, and the ribbon collapses to no width instead of filling with NaN.
    const Vector3 mid = (a + b) * 0.5f;
    return Batch::SafeNormalise(Cross(b - a, mid - camera.position)) * (width * 0.5f);
}

} // namespace

void LineSprite(void* p, unsigned stride, const Vector3& a, const Vector3& b, float width)
{
    const Vector3 s = RibbonSide(a, b, width);
    Batch::Put(p, stride, 0, b + s);
    Batch::Put(p, stride, 1, b - s);
    Batch::Put(p, stride, 2, a + s);
    Batch::Put(p, stride, 3, a - s);
}

void LineSprite2(void* p, unsigned stride, const Vector3& a, const Vector3& b, float width)
{
    const Vector3 s = RibbonSide(a, b, width);
    Batch::Put(p, stride, 0, b + s);
    Batch::Put(p, stride, 1, b - s);
}

void KiteSprite(void* p, unsigned stride, const Vector3& position, const Vector3& direction,
                float a, float b)
{
    // Only the side is made unit length; tip and tail scale with direction. For a = 1, b = 3 and a
    // direction of length 2, the tip lies 2 ahead, the tail 6 behind and the sides 1 out.
    const Vector3 s = Batch::SafeNormalise(Cross(direction, position - camera.position)) * a;
    Batch::Put(p, stride, 0, position + a * direction);
    Batch::Put(p, stride, 1, position - s);
    Batch::Put(p, stride, 2, position + s);
    Batch::Put(p, stride, 3, position - b * direction);
}

void KiteUV(void* p, unsigned stride, float a, float b, float c, float d)
{
    Batch::PutUV(p, stride, 0, c, d);
    Batch::PutUV(p, stride, 1, a, d);
    Batch::PutUV(p, stride, 2, c, b);
    Batch::PutUV(p, stride, 3, a, b);
}

bool ScreenSprite(void* p, unsigned stride, const Vector3& screen, int width, int height)
{
    if (screen.z <= 0)
        return false;
    const auto hw = static_cast<float>(width / 2);
    const auto hh = static_cast<float>(height / 2);
    Batch::Put(p, stride, 0, {screen.x - hw, screen.y - hh, screen.z});
    Batch::Put(p, stride, 1, {screen.x + hw, screen.y - hh, screen.z});
    Batch::Put(p, stride, 2, {screen.x - hw, screen.y + hh, screen.z});
    Batch::Put(p, stride, 3, {screen.x + hw, screen.y + hh, screen.z});
    return true;
}

bool ScreenLine(void* p, unsigned stride, const Vector3& a, const Vector3& b, int width)
{
    // The coincidence test also keeps a zero vector from reaching Normalise.
    if (a.z <= 0 || b.z <= 0 || (a.x == b.x && a.y == b.y))
        return false;
    // The line turned a quarter: from (0, 0) to (10, 0) at width 4, s is (0, -2, 0).
    const Vector3 s =
        Normalise(Vector3{b.y - a.y, -(b.x - a.x), 0}) * (static_cast<float>(width) * 0.5f);
    Batch::Put(p, stride, 0, {b.x + s.x, b.y + s.y, b.z});
    Batch::Put(p, stride, 1, {b.x - s.x, b.y - s.y, b.z});
    Batch::Put(p, stride, 2, {a.x + s.x, a.y + s.y, a.z});
    Batch::Put(p, stride, 3, {a.x - s.x, a.y - s.y, a.z});
    return true;
}

void RotateQuad(void* p, unsigned stride, const Vector3& centre, float angle)
{
    if (angle == 0)
        return;
    // The loop reads positions back from the array, so the quad must be written before this call.
    const Matrix4 m = QuaternionToMatrix4(QuaternionFromAxisAngle(camera.back, angle, true));
    for (int i = 0; i < 4; ++i)
        Batch::Put(p, stride, i, centre + TransformDirection(Get(p, stride, i) - centre, m));
}

void AddNoise(Vector3& position, float horizontal, float vertical)
{
    if (horizontal != 0)
    {
        // r runs from 0 to 1, so the shift runs from -horizontal to +horizontal. A zero amplitude
        // draws no number, which changes what later calls get.
        const float r = static_cast<float>(NextNoise()) * kNoiseScale;
        position += (-horizontal + r * 2 * horizontal) * camera.right;
    }
    if (vertical != 0)
    {
        const float r = static_cast<float>(NextNoise()) * kNoiseScale;
        position += (-vertical + r * 2 * vertical) * camera.up;
    }
}

void Randomise(unsigned seed)
{
    noiseState = seed;
}

} // namespace SpriteUtil
