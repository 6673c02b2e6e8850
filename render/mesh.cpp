/*
 * Deleting a mesh's chunk array runs each chunk's destructor, which frees its vertices and
 * indices; materials are left alone.
 */
#include "render/mesh.h"

namespace Flarion
{

MeshChunk::~MeshChunk()
{
    delete[] vertices;
    delete[] indices;
}

Mesh::Mesh(MeshChunk* chunks, int chunkCount, const Vector3& centre, float radius)
    : chunks_(chunks), chunkCount_(chunks ? chunkCount : 0), centre_(centre), radius_(radius)
{
}

Mesh::~Mesh()
{
    delete[] chunks_;
}

} // namespace Flarion
