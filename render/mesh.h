#pragma once

#include <cstdint>

#include "foundation/math/vector.h"
#include "platform/export.h"
#include "platform/gfx/formats.h"

namespace Flarion
{

class Material;

// One draw of a mesh: vertices of one format with their 16-bit indices
// (relative to the chunk's first vertex) and the material they are drawn
// with. The chunk owns its two arrays.
class FLARX_API MeshChunk
{
public:
    MeshChunk() = default;
    // Frees the two arrays.
    ~MeshChunk();
    MeshChunk(const MeshChunk&) = delete;
    MeshChunk& operator=(const MeshChunk&) = delete;

    // Not owned.
    Material* material = nullptr;
    // vertexCount x vertexSize bytes, allocated with new[].
    uint8_t* vertices = nullptr;
    uint32_t vertexFormat = 0;
    uint32_t vertexSize = 0;
    uint32_t vertexCount = 0;
    // indexCount indices, allocated with new[].
    uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    uint32_t primitiveCount = 0;
    Vector3 centre;
    float radius = 0;
    Gfx::PrimitiveType primitiveType = Gfx::PrimitiveType::TriangleList;
};

// Immutable geometry that the draw queue plots at a world matrix, chunk by
// chunk. Made by MeshBuilder::EndMesh; whoever receives a mesh owns it.
class FLARX_API Mesh
{
public:
    // An empty mesh (no chunks).
    Mesh() = default;
    // Takes the chunk array (allocated with new[]).
    Mesh(MeshChunk* chunks, int chunkCount, const Vector3& centre, float radius);
    // Destroys the chunks.
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    int GetChunkCount() const { return chunkCount_; }
    const MeshChunk& GetChunk(int index) const { return chunks_[index]; }
    const MeshChunk* GetChunks() const { return chunks_; }
    // The bounding sphere of the whole mesh.
    const Vector3& GetCentre() const { return centre_; }
    float GetRadius() const { return radius_; }

private:
    MeshChunk* chunks_ = nullptr;
    int chunkCount_ = 0;
    Vector3 centre_;
    float radius_ = 0;
};

} // namespace Flarion
