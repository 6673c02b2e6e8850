/*
 * Builds a small line mesh and its material once, then on each draw queues the mesh at the orbit
 * pivot together with three text labels. The material is made before the mesh that is built with
 * it and deleted after it. Drawing changes nothing in the marker, so one instance can be drawn for
 * any camera and distance.
 */
#include "editor/camera_marker.h"

#include "foundation/math/matrix.h"
#include "render/camera.h"
#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/no_tex_material.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"

namespace
{

const Colour kWhite{0xFFFFFFFFu};

Flarion::NoTexMaterial* CreateMaterial()
{
    auto* material = new Flarion::NoTexMaterial("No Texture Material", 1);
    material->SetAlphaBlend(false);
    // Source One with destination Zero replaces the colour underneath, and the Always depth test
    // below shows the marker through whatever stands in front.
    material->SetSrcBlend(Gfx::Blend::One);
    material->SetDstBlend(Gfx::Blend::Zero);
    material->SetZFuncion(Gfx::Cmp::Always);
    return material;
}

// Three lines from the origin along X, Y and Z.
Flarion::Mesh* CreateMesh(Flarion::Material* material)
{
    // A line list takes its vertices in pairs, so the origin is repeated for each axis.
    const Flarion::VertexPCT vertices[6] = {
        {Vector3::Zero, kWhite, Vector2{}}, {Vector3::UnitX, kWhite, Vector2{}},
        {Vector3::Zero, kWhite, Vector2{}}, {Vector3::UnitY, kWhite, Vector2{}},
        {Vector3::Zero, kWhite, Vector2{}}, {Vector3::UnitZ, kWhite, Vector2{}},
    };
    const unsigned short indices[6] = {0, 1, 2, 3, 4, 5};
    Flarion::MeshBuilder builder;
    builder.BeginMesh();
    builder.AddPrimChunk(material, Flarion::VertexPCT::GetFlags(), sizeof(Flarion::VertexPCT),
                         Gfx::PrimitiveType::LineList);
    // Six vertices and six indices make three lines; the counts must follow the arrays above.
    builder.AddVertices(vertices, indices, 6, 6, 3);
    return builder.EndMesh();
}

} // namespace

// Members are initialised in the order of their declaration, so material_ must stay declared
// before mesh_.
CameraMarker::CameraMarker() : material_(CreateMaterial()), mesh_(CreateMesh(material_))
{
}

CameraMarker::~CameraMarker()
{
    delete mesh_;
    delete material_;
}

void CameraMarker::Draw(Flarion::Render3D& render, const Flarion::Camera& camera,
                        float orbitDistance) const
{
    Vector3 position;
    Vector3 forward;
    camera.GetTranslate(position);
    camera.GetForward(forward);
    const Vector3 pivot = position + forward * orbitDistance;
    // Only a translation is applied, so the axes keep to the world's directions however the camera
    // is turned.
    render.PlotMesh(Matrix4Translation(pivot), mesh_);
    const char* labels[3] = {"X", "Y", "Z"};
    const Vector3 units[3] = {Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ};
    // Each label sits at the far end of its unit line.
    for (int axis = 0; axis < 3; ++axis)
        render.PlotWorldText(pivot + units[axis], kWhite, labels[axis]);
}
