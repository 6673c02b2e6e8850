#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/message_box.h"
#include "render/d3d.h"

namespace RenderTest
{

// A D3D object over the GL backend in a headless EGL context, drawing into
// an offscreen window of width x height; messages are recorded.
class GlD3D : public testing::Test
{
protected:
    // Again after Kill for another size.
    void Start(int width, int height)
    {
        std::string error;
        if (!context_)
            context_ = Gfx::EglContext::Create(&error);
        ASSERT_TRUE(context_) << error;
        // Scoped factories restore what they replaced: the old one goes first.
        factory_.reset();
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(
            [] {
                return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8});
            });
        ASSERT_EQ(d3d_.Create(), Gfx::kOk);
        ASSERT_EQ(d3d_.Init(&window_, width, height, nullptr), Gfx::kOk);
    }
    void TearDown() override { d3d_.Kill(); }

    Gfx::Device& Device() { return *d3d_.GetD3DDevice(); }

    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
    std::unique_ptr<Gfx::EglContext> context_;
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    Gfx::OffscreenWindow window_;
    Flarion::D3D d3d_;
};

} // namespace RenderTest
