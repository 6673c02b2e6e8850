#pragma once

#include <memory>
#include <string>

#include "platform/export.h"

namespace Gfx
{

// A headless OpenGL 3.3 core context on Mesa's surfaceless EGL platform: no
// display server, no surface; drawing goes into framebuffer objects. For
// tests and benchmarks.
class PLATFORM_API EglContext
{
public:
    // Null (with the reason in `error`) when no such context can be made.
    static std::unique_ptr<EglContext> Create(std::string* error = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool MakeCurrent();
    // Leaves no context current on this thread.
    void ReleaseCurrent();

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace Gfx
