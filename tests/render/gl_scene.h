#pragma once

#include <cmath>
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

    // The camera `height` above the ground looking straight down (world +Y
    // up the screen) with a focal length of `focal` pixels, placed half a
    // pixel off the grid so that lines at whole pixels run through pixel
    // centres; near and far planes at 0.3 and 100.
    void LookStraightDown(float height, float focal)
    {
        const auto width = static_cast<float>(this->window_.GetWidth());
        const auto tall = static_cast<float>(this->window_.GetHeight());
        scene_->view.SetPerspective(2 * std::atan(width / 2 / focal), width / tall, 0.3f, 100);
        const float half = 0.5f * height / focal;
        scene_->camera.SetPosition({-half, half, height});
        scene_->camera.SetAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    }

    std::unique_ptr<TestScene> scene_;
};

} // namespace RenderTest
