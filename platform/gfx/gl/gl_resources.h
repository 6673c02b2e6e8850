#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/gfx/device.h"

namespace Gfx
{

// The unit textures are bound to while their texels are uploaded, past the
// units of the stages.
constexpr GLenum kUploadTextureUnit = GL_TEXTURE0 + kMaxTextureStages;

// A vertex or index buffer in a GL buffer object. Vertex and index buffers
// differ only in what their base remembers (vertex format or index size).
template <typename Base>
class GlBuffer : public Base
{
public:
    // `detail` is the vertex format of a vertex buffer, the format of an
    // index buffer.
    template <typename Detail>
    GlBuffer(DeviceBase* device, uint32_t length, uint32_t usage, Detail detail, Pool pool)
        : Base(device, length, usage, detail, pool)
    {
    }
    ~GlBuffer() override;
    // Creates the GL buffer; kOutOfVideoMemory when GL cannot.
    HResult Create();
    GLuint Name() const { return name_; }

protected:
    HResult DoLock(uint32_t offset, uint32_t size, uint32_t flags, void** data) override;
    void DoUnlock() override;
    void OnDeviceGone() override;

private:
    void Free();

    GLuint name_ = 0;
};

using GlVertexBuffer = GlBuffer<VertexBuffer>;
using GlIndexBuffer = GlBuffer<IndexBuffer>;
extern template class GlBuffer<VertexBuffer>;
extern template class GlBuffer<IndexBuffer>;

// A texture with its texels in memory and, unless it lives in system
// memory, in a GL texture that every unlock updates.
class GlTexture : public Texture
{
public:
    GlTexture(DeviceBase* device, uint32_t usage, Format format, Pool pool);
    ~GlTexture() override;
    HResult Create(uint32_t width, uint32_t height, uint32_t levels);
    GLuint Name() const { return name_; }

protected:
    void OnLevelWritten(uint32_t level, const Rect& dirty) override;
    void OnDeviceGone() override;

private:
    GLuint name_ = 0;
};

} // namespace Gfx
