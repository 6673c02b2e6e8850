#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "foundation/properties/relative_file_name.h"
#include "railixfx/emitter.h"
#include "railixfx/railix_material.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/railixfx/particle_support.h"
#include "tests/render/gl_scene.h"
#include "tests/render/image_files.h"
#include "tests/support/temp_folder.h"

// A large preview drawn through the GL backend in a headless context.
namespace
{

using RailixTest::Constant;

constexpr int kSize = 512;
constexpr uint32_t kBackground = 0xFF000000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr int kParticles = 100000;

class EmitterGlTest : public RenderTest::GlSceneFixture<RailixTest::EmitterFixture>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartScene(kSize, kSize));
        // Looking straight down from above the origin, one unit a pixel,
        // world +Y up the screen.
        scene_->view.SetScreenOrtho(0.5f, 100);
        scene_->view.SetClearColour(Colour(kBackground));
        scene_->camera.SetPosition({0, 0, 10});
        scene_->camera.SetAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    }
    void TearDown() override
    {
        emitter.reset();
        GlSceneFixture::TearDown();
    }

    // The particles' texture: opaque white, so that a quad covers its
    // pixels in its own colour.
    void UseWhiteTexture()
    {
        const std::string path = (folder_ / "white.tga").string();
        RenderTest::WriteImage(path, RenderTest::ImageKind::Tga, 8, 8,
                               std::vector<uint32_t>(8 * 8, 0xFFFFFFFFu));
        RailixMaterial& material = *emitter->GetRailixMaterial();
        const bool custom = true;
        ASSERT_TRUE(material.FindProperty("Material type")->SetValue(&custom, nullptr));
        PLib::RelativeFileName file;
        file.SetAbsolute(path.c_str(), false);
        ASSERT_TRUE(material.FindProperty("Custom material")->SetValue(&file, nullptr));
    }

    TestSupport::TempFolder folder_;
};

// Every particle a flat square of 2 x 2 pixels at a random place: the
// pixels whose centres lie inside some square are covered, the others are
// not. Squares whose edge lies within a hundredth of a pixel of a pixel
// centre may go either way.
TEST_F(EmitterGlTest, AHundredThousandParticlesCoverTheirPixels)
{
    UseWhiteTexture();
    ASSERT_TRUE(Set("Particle Type", uint32_t{ParticleFaceDown}));
    ASSERT_TRUE(Set("Particle min/max size", Constant(Vector2{1, 1})));
    ASSERT_TRUE(Set("Particle colour", Constant(Colour(kGreen))));
    ASSERT_TRUE(Set("Emitter size", Constant(Vector3{480, 480, 0})));
    ASSERT_TRUE(Set("Particle life", Constant(10.0f)));
    ASSERT_TRUE(Set("Rate", Constant(kParticles + 0.5f)));
    facade.rand.Seed(321);
    emitter->Update(1.0f);
    ASSERT_EQ(emitter->GetParticleCount(), kParticles);

    scene_->BeginFrame();
    emitter->Render(&scene_->render, scene_->camera, scene_->view);
    scene_->EndFrame();
    SaveShot(FLARIONS_SHOT_DIR, "emitter_100000_particles");

    constexpr float kTie = 0.01f;
    std::vector<uint8_t> surely(kSize * kSize, 0);
    std::vector<uint8_t> maybe(kSize * kSize, 0);
    auto mark = [](std::vector<uint8_t>& bitmap, float left, float right, float top, float bottom)
    {
        // Pixel centres at i + 0.5.
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(kSize - 1, static_cast<int>(std::floor(right - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
        const int y1 = std::min(kSize - 1, static_cast<int>(std::floor(bottom - 0.5f)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                bitmap[static_cast<size_t>(y * kSize + x)] = 1;
    };
    for (const Particle& p : emitter->GetParticles())
    {
        const float column = p.position.x + kSize / 2;
        const float row = kSize / 2 - p.position.y;
        mark(surely, column - 1 + kTie, column + 1 - kTie, row - 1 + kTie, row + 1 - kTie);
        mark(maybe, column - 1 - kTie, column + 1 + kTie, row - 1 - kTie, row + 1 + kTie);
    }

    // The status line, green too, is drawn over the particles at the top
    // left: its box counts as not covered and must show some ink.
    std::vector<Gfx::Colour32> pixels = window_.ReadPixels();
    const int textWidth = 8 * static_cast<int>(std::string("Emitter Particles: 100000").size());
    int ink = 0;
    for (int y = 10; y < 18; ++y)
        for (int x = 10; x < 10 + textWidth; ++x)
        {
            const size_t i = static_cast<size_t>(y * kSize + x);
            ink += pixels[i] == kGreen ? 1 : 0;
            pixels[i] = kBackground;
            surely[i] = 0;
            maybe[i] = 0;
        }
    EXPECT_GT(ink, 50);
    int covered = 0;
    int sure = 0;
    int possible = 0;
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const bool green = pixels[i] == kGreen;
        EXPECT_TRUE(green || pixels[i] == kBackground) << std::hex << pixels[i];
        covered += green ? 1 : 0;
        sure += surely[i];
        possible += maybe[i];
        if ((surely[i] && !green) || (green && !maybe[i]))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(covered, sure);
    EXPECT_LE(covered, possible);
    // 400,000 pixels' worth of squares on 230,400 pixels: about four in
    // five covered.
    EXPECT_GT(sure, 180000);
    EXPECT_LT(possible - sure, 4000);
}

} // namespace
