#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/vector.h"
#include "platform/export.h"
#include "platform/gfx/formats.h"
#include "render/block_arena.h"

namespace Flarion
{

class Material;
class Mesh;

// Collects chunks of vertices and indices, each with its material, and
// makes an immutable Mesh of them:
//   BeginMesh; AddTriChunk or AddPrimChunk; AddVertices / AddTriangle ...;
//   (more chunks); EndMesh.
// Operations called out of order return false (EndMesh null) and change
// nothing. The first three floats of every vertex are its position, which
// every vertex layout holds first; the bounding spheres come from them.
class FLARX_API MeshBuilder
{
public:
    MeshBuilder();
    // Discards a mesh under construction.
    ~MeshBuilder();
    MeshBuilder(const MeshBuilder&) = delete;
    MeshBuilder& operator=(const MeshBuilder&) = delete;

    // Discards a mesh under construction and starts a new one; true.
    bool BeginMesh();
    // Starts a chunk, which becomes the current one; false unless building.
    bool AddPrimChunk(Material* material, int vertexFormat, int vertexSize,
                      Gfx::PrimitiveType primitiveType);
    // AddPrimChunk for a triangle list.
    bool AddTriChunk(Material* material, int vertexFormat, int vertexSize);
    // Copies the vertices (vertexCount x the chunk's vertex size bytes),
    // appends the indices as they are and adds the primitive count. Indices
    // are relative to the chunk's first vertex: a caller adding to one chunk
    // in several calls offsets them itself. False without a current chunk.
    bool AddVertices(const void* vertices, const unsigned short* indices, int vertexCount,
                     int indexCount, unsigned primitiveCount);
    // Appends three vertices and one triangle; false without a current
    // chunk or when it is not a triangle list.
    bool AddTriangle(const void* a, const void* b, const void* c);
    // The mesh of every chunk that received vertices, in the order the
    // chunks were begun; null when not building or nothing was added. The
    // builder is idle afterwards.
    Mesh* EndMesh();

    bool IsBuilding() const { return building_; }

protected:
    // Discards all chunks, clears the building flag, empties the box.
    void Reset();

private:
    struct Box
    {
        Vector3 min;
        Vector3 max;
        void Clear();
        void Add(const Vector3& p);
    };
    struct Chunk
    {
        Material* material = nullptr;
        uint32_t vertexFormat = 0;
        uint32_t vertexSize = 0;
        Gfx::PrimitiveType primitiveType = Gfx::PrimitiveType::TriangleList;
        uint32_t primitiveCount = 0;
        Box box;
        // Vertices in arena blocks, each run of whole vertices.
        BlockArena vertices;
        struct Run
        {
            const uint8_t* data;
            uint32_t count;
        };
        std::vector<Run> runs;
        uint32_t vertexCount = 0;
        std::vector<uint16_t> indices;
    };

    bool AppendVertices(Chunk& chunk, const void* vertices, uint32_t count);

    bool building_ = false;
    Box box_;
    Chunk* current_ = nullptr;
    std::vector<Chunk*> chunks_;
};

} // namespace Flarion
