/*
 * Gives a window a framebuffer object with two renderbuffers to draw into, and copies its pixels
 * back to client memory. SetBackBufferSize creates the GL objects; Free deletes them, both on a
 * change of size and on destruction. ReadPixels and ReadPixel turn rows counted from the top into
 * GL's bottom-up rows, fetch bytes through Read and pack them with FromRgba.
 */
#include "platform/gfx/gl/offscreen_window.h"

#include <GL/glext.h>

namespace Gfx
{

OffscreenWindow::~OffscreenWindow()
{
    Free();
}

void OffscreenWindow::Free()
{
    // A window that was never given a size holds only zeros here, so it is destroyed without a GL
    // call.
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colour_)
        glDeleteRenderbuffers(1, &colour_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

void OffscreenWindow::SetBackBufferSize(uint32_t width, uint32_t height)
{
    if (framebuffer_ && width == width_ && height == height_)
        return;
    // Free comes before the binding is queried: if the old framebuffer was bound, deleting it
    // makes GL bind 0, so a deleted name is not saved as previous.
    Free();
    width_ = width;
    height_ = height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void OffscreenWindow::Read(GLint x, GLint y, GLsizei width, GLsizei height, uint8_t* rgba) const
{
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // With a pack buffer bound, GL would take rgba as an offset into that buffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Rows of RGBA bytes are always whole words long.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Colour32 OffscreenWindow::FromRgba(const uint8_t* p)
{
    // Bytes 11 22 33 44 (hex) become 0x44112233.
    return (Colour32{p[3]} << 24) | (Colour32{p[0]} << 16) | (Colour32{p[1]} << 8) | p[2];
}

std::vector<Colour32> OffscreenWindow::ReadPixels() const
{
    std::vector<Colour32> out(size_t{width_} * height_);
    if (!framebuffer_ || out.empty())
        return out;
    std::vector<uint8_t> rgba(out.size() * 4);
    Read(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), rgba.data());
    // In a window 3 rows high, y = 0 reads GL row 2 and y = 2 reads GL row 0.
    for (uint32_t y = 0; y < height_; ++y)
    {
        // GL's first row is the bottom one.
        const uint8_t* row = rgba.data() + size_t{height_ - 1 - y} * width_ * 4;
        for (uint32_t x = 0; x < width_; ++x)
            out[size_t{y} * width_ + x] = FromRgba(row + size_t{x} * 4);
    }
    return out;
}

Colour32 OffscreenWindow::ReadPixel(uint32_t x, uint32_t y) const
{
    // The range check also keeps height_ - 1 - y from wrapping below zero.
    if (!framebuffer_ || x >= width_ || y >= height_)
        return 0;
    uint8_t p[4] = {};
    Read(static_cast<GLint>(x), static_cast<GLint>(height_ - 1 - y), 1, 1, p);
    return FromRgba(p);
}

} // namespace Gfx
