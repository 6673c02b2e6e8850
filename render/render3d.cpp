/*
 * Collects a frame's indexed draws and plays them back in one pass. The plot methods meet in
 * Queue, which copies the data into dynamic buffers and files a record, allocated from the arena,
 * in the world or the screen queue; text becomes textured quads and takes the same path through
 * the world queue. Update sets the frame-wide states, draws both queues and rewinds the arena, so
 * records do not outlive it. Init must come before text is plotted, and materials must live until
 * Update has drawn with them.
 */
#include "render/render3d.h"

#include <cstring>

#include "platform/gfx/device.h"
#include "render/buffer_manager.h"
#include "render/camera.h"
#include "render/d3d.h"
#include "render/font8x8.h"
#include "render/mesh.h"
#include "render/projection.h"
#include "render/scene_services.h"
#include "render/texture_material.h"

namespace Flarion
{

using Gfx::RenderState;

// One object serves every Render3D and each draw queued without a material, so a change to it
// shows in all of them.
NoTexMaterial Render3D::defaultMaterial("No Texture Material", 1);
const Matrix4 Render3D::identity = Matrix4::Identity;

namespace
{

// The exact depth matters little, as the screen text material always passes the depth test and
// writes no depth.
constexpr float kScreenTextDepth = 0.5f;
constexpr float kCellUV = 1.0f / Font8x8::kCellsPerRow;
constexpr uint32_t kInk = 0xFFFFFFFFu;

// The text materials differ only in blending and depth test: screen text
// replaces what is below it, world text blends and hides behind geometry.
std::unique_ptr<TextureMaterial> MakeTextMaterial(uint32_t* texels, Gfx::Blend src, Gfx::Blend dst,
                                                  Gfx::Cmp zFunc)
{
    auto m = std::make_unique<TextureMaterial>("Texture Material", 2);
    m->SetCullMode(Gfx::Cull::None);
    m->SetAlphaBlend(true);
    m->SetSrcBlend(src);
    m->SetDstBlend(dst);
    m->SetZFuncion(zFunc);
    m->SetZWrite(false);
    m->SetLighting(false);
    m->SetMagFilter(Gfx::TextureFilter::Point);
    m->SetMinFilter(Gfx::TextureFilter::Point);
    m->SetMipFilter(Gfx::TextureFilter::None);
    m->SetMemoryTexture(reinterpret_cast<unsigned char*>(texels), Font8x8::kTableSize,
                        Font8x8::kTableSize, 0, false);
    return m;
}

} // namespace

Render3D::Render3D(D3D* d3d) : d3d_(d3d)
{
    arena_.Init(kArenaBlockSize);
    // A NoTexMaterial starts out additive and alpha tested, so the opaque settings are made here,
    // again for each new Render3D. With the depth test always passing, later draws cover earlier
    // ones whatever their depth.
    defaultMaterial.SetZWrite(true);
    defaultMaterial.SetAlphaTest(false);
    defaultMaterial.SetAlphaBlend(false);
    defaultMaterial.SetCullMode(Gfx::Cull::None);
    defaultMaterial.SetZFuncion(Gfx::Cmp::Always);
    defaultMaterial.SetFogMode(Gfx::FogMode::None);
    defaultMaterial.SetPerVertexColour(true);
}

Render3D::~Render3D()
{
    // The queues point into the arena, so they are emptied while it still exists.
    Reset();
    // The materials release their textures before the texels they were
    // made from go.
    screenTextMaterial_.reset();
    worldTextMaterial_.reset();
    fontTexels_.reset();
    arena_.Free();
}

void Render3D::Init()
{
    if (fontTexels_)
        return;
    const uint8_t* table = Font8x8::GetTable();
    const int count = Font8x8::kTableSize * Font8x8::kTableSize;
    fontTexels_ = std::make_unique<uint32_t[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        fontTexels_[i] = table[i] ? kInk : 0u;
    screenTextMaterial_ =
        MakeTextMaterial(fontTexels_.get(), Gfx::Blend::One, Gfx::Blend::Zero, Gfx::Cmp::Always);
    // Source alpha 1 replaces the scene, 0 leaves it and 0.5 mixes evenly, so texels with zero
    // alpha stay invisible.
    worldTextMaterial_ = MakeTextMaterial(fontTexels_.get(), Gfx::Blend::SrcAlpha,
                                          Gfx::Blend::InvSrcAlpha, Gfx::Cmp::LessEqual);
}

Render3D::Geometry* Render3D::AllocGeometry()
{
    void* memory = arena_.Allocate(sizeof(Geometry), alignof(Geometry));
    // Built in arena memory and never destroyed one by one, since Reset just rewinds. A member
    // that owned something would therefore leak.
    return memory ? new (memory) Geometry : nullptr;
}

bool Render3D::Queue(GeometryList& queue, const Matrix4& world, const void* vertices,
                     int vertexSize, int vertexCount, const unsigned short* indices, int indexCount,
                     Gfx::PrimitiveType primitiveType, int primitiveCount, int vertexFormat,
                     const Material* material)
{
    if (!d3d_ || !d3d_->GetD3DDevice() || !vertices || !indices || vertexSize <= 0 ||
        vertexCount <= 0 || indexCount <= 0 || primitiveCount <= 0)
        return false;
    Geometry* g = AllocGeometry();
    if (!g)
        return false;
    g->world = world;
    g->primitiveType = primitiveType;
    g->indexCount = static_cast<uint32_t>(indexCount);
    g->vertexCount = static_cast<uint32_t>(vertexCount);
    g->vertexSize = static_cast<uint32_t>(vertexSize);
    g->primitiveCount = static_cast<uint32_t>(primitiveCount);
    g->vertexFormat = static_cast<uint32_t>(vertexFormat);
    // Only the pointer is kept. The material is read when Update draws, so it must live until
    // then, and changes made to it meanwhile show in this draw.
    g->material = material ? material : &defaultMaterial;

    BufferManager& buffers = d3d_->GetBufferManager();
    unsigned start = 0;
    void* to = buffers.LockDynamicVertexBuffer(
        vertexCount, static_cast<unsigned long>(vertexFormat), vertexSize, start, g->vertexBuffer);
    if (!to)
        return false;
    std::memcpy(to, vertices, static_cast<size_t>(vertexCount) * static_cast<size_t>(vertexSize));
    buffers.UnlockDynamicVertexBuffer();
    // Saved now because the index lock below reuses start.
    g->startVertex = start;

    to = buffers.LockDynamicIndexBuffer(indexCount, start, g->indexBuffer);
    if (!to)
        return false;
    std::memcpy(to, indices, static_cast<size_t>(indexCount) * sizeof(unsigned short));
    buffers.UnlockDynamicIndexBuffer();
    g->startIndex = start;

    // Queued last, once both copies have succeeded, so Draw meets only complete records.
    queue.PushBack(g);
    return true;
}

bool Render3D::PlotPrimitives(const Matrix4& world, const void* vertices, int vertexSize,
                              int vertexCount, const unsigned short* indices, int indexCount,
                              Gfx::PrimitiveType primitiveType, int primitiveCount,
                              int vertexFormat, const Material* material)
{
    return Queue(worldQueue_, world, vertices, vertexSize, vertexCount, indices, indexCount,
                 primitiveType, primitiveCount, vertexFormat, material);
}

bool Render3D::PlotPrimitives(const void* vertices, int vertexSize, int vertexCount,
                              const unsigned short* indices, int indexCount,
                              Gfx::PrimitiveType primitiveType, int primitiveCount,
                              int vertexFormat, const Material* material)
{
    return Queue(worldQueue_, identity, vertices, vertexSize, vertexCount, indices, indexCount,
                 primitiveType, primitiveCount, vertexFormat, material);
}

bool Render3D::PlotScreenPrimitives(const void* vertices, int vertexSize, int vertexCount,
                                    const unsigned short* indices, int indexCount,
                                    Gfx::PrimitiveType primitiveType, int primitiveCount,
                                    int vertexFormat, const Material* material)
{
    // The identity only fills the record: Update draws this queue without setting a world matrix
    // per draw.
    return Queue(screenQueue_, identity, vertices, vertexSize, vertexCount, indices, indexCount,
                 primitiveType, primitiveCount, vertexFormat, material);
}

bool Render3D::PlotMesh(const Matrix4& world, const Mesh* mesh)
{
    if (!mesh)
        return false;
    // A mesh with no chunks succeeds. When a chunk fails, those before it stay queued and will be
    // drawn.
    for (int i = 0; i < mesh->GetChunkCount(); ++i)
    {
        const MeshChunk& c = mesh->GetChunk(i);
        if (!PlotPrimitives(
                world, c.vertices, static_cast<int>(c.vertexSize), static_cast<int>(c.vertexCount),
                c.indices, static_cast<int>(c.indexCount), c.primitiveType,
                static_cast<int>(c.primitiveCount), static_cast<int>(c.vertexFormat), c.material))
            return false;
    }
    return true;
}

// Builds two triangles per character in member arrays, which can be reused at once because Queue
// copies them. The text joins the world queue, so it is drawn in order with world geometry and
// before the screen queue.
bool Render3D::PlotText(float x, float y, float depth, const Colour& colour, const char* text,
                        const TextureMaterial* material)
{
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    // Overlong text is refused, not cut: 127 characters pass, 128 do not. The arrays have room for
    // 128, that is 512 vertices and 768 indices.
    if (length > static_cast<size_t>(kMaxTextLength))
        return false;
    // Without Init there is no font to draw with.
    if (!material)
        return false;
    // Queue rejects zero counts, so empty text succeeds here without reaching it.
    if (length == 0)
        return true;
    const int n = static_cast<int>(length);
    for (int i = 0; i < n; ++i)
    {
        const Font8x8::Cell cell = Font8x8::CellOf(text[i]);
        const float s = static_cast<float>(cell.column) * kCellUV;
        const float t = static_cast<float>(cell.row) * kCellUV;
        // With x = 10 and 8-pixel cells, character 2 spans 26 to 34.
        const float left = x + static_cast<float>(Font8x8::kCellSize * i);
        const float right = left + Font8x8::kCellSize;
        const float bottom = y + Font8x8::kCellSize;
        VertexScreen* v = &textVertices_[i * 4];
        // Corners run from top left clockwise to bottom left. The 1.0 is 1/w, equal at all four,
        // so the glyph is mapped flat, without perspective.
        v[0] = VertexScreen{left, y, depth, 1.0f, colour, s, t};
        v[1] = VertexScreen{right, y, depth, 1.0f, colour, s + kCellUV, t};
        v[2] = VertexScreen{right, bottom, depth, 1.0f, colour, s + kCellUV, t + kCellUV};
        v[3] = VertexScreen{left, bottom, depth, 1.0f, colour, s, t + kCellUV};
        unsigned short* index = &textIndices_[i * 6];
        const auto first = static_cast<unsigned short>(i * 4);
        // Character 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11. The highest possible
        // index, 507, fits easily in 16 bits.
        index[0] = first;
        index[1] = static_cast<unsigned short>(first + 1);
        index[2] = static_cast<unsigned short>(first + 2);
        index[3] = first;
        index[4] = static_cast<unsigned short>(first + 2);
        index[5] = static_cast<unsigned short>(first + 3);
    }
    return PlotPrimitives(identity, textVertices_, sizeof(VertexScreen), 4 * n, textIndices_, 6 * n,
                          Gfx::PrimitiveType::TriangleList, 2 * n,
                          static_cast<int>(VertexScreen::GetFlags()), material);
}

bool Render3D::PlotScreenText(int x, int y, const Colour& colour, const char* text)
{
    return PlotText(static_cast<float>(x), static_cast<float>(y), kScreenTextDepth, colour, text,
                    screenTextMaterial_.get());
}

bool Render3D::PlotWorldText(const Vector3& position, const Colour& colour, const char* text)
{
    SceneServices* scene = SceneServices::Published();
    if (!scene)
        return false;
    Vector3 screen;
    float inverseW = 0;
    // This refuses points at or behind the camera; one off to the side passes, and its text is
    // queued outside the view.
    if (!WorldToScreen(scene->GetCamera(), scene->GetView(), position, screen, inverseW))
        return false;
    // The projected depth goes into each vertex, so the depth test can compare the text with the
    // scene. Glyphs keep their pixel size at any distance, so inverseW is not passed on.
    return PlotText(screen.x, screen.y, screen.z, colour, text, worldTextMaterial_.get());
}

bool Render3D::PlotTextLine(const Colour& colour, const char* text)
{
    // Takes the line before advancing it: the first call of a frame draws at 10, the next at 20.
    const int y = textLine_;
    textLine_ += kTextLineStep;
    return PlotScreenText(kTextLineStart, y, colour, text);
}

void Render3D::SetGlobalStates()
{
    Gfx::Device* device = d3d_ ? d3d_->GetD3DDevice() : nullptr;
    if (!device)
        return;
    device->SetRenderState(RenderState::NormalizeNormals, 1u);
    device->SetRenderState(RenderState::ZEnable, Gfx::ZBufferType::True);
    device->SetRenderState(RenderState::FogEnable, 0u);
    device->SetRenderState(RenderState::Ambient, 0xFFFFFFFFu);
    device->SetRenderState(RenderState::DiffuseMaterialSource, Gfx::MaterialSource::Colour1);
    device->SetRenderState(RenderState::SpecularMaterialSource, Gfx::MaterialSource::Colour2);
    device->SetRenderState(RenderState::AmbientMaterialSource, Gfx::MaterialSource::Colour1);
    device->SetRenderState(RenderState::EmissiveMaterialSource, Gfx::MaterialSource::Material);
    device->SetRenderState(RenderState::BlendOp, Gfx::BlendOp::Add);
    // Where alpha testing is on, alpha 0 is dropped and anything above it is drawn.
    device->SetRenderState(RenderState::AlphaRef, 0u);
    device->SetRenderState(RenderState::AlphaFunc, Gfx::Cmp::Greater);
    device->SetRenderState(RenderState::ShadeMode, Gfx::ShadeMode::Gouraud);
    // Read when Update runs, so the flag covers draws queued before it was changed too.
    device->SetRenderState(RenderState::FillMode,
                           wireframe_ ? Gfx::FillMode::Wireframe : Gfx::FillMode::Solid);
    device->SetRenderState(RenderState::DitherEnable, 1u);
    device->SetRenderState(RenderState::LocalViewer, 0u);
}

// Needs a device, which Update has checked for.
void Render3D::Draw(const GeometryList& queue, bool setWorld)
{
    Gfx::Device* device = d3d_->GetD3DDevice();
    for (const Geometry* g : queue)
    {
        if (setWorld)
            device->SetTransform(Gfx::TransformState::World, Gfx::Matrix::FromFloats(g->world.m));
        g->material->Activate(d3d_);
        device->SetVertexFormat(g->vertexFormat);
        device->SetStreamSource(0, g->vertexBuffer->GetVertexBuffer(), g->vertexSize);
        // Indices count from startVertex: if that is 100, index 3 reads vertex 103.
        device->SetIndices(g->indexBuffer->GetIndexBuffer(), g->startVertex);
        device->DrawIndexedPrimitive(g->primitiveType, 0, g->vertexCount, g->startIndex,
                                     g->primitiveCount);
        g->material->Restore(d3d_);
    }
}

void Render3D::Update()
{
    // Done before the device check, so the lines restart even without a device. Reset by itself
    // leaves the line alone.
    textLine_ = kTextLineStart;
    Gfx::Device* device = d3d_ ? d3d_->GetD3DDevice() : nullptr;
    if (!device)
    {
        Reset();
        return;
    }
    SetGlobalStates();
    Draw(worldQueue_, true);
    const Gfx::Matrix id = Gfx::Matrix::FromFloats(identity.m);
    device->SetTransform(Gfx::TransformState::World, id);
    // This replaces the frame's view matrix, so it must be set again before the next Update.
    device->SetTransform(Gfx::TransformState::View, id);
    // Set again in case a material of the world queue changed any of them.
    SetGlobalStates();
    Draw(screenQueue_, false);
    device->SetTransform(Gfx::TransformState::World, id);
    // Leaves the device in a known state, with no texture on stages 0 and 1.
    defaultMaterial.Activate(d3d_);
    Reset();
}

void Render3D::Reset()
{
    // Lists first: their pointers into the arena mean nothing once it rewinds.
    worldQueue_.Clear();
    screenQueue_.Clear();
    arena_.Rewind();
}

} // namespace Flarion
