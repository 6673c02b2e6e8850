#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/matrix.h"
#include "platform/export.h"

namespace Flarion
{

class D3D;
class Mesh;

// The frame's draw queue: nothing is drawn at the moment it is asked for.
// Every plot records what to draw and where, in submission order, and the
// queue is emptied once per frame. Once the queue has reached the size of a
// frame, queuing allocates nothing.
class FLARX_API Render3D
{
public:
    // One queued mesh, at its world matrix.
    struct MeshDraw
    {
        Matrix4 world;
        const Mesh* mesh = nullptr;
    };
    using MeshQueue = ChunkList<MeshDraw, 10>;

    // `d3d` is the device the queue will draw with; it is not owned.
    explicit Render3D(D3D* d3d);

    D3D* GetD3D() const { return d3d_; }

    // Queues the mesh at the world matrix; false, queuing nothing, without a
    // mesh.
    bool PlotMesh(const Matrix4& world, const Mesh* mesh);
    const MeshQueue& GetMeshQueue() const { return meshes_; }

    // Empties the queue without drawing.
    void Reset();

private:
    D3D* d3d_;
    MeshQueue meshes_;
};

} // namespace Flarion
