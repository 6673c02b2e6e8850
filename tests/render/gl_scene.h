#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "tests/render/gl_d3d.h"
#include "tests/render/test_scene.h"

namespace RenderTest
{

// A test scene (device, draw queue, camera and view, published) over the GL
// backend, drawing into the window: what the pixel tests of the draw queue,
// the highlight and the previews look at. `Base` is the fixture to build on.
template <class Base = testing::Test>
class GlSceneFixture : public GlContextFixture<Base>
{
protected:
    // The scene at width x height in the suite's context.
    void StartScene(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(this->UseContext());
        scene_ = std::make_unique<TestScene>(&CreateGlSource, &this->window_, width, height);
        ASSERT_NE(scene_->GetDevice(), nullptr);
    }
    void TearDown() override { scene_.reset(); }

    std::unique_ptr<TestScene> scene_;
};

} // namespace RenderTest
