/*
 * Buffers and textures are backed here by GL objects. A buffer's contents live only in its GL
 * object: a lock maps the requested range and the unlock unmaps it. A texture also keeps its
 * texels in memory, and OnLevelWritten copies the changed rectangle of a level to GL. The Create
 * methods tell success from glGetError, so they clear earlier errors first. Once the device is
 * gone the names are deleted and zeroed, which leaves the destructors nothing to delete.
 */
#include "platform/gfx/gl/gl_resources.h"

#include "platform/gfx/gl/gl_errors.h"

namespace Gfx
{

namespace
{

// Buffers are mapped through this binding point, which no draw uses.
constexpr GLenum kMapTarget = GL_COPY_WRITE_BUFFER;

GLuint CreateBuffer(uint32_t length, uint32_t usage)
{
    // An error still pending from an earlier call would otherwise be taken for a failed allocation
    // below.
    ClearGlErrors();
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(kMapTarget, name);
    glBufferData(kMapTarget, length, nullptr,
                 (usage & Usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(kMapTarget, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &name);
        return 0;
    }
    return name;
}

// ReadOnly wins over the other flags: Discard and NoOverwrite are looked at only for writing.
HResult MapBuffer(GLuint name, uint32_t offset, uint32_t size, uint32_t flags, void** data)
{
    GLbitfield access = 0;
    if (flags & Lock::ReadOnly)
        access = GL_MAP_READ_BIT;
    else
    {
        access = GL_MAP_WRITE_BIT;
        if (flags & Lock::Discard)
            access |= GL_MAP_INVALIDATE_BUFFER_BIT;
        // The caller promises not to touch what queued draws read, so GL
        // need not wait for them.
        if (flags & Lock::NoOverwrite)
            access |= GL_MAP_UNSYNCHRONIZED_BIT;
    }
    glBindBuffer(kMapTarget, name);
    *data = glMapBufferRange(kMapTarget, offset, size, access);
    // The mapping belongs to the buffer object, not to the binding point, so the pointer stays
    // valid after unbinding.
    glBindBuffer(kMapTarget, 0);
    return *data ? kOk : kInvalidCall;
}

void UnmapBuffer(GLuint name)
{
    glBindBuffer(kMapTarget, name);
    glUnmapBuffer(kMapTarget);
    glBindBuffer(kMapTarget, 0);
}

} // namespace

// Frees here because a virtual call made from the base's destructor could no longer reach this
// class's DoUnlock.
template <typename Base>
GlBuffer<Base>::~GlBuffer()
{
    Free();
}

template <typename Base>
void GlBuffer<Base>::Free()
{
    // Unlocking comes first because DoUnlock needs the name to unmap the buffer.
    if (this->IsLocked())
        this->Unlock();
    if (name_)
        glDeleteBuffers(1, &name_);
    name_ = 0;
}

template <typename Base>
HResult GlBuffer<Base>::Create()
{
    name_ = CreateBuffer(this->GetLength(), this->GetUsage());
    return name_ ? kOk : kOutOfVideoMemory;
}

template <typename Base>
HResult GlBuffer<Base>::DoLock(uint32_t offset, uint32_t size, uint32_t flags, void** data)
{
    return MapBuffer(name_, offset, size, flags, data);
}

template <typename Base>
void GlBuffer<Base>::DoUnlock()
{
    UnmapBuffer(name_);
}

template <typename Base>
void GlBuffer<Base>::OnDeviceGone()
{
    Free();
}

// The member definitions are visible only in this file, so a GlBuffer over another base would not
// link without a line here.
template class GlBuffer<VertexBuffer>;
template class GlBuffer<IndexBuffer>;

GlTexture::GlTexture(DeviceBase* device, uint32_t usage, Format format, Pool pool)
    : Texture(device, usage, format, pool)
{
}

GlTexture::~GlTexture()
{
    if (name_)
        glDeleteTextures(1, &name_);
}

HResult GlTexture::Create(uint32_t width, uint32_t height, uint32_t levels)
{
    if (!Allocate(width, height, levels))
        return kOutOfMemory;
    // These pools stay without a GL name, and OnLevelWritten then returns at once.
    if (GetPool() == Pool::SystemMem || GetPool() == Pool::Scratch)
        return kOk;
    ClearGlErrors();
    // GL_RGB8 has no alpha, so samples read alpha as 1 whatever the unused byte holds.
    const GLint internal = GetFormat() == Format::X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    glGenTextures(1, &name_);
    glActiveTexture(kUploadTextureUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
    // With an unpack buffer bound, GL would read the data pointer as an offset into that buffer.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (uint32_t level = 0; level < GetLevelCount(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), internal,
                     static_cast<GLsizei>(GetLevelWidth(level)),
                     static_cast<GLsizei>(GetLevelHeight(level)), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     GetLevelData(level));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Ends the mipmap chain at the last level made (3 levels: 2); without it a short chain would
    // be incomplete under mipmap filters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(GetLevelCount() - 1));
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &name_);
        name_ = 0;
        return kOutOfVideoMemory;
    }
    return kOk;
}

void GlTexture::OnLevelWritten(uint32_t level, const Rect& dirty)
{
    if (!name_)
        return;
    glActiveTexture(kUploadTextureUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows in memory are as long as the whole level, not the rectangle. With a pitch of 256, a
    // rectangle at left 8, top 2 starts at byte 2 * 256 + 8 * 4 = 544.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(GetLevelWidth(level)));
    const uint8_t* start = GetLevelData(level) +
                           static_cast<size_t>(dirty.top) * GetLevelPitch(level) +
                           static_cast<size_t>(dirty.left) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), dirty.left, dirty.top,
                    dirty.right - dirty.left, dirty.bottom - dirty.top, GL_BGRA, GL_UNSIGNED_BYTE,
                    start);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Zeroing the name matters: GL may reuse a deleted name, and a second delete would then hit
// another texture.
void GlTexture::OnDeviceGone()
{
    if (name_)
        glDeleteTextures(1, &name_);
    name_ = 0;
}

} // namespace Gfx
