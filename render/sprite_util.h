#pragma once

#include "foundation/math/matrix.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

// Writing camera-facing quads (sprites) into a caller's vertex array. `p` is
// the address of one field (position, texture coordinates or colour) in
// the first of four consecutive vertices and `stride` the vertex size in
// bytes, so vertex i's field is at p + i x stride; each function writes only
// that field, so particles of any vertex layout are filled in place.
//
// Corner order of a quad: 0 bottom left, 1 top left, 2 bottom right, 3 top
// right, as the camera sees it.
//
// The camera is module state set by SetViewMatrix: one camera at a time.
namespace SpriteUtil
{

// The view matrix (world to camera); the camera's position and axes are
// read from its rigid inverse.
FLARX_API void SetViewMatrix(const Matrix4& view);
// Camera at the origin with the unit axes (the matrices keep their values).
FLARX_API void SetToViewSpace();

// The current state.
FLARX_API const Matrix4& GetViewMatrix();
FLARX_API const Matrix4& GetCameraMatrix();
FLARX_API const Vector3& GetCameraPosition();
FLARX_API const Vector3& GetCameraRight();
FLARX_API const Vector3& GetCameraUp();
FLARX_API const Vector3& GetCameraBack();

// A quad in the camera plane around `centre`, turned by `angle` radians.
FLARX_API void Sprite(void* p, unsigned stride, const Vector3& centre, float width, float height,
                      float angle);
// A quad stretched along `direction` (half length b x |direction|, half
// width a), turned to point up the screen.
FLARX_API void DirSprite(void* p, unsigned stride, const Vector3& position,
                         const Vector3& direction, float a, float b);
// (s0, t0) at the top left, (s1, t1) at the bottom right.
FLARX_API void QuadUV(void* p, unsigned stride, float s0, float t0, float s1, float t1);
// The same 32-bit colour (0xAARRGGBB) into four vertices.
FLARX_API void QuadColour(void* p, unsigned stride, int colour);
// A ribbon of `width` from a to b, facing the camera.
FLARX_API void LineSprite(void* p, unsigned stride, const Vector3& a, const Vector3& b,
                          float width);
// The first two corners of that ribbon (the b end), to continue a strip.
FLARX_API void LineSprite2(void* p, unsigned stride, const Vector3& a, const Vector3& b,
                           float width);
// A diamond along `direction`: tip a x direction ahead, half width a, tail
// b x direction behind.
FLARX_API void KiteSprite(void* p, unsigned stride, const Vector3& position,
                          const Vector3& direction, float a, float b);
FLARX_API void KiteUV(void* p, unsigned stride, float a, float b, float c, float d);
// A width x height pixel rectangle around a screen position (x, y pixels,
// z depth); false, writing nothing, when z <= 0.
FLARX_API bool ScreenSprite(void* p, unsigned stride, const Vector3& screen, int width, int height);
// A line of `width` pixels between two screen positions; false, writing
// nothing, when either is behind the camera or they coincide on the screen.
FLARX_API bool ScreenLine(void* p, unsigned stride, const Vector3& a, const Vector3& b, int width);
// Turns the four positions about `centre` and the camera's back axis.
FLARX_API void RotateQuad(void* p, unsigned stride, const Vector3& centre, float angle);
// Moves a position by up to `horizontal` along the camera's right axis and
// `vertical` along its up axis, at random.
FLARX_API void AddNoise(Vector3& position, float horizontal, float vertical);
// Seeds the generator AddNoise draws from (15-bit values, the same sequence
// on every machine; seed 1 at start).
FLARX_API void Randomise(unsigned seed);

} // namespace SpriteUtil
