/*
 * Takes one D3D object through Create, Init, Clear, Present, two Resize calls and Kill on the GL
 * source, and judges the drawing by pixels read back from the window. The context, the message
 * sink and the source factory are set up before Create, which needs the factory to get its source.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/message_box.h"
#include "render/d3d.h"
#include "tests/render/gl_d3d.h"

using namespace Flarion;

namespace
{

// The device object over the GL backend, in a headless context.
TEST(D3DOnGlTest, StartsDrawsAndResizesInAWindow)
{
    std::string error;
    auto context = Gfx::EglContext::Create(&error);
    ASSERT_TRUE(context) << error;
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink(messages);
    Gfx::ScopedSourceFactory factory(&RenderTest::CreateGlSource);
    {
        // The inner block ends the device object and then the window while the factory, the sink
        // and the context still exist.
        Gfx::OffscreenWindow window;
        D3D d3d;
        ASSERT_EQ(d3d.Create(), Gfx::kOk);
        ASSERT_EQ(d3d.GetAdapterCount(), 1u);
        const D3DDeviceInfo& hal = d3d.GetAdapter(0).devices[0];
        EXPECT_EQ(hal.deviceType, Gfx::DeviceType::Hal);
        EXPECT_TRUE(hal.windowed);
        EXPECT_EQ(hal.modes[hal.currentMode].depthStencilFormat, Gfx::Format::D16);
        EXPECT_TRUE(messages.Messages().empty());

        ASSERT_EQ(d3d.Init(&window, 32, 24, nullptr), Gfx::kOk);
        EXPECT_EQ(window.GetWidth(), 32u);
        EXPECT_EQ(window.GetHeight(), 24u);
        Gfx::Device* device = d3d.GetD3DDevice();
        ASSERT_EQ(device->Clear(0, nullptr, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer,
                                0xFF336699u, 1.0f, 0),
                  Gfx::kOk);
        ASSERT_EQ(device->Present(), Gfx::kOk);
        // (31, 23) is the far corner of a 32 by 24 window, so the clear must have covered the full
        // size.
        EXPECT_EQ(window.ReadPixel(31, 23), 0xFF336699u);
        EXPECT_EQ(window.GetPresentCount(), 1);

        // A size of zero is raised to one pixel instead of being refused.
        ASSERT_EQ(d3d.Resize(&window, 0, 0), Gfx::kOk);
        EXPECT_EQ(window.GetWidth(), 1u);
        ASSERT_EQ(d3d.Resize(&window, 50, 40), Gfx::kOk);
        EXPECT_EQ(window.GetHeight(), 40u);
        // The pointer was fetched before both resizes: Resize resets the device in place and does
        // not replace it.
        ASSERT_EQ(device->Clear(0, nullptr, Gfx::ClearFlags::Target, 0xFF00FF00u, 1.0f, 0),
                  Gfx::kOk);
        EXPECT_EQ(window.ReadPixel(49, 39), 0xFF00FF00u);
        d3d.Kill();
        EXPECT_EQ(d3d.GetD3DDevice(), nullptr);
    }
}

} // namespace
