#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/message_box.h"
#include "render/d3d.h"
#include "tests/render/image_files.h"

namespace RenderTest
{

// The adapter source of the GL backend as the tests' devices have it: one
// adapter on a 1280 x 800 desktop.
inline std::unique_ptr<Gfx::AdapterSource> CreateGlSource()
{
    return Gfx::GlSource::Create({1280, 800, 60, Gfx::Format::X8R8G8B8});
}

// Tests on the GL backend: a headless EGL context that the suite's tests
// share, and an offscreen window of the test's own to draw into. `Base` is
// the fixture to build on (testing::Test by default).
template <class Base = testing::Test>
class GlContextFixture : public Base
{
protected:
    static void SetUpTestSuite() { context_ = Gfx::EglContext::Create(&error_).release(); }
    static void TearDownTestSuite()
    {
        delete context_;
        context_ = nullptr;
    }

    // Makes the suite's context current; fails the test without one.
    void UseContext()
    {
        ASSERT_NE(context_, nullptr) << error_;
        ASSERT_TRUE(context_->MakeCurrent());
    }

    // The window as a PNG in `folder`, for a person to look at; whether the
    // file was written.
    bool SaveShot(const std::filesystem::path& folder, const std::string& name) const
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        WriteImage(file, ImageKind::Png, static_cast<int>(window_.GetWidth()),
                   static_cast<int>(window_.GetHeight()), window_.ReadPixels());
        std::error_code error;
        return std::filesystem::file_size(file, error) > 0 && !error;
    }

    Gfx::OffscreenWindow window_;

private:
    static inline Gfx::EglContext* context_ = nullptr;
    static inline std::string error_;
};

// A D3D object over the GL backend drawing into the window at width x
// height; messages are recorded.
template <class Base = testing::Test>
class GlD3DFixture : public GlContextFixture<Base>
{
protected:
    // Again after Kill for another size.
    void Start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(this->UseContext());
        // Scoped factories restore what they replaced: the old one goes first.
        factory_.reset();
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(&CreateGlSource);
        ASSERT_EQ(d3d_.Create(), Gfx::kOk);
        ASSERT_EQ(d3d_.Init(&this->window_, width, height, nullptr), Gfx::kOk);
    }
    void TearDown() override { d3d_.Kill(); }

    Gfx::Device& Device() { return *d3d_.GetD3DDevice(); }

    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    Flarion::D3D d3d_;
};

using GlD3D = GlD3DFixture<>;

} // namespace RenderTest
