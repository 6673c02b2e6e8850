#pragma once

#include <GL/gl.h>
#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/basic_types.h"
#include "platform/gfx/window.h"

namespace Gfx
{

// A window made of a framebuffer object in the current context: an RGBA8
// colour buffer and a 24-bit depth buffer with 8 stencil bits, sized by the
// device. Reads pixels back the way the screen shows them.
class PLATFORM_API OffscreenWindow : public Window
{
public:
    OffscreenWindow() = default;
    ~OffscreenWindow() override;
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    uint32_t GetFramebuffer() const override { return framebuffer_; }
    void SetBackBufferSize(uint32_t width, uint32_t height) override;
    void Present() override { ++presents_; }
    void RequestClose() override { closeRequested_ = true; }

    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }
    // The pixel at (x, y), y counted from the top, as 0xAARRGGBB.
    Colour32 ReadPixel(uint32_t x, uint32_t y) const;
    // Every pixel, rows from the top.
    std::vector<Colour32> ReadPixels() const;
    int GetPresentCount() const { return presents_; }
    bool IsCloseRequested() const { return closeRequested_; }

private:
    void Free();
    // Pixels of the framebuffer in GL's terms: y from the bottom, RGBA bytes.
    void Read(GLint x, GLint y, GLsizei width, GLsizei height, uint8_t* rgba) const;
    static Colour32 FromRgba(const uint8_t* rgba);

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int presents_ = 0;
    bool closeRequested_ = false;
};

} // namespace Gfx
