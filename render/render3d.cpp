#include "render/render3d.h"

namespace Flarion
{

Render3D::Render3D(D3D* d3d) : d3d_(d3d)
{
}

bool Render3D::PlotMesh(const Matrix4& world, const Mesh* mesh)
{
    if (!mesh)
        return false;
    meshes_.PushBack(MeshDraw{world, mesh});
    return true;
}

void Render3D::Reset()
{
    meshes_.Clear();
}

} // namespace Flarion
