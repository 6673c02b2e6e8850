/*
 * Gathers vertex and index data chunk by chunk, then packs it into exactly sized arrays for a
 * mesh. Vertices are first copied into the current chunk's arena as runs, while the chunk's box
 * and the whole mesh's box grow with each position. EndMesh joins the runs, turns the boxes into
 * bounding spheres and resets the builder, so the finished mesh shares no memory with it.
 */
#include "render/mesh_builder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "render/mesh.h"

namespace Flarion
{

namespace
{

constexpr unsigned kChunkBlockSize = 1024;
constexpr float kLargest = std::numeric_limits<float>::max();

// Copied bytewise because a raw vertex pointer need not be aligned for, or point to, a Vector3.
Vector3 PositionOf(const uint8_t* vertex)
{
    Vector3 p;
    std::memcpy(&p, vertex, sizeof(p));
    return p;
}

// The sphere passes through the box's corners, so it encloses the points but is not always the
// tightest fit. A box from (0, 0, 0) to (2, 4, 4) has a diagonal of 6, giving centre (1, 2, 2) and
// radius 3.
void SphereOf(const Vector3& min, const Vector3& max, Vector3& centre, float& radius)
{
    centre = Vector3{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    const Vector3 d{max.x - min.x, max.y - min.y, max.z - min.z};
    radius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 2;
}

} // namespace

void MeshBuilder::Box::Clear()
{
    // An inside-out box: the first finite point added replaces both bounds.
    min = Vector3{kLargest, kLargest, kLargest};
    max = Vector3{-kLargest, -kLargest, -kLargest};
}

void MeshBuilder::Box::Add(const Vector3& p)
{
    // fmin and fmax return the other operand when one is NaN, so a NaN coordinate leaves the
    // bounds as they were.
    min = Vector3{std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
    max = Vector3{std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
}

MeshBuilder::MeshBuilder()
{
    box_.Clear();
}

MeshBuilder::~MeshBuilder()
{
    Reset();
}

void MeshBuilder::Reset()
{
    for (Chunk* chunk : chunks_)
        delete chunk;
    chunks_.clear();
    current_ = nullptr;
    building_ = false;
    box_.Clear();
}

bool MeshBuilder::BeginMesh()
{
    Reset();
    building_ = true;
    return true;
}

bool MeshBuilder::AddPrimChunk(Material* material, int vertexFormat, int vertexSize,
                               Gfx::PrimitiveType primitiveType)
{
    // Every vertex starts with its three position floats.
    if (!building_ || vertexSize < static_cast<int>(sizeof(Vector3)))
        return false;
    auto* chunk = new Chunk;
    // Done before the chunk is listed, so a failure leaves the chunk list and the current chunk
    // untouched.
    if (!chunk->vertices.Init(kChunkBlockSize))
    {
        delete chunk;
        return false;
    }
    chunk->material = material;
    chunk->vertexFormat = static_cast<uint32_t>(vertexFormat);
    chunk->vertexSize = static_cast<uint32_t>(vertexSize);
    chunk->primitiveType = primitiveType;
    chunk->box.Clear();
    chunks_.push_back(chunk);
    current_ = chunk;
    return true;
}

bool MeshBuilder::AddTriChunk(Material* material, int vertexFormat, int vertexSize)
{
    return AddPrimChunk(material, vertexFormat, vertexSize, Gfx::PrimitiveType::TriangleList);
}

bool MeshBuilder::AppendVertices(Chunk& chunk, const void* vertices, uint32_t count)
{
    if (count == 0)
        return true;
    const size_t bytes = size_t{count} * chunk.vertexSize;
    // The arena takes an unsigned byte count and the running total is 32-bit; both are checked
    // before anything is stored.
    if (bytes > std::numeric_limits<unsigned>::max() ||
        chunk.vertexCount > std::numeric_limits<uint32_t>::max() - count)
        return false;
    auto* copy = static_cast<uint8_t*>(chunk.vertices.Allocate(static_cast<unsigned>(bytes), 4));
    if (!copy)
        return false;
    std::memcpy(copy, vertices, bytes);
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3 p = PositionOf(copy + size_t{i} * chunk.vertexSize);
        chunk.box.Add(p);
        box_.Add(p);
    }
    // One allocation makes one contiguous run, which lets EndMesh copy it in a single step.
    chunk.runs.push_back(Chunk::Run{copy, count});
    chunk.vertexCount += count;
    return true;
}

bool MeshBuilder::AddVertices(const void* vertices, const unsigned short* indices, int vertexCount,
                              int indexCount, unsigned primitiveCount)
{
    Chunk* chunk = current_;
    if (!chunk || vertexCount < 0 || indexCount < 0 || (vertexCount > 0 && !vertices) ||
        (indexCount > 0 && !indices))
        return false;
    // Vertices go first: if they cannot be stored, the indices and primitive count stay unchanged.
    if (!AppendVertices(*chunk, vertices, static_cast<uint32_t>(vertexCount)))
        return false;
    // After a first call with 4 vertices, the next call's first vertex is index 4, and the caller
    // must already have added that offset.
    chunk->indices.insert(chunk->indices.end(), indices, indices + indexCount);
    chunk->primitiveCount += primitiveCount;
    return true;
}

bool MeshBuilder::AddTriangle(const void* a, const void* b, const void* c)
{
    Chunk* chunk = current_;
    if (!chunk || chunk->primitiveType != Gfx::PrimitiveType::TriangleList || !a || !b || !c)
        return false;
    // Taken before the appends raise the count. The highest allowed n is 65533, which uses indices
    // 65533 to 65535; one more would wrap the last index to 0.
    const uint32_t n = chunk->vertexCount;
    if (n > 0xFFFFu - 2)
        return false;
    for (const void* v : {a, b, c})
        if (!AppendVertices(*chunk, v, 1))
            return false;
    for (uint32_t i = 0; i < 3; ++i)
        chunk->indices.push_back(static_cast<uint16_t>(n + i));
    chunk->primitiveCount += 1;
    return true;
}

Mesh* MeshBuilder::EndMesh()
{
    if (!building_)
    {
        Reset();
        return nullptr;
    }
    // Counted first because the output array is allocated once, and chunks cannot be copied into a
    // larger one later.
    int kept = 0;
    for (const Chunk* chunk : chunks_)
        if (chunk->vertexCount > 0)
            ++kept;
    if (kept == 0)
    {
        Reset();
        return nullptr;
    }

    auto* out = new MeshChunk[static_cast<size_t>(kept)];
    int k = 0;
    for (const Chunk* chunk : chunks_)
    {
        if (chunk->vertexCount == 0)
            continue;
        MeshChunk& m = out[k++];
        m.material = chunk->material;
        m.vertexFormat = chunk->vertexFormat;
        m.vertexSize = chunk->vertexSize;
        m.primitiveType = chunk->primitiveType;
        m.primitiveCount = chunk->primitiveCount;
        m.vertexCount = chunk->vertexCount;
        m.vertices = new uint8_t[size_t{chunk->vertexCount} * chunk->vertexSize];
        uint8_t* at = m.vertices;
        // Runs are joined in the order they were added, which keeps the stored indices pointing at
        // the right vertices.
        for (const Chunk::Run& run : chunk->runs)
        {
            const size_t bytes = size_t{run.count} * chunk->vertexSize;
            std::memcpy(at, run.data, bytes);
            at += bytes;
        }
        m.indexCount = static_cast<uint32_t>(chunk->indices.size());
        m.indices = new uint16_t[chunk->indices.size()];
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!chunk->indices.empty())
            std::memcpy(m.indices, chunk->indices.data(), chunk->indices.size() * sizeof(uint16_t));
        SphereOf(chunk->box.min, chunk->box.max, m.centre, m.radius);
    }
    // Chunks without vertices added nothing to the box.
    Vector3 centre;
    float radius = 0;
    SphereOf(box_.min, box_.max, centre, radius);
    // The mesh takes over the output array. Reset comes last, since it frees the runs and clears
    // the box read above.
    auto* mesh = new Mesh(out, kept, centre, radius);
    Reset();
    return mesh;
}

} // namespace Flarion
