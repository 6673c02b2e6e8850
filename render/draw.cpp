/*
 * Turns two world points into screen-space lines on the published scene's draw queue. Both entry
 * points settle the end point, whether a head is wanted and which material applies, then hand over
 * to one helper. That helper projects the ends, builds the vertices and queues them as a line
 * list. Arrow heads are worked out after projection, so their size is in pixels whatever the
 * distance.
 */
#include "render/draw.h"

#include <cmath>

#include "render/camera.h"
#include "render/no_tex_material.h"
#include "render/projection.h"
#include "render/render3d.h"
#include "render/scene_services.h"
#include "render/vertex_layouts.h"

namespace Flarion
{

namespace
{

const NoTexMaterial s_lineMaterial("No Texture Material", 1);

constexpr float kHeadLength = 10.0f;
// Closer than this in every coordinate, two world points make no direction.
constexpr float kSameWorldPoint = 0.0001f;
// Ends closer than this on the screen give the head no direction either.
constexpr float kSamePixel = 1.0f / 1024;

bool Differ(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return std::fabs(d.x) >= kSameWorldPoint || std::fabs(d.y) >= kSameWorldPoint ||
           std::fabs(d.z) >= kSameWorldPoint;
}

void DrawSegment(const Vector3& a, const Vector3& b, bool head, const Colour& colour,
                 const Material* material)
{
    SceneServices* scene = SceneServices::Published();
    Render3D* render = scene ? scene->GetRender() : nullptr;
    if (!render)
        return;
    Vector3 s0;
    Vector3 s1;
    float w0 = 0;
    float w1 = 0;
    // One end that fails to project drops the whole segment; nothing is clipped.
    if (!WorldToScreen(scene->GetCamera(), scene->GetView(), a, s0, w0) ||
        !WorldToScreen(scene->GetCamera(), scene->GetView(), b, s1, w1))
        return;

    VertexScreen v[4];
    v[0] = VertexScreen{s0.x, s0.y, s0.z, w0, colour, 0, 0};
    v[1] = VertexScreen{s1.x, s1.y, s1.z, w1, colour, 0, 1};
    const Vector3 back = s0 - s1;
    // World points that differ can still project to one pixel when seen end-on, and normalising
    // that near-zero vector would give no usable direction. Depth is left out of the test.
    if (head && std::hypot(back.x, back.y) >= kSamePixel)
    {
        // At equal depth, a shaft from (100, 50) to (200, 50) gives d = (-10, 0) and p = (0, 10),
        // so the strokes run from the tip to (190, 60) and (190, 40).
        const Vector3 d = Normalise(back) * kHeadLength;
        const Vector3 p = Normalise(Cross(d, Vector3::UnitZ)) * kHeadLength;
        const Vector3 left = s1 + d + p;
        const Vector3 right = s1 + d - p;
        v[2] = VertexScreen{left.x, left.y, left.z, w1, colour, 0, 0};
        v[3] = VertexScreen{right.x, right.y, right.z, w1, colour, 0, 0};
        static constexpr unsigned short kIndices[] = {0, 1, 1, 2, 1, 3};
        render->PlotScreenPrimitives(v, sizeof(VertexScreen), 4, kIndices, 6,
                                     Gfx::PrimitiveType::LineList, 3,
                                     static_cast<int>(VertexScreen::GetFlags()), material);
        return;
    }
    static constexpr unsigned short kIndices[] = {0, 1};
    render->PlotScreenPrimitives(v, sizeof(VertexScreen), 2, kIndices, 2,
                                 Gfx::PrimitiveType::LineList, 1,
                                 static_cast<int>(VertexScreen::GetFlags()), material);
}

} // namespace

const NoTexMaterial& GetScreenLineMaterial()
{
    return s_lineMaterial;
}

void DRAW_ScreenLine(const Vector3& a, const Vector3& b, bool arrow, const Colour& colour,
                     Material* material)
{
    DrawSegment(a, b, arrow && Differ(a, b), colour, material ? material : &s_lineMaterial);
}

void DRAW_ScreenRay(const Vector3& start, const Vector3& direction, float length, bool arrow,
                    const Colour& colour, Material* material)
{
    SceneServices* scene = SceneServices::Published();
    if (!scene)
        return;
    Vector3 eye;
    scene->GetCamera().GetTranslate(eye);
    // The direction is not normalised, so its own length scales the ray too. With a unit
    // direction, a start 50 from the eye and length 0.1 give a ray 5 long.
    const Vector3 end = start + direction * (Length(start - eye) * length);
    DrawSegment(start, end, arrow && direction != Vector3::Zero, colour,
                material ? material : &s_lineMaterial);
}

} // namespace Flarion
