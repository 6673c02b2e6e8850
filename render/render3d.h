#pragma once

#include <cstdint>
#include <memory>

#include "foundation/containers/chunk_list.h"
#include "foundation/math/colour.h"
#include "foundation/math/matrix.h"
#include "foundation/math/vector.h"
#include "platform/export.h"
#include "platform/gfx/formats.h"
#include "render/block_arena.h"
#include "render/no_tex_material.h"
#include "render/vertex_layouts.h"

class DynamicIB;
class DynamicVB;

namespace Flarion
{

class D3D;
class Material;
class Mesh;
class TextureMaterial;

// The frame's draw queue. Nothing is drawn at the moment it is asked for:
// every plot copies its vertices and indices into the device's dynamic
// buffers (callers may reuse their arrays at once) and records what to draw
// with which transform and material. Update draws the world queue, then the
// screen queue, each in submission order, and empties both. Records come
// from an arena rewound every frame, so a steady frame allocates nothing.
//
// Draws are queued between View::Update and Update, on a device that exists;
// without one every plot fails and Update only empties the queues.
class FLARX_API Render3D
{
public:
    // One queued draw.
    struct Geometry
    {
        Matrix4 world;
        DynamicIB* indexBuffer = nullptr;
        DynamicVB* vertexBuffer = nullptr;
        uint32_t indexCount = 0;
        uint32_t vertexSize = 0;
        uint32_t startIndex = 0;
        // Passed as the base vertex, so indices stay relative to the
        // geometry's own first vertex.
        uint32_t startVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t vertexFormat = 0;
        Gfx::PrimitiveType primitiveType = Gfx::PrimitiveType::TriangleList;
        uint32_t primitiveCount = 0;
        // Never null.
        const Material* material = nullptr;
    };
    using GeometryList = ChunkList<Geometry*, 10>;

    // The most characters one line of text holds, less one.
    static constexpr int kMaxTextLength = 127;
    static constexpr unsigned kArenaBlockSize = 6912;
    // Where PlotTextLine starts each frame, and how far it moves per line.
    static constexpr int kTextLineStart = 10;
    static constexpr int kTextLineStep = 10;

    // The material of draws that name none: per-vertex colour, depth
    // written but not tested, nothing culled, blended or alpha tested. Its
    // states are set by the constructor.
    static NoTexMaterial defaultMaterial;
    static const Matrix4 identity;

    // `d3d` is the device owner the queue draws with; not owned.
    explicit Render3D(D3D* d3d);
    // Empties the queues, then frees the text materials and the arena.
    ~Render3D();
    // The queue holds pointers into its own arena and its text materials.
    Render3D(const Render3D&) = delete;
    Render3D& operator=(const Render3D&) = delete;

    // Builds the font texture and the two text materials; once the device
    // exists. Repeating it changes nothing.
    void Init();

    D3D* GetD3D() const { return d3d_; }
    bool IsWireframe() const { return wireframe_; }
    // Takes effect at the next SetGlobalStates.
    void SetWireframe(bool wireframe) { wireframe_ = wireframe; }
    const Material* GetDefaultMaterial() const { return &defaultMaterial; }

    // Queues an indexed draw in world space; a null material draws with the
    // default one. False, queuing nothing, when a dynamic buffer cannot be
    // locked or there is nothing to draw (no vertices, indices or
    // primitives).
    bool PlotPrimitives(const Matrix4& world, const void* vertices, int vertexSize, int vertexCount,
                        const unsigned short* indices, int indexCount,
                        Gfx::PrimitiveType primitiveType, int primitiveCount, int vertexFormat,
                        const Material* material);
    // The same at the identity.
    bool PlotPrimitives(const void* vertices, int vertexSize, int vertexCount,
                        const unsigned short* indices, int indexCount,
                        Gfx::PrimitiveType primitiveType, int primitiveCount, int vertexFormat,
                        const Material* material);
    // Queues pre-transformed (screen-space) vertices into the screen queue,
    // which draws after, and over, everything of the world queue.
    bool PlotScreenPrimitives(const void* vertices, int vertexSize, int vertexCount,
                              const unsigned short* indices, int indexCount,
                              Gfx::PrimitiveType primitiveType, int primitiveCount,
                              int vertexFormat, const Material* material);
    // Every chunk of the mesh at the world matrix, each with its material;
    // false at the first chunk that fails, the rest left unqueued.
    bool PlotMesh(const Matrix4& world, const Mesh* mesh);

    // A line of text with its top-left corner at pixel (x, y), 8 pixels per
    // character, over everything drawn before it. Lines of 128 characters
    // or more are refused. Control characters draw their (blank) cells;
    // codes from 128 up draw blank.
    bool PlotScreenText(int x, int y, const Colour& colour, const char* text);
    // The same with its top-left corner at the screen position of a world
    // point, hidden behind nearer geometry. False, drawing nothing, when the
    // point is not on the screen or no scene services are installed.
    bool PlotWorldText(const Vector3& position, const Colour& colour, const char* text);
    // Text at x = 10 on the frame's next line: lines stack 10 pixels apart
    // from y = 10. The line advances even when the text is refused.
    bool PlotTextLine(const Colour& colour, const char* text);

    // The frame-wide render states; the fill mode follows the wireframe flag.
    void SetGlobalStates();
    // Draws the world queue, then the screen queue, and empties both.
    void Update();
    // Empties both queues without drawing and rewinds the arena.
    void Reset();

    const GeometryList& GetWorldQueue() const { return worldQueue_; }
    const GeometryList& GetScreenQueue() const { return screenQueue_; }
    int GetTextLine() const { return textLine_; }
    const BlockArena& GetArena() const { return arena_; }
    // Null before Init.
    const TextureMaterial* GetScreenTextMaterial() const { return screenTextMaterial_.get(); }
    const TextureMaterial* GetWorldTextMaterial() const { return worldTextMaterial_.get(); }

protected:
    Geometry* AllocGeometry();

private:
    bool Queue(GeometryList& queue, const Matrix4& world, const void* vertices, int vertexSize,
               int vertexCount, const unsigned short* indices, int indexCount,
               Gfx::PrimitiveType primitiveType, int primitiveCount, int vertexFormat,
               const Material* material);
    void Draw(const GeometryList& queue, bool setWorld);
    bool PlotText(float x, float y, float depth, const Colour& colour, const char* text,
                  const TextureMaterial* material);

    D3D* d3d_;
    BlockArena arena_;
    GeometryList worldQueue_;
    GeometryList screenQueue_;
    std::unique_ptr<uint32_t[]> fontTexels_;
    std::unique_ptr<TextureMaterial> screenTextMaterial_;
    std::unique_ptr<TextureMaterial> worldTextMaterial_;
    VertexScreen textVertices_[(kMaxTextLength + 1) * 4];
    unsigned short textIndices_[(kMaxTextLength + 1) * 6];
    int textLine_ = kTextLineStart;
    bool wireframe_ = false;
};

} // namespace Flarion
