// The 3D view's device set-up and frame, on a recording device: what the
// editor's view and flarions-cli's render both draw.
#include <gtest/gtest.h>
#include <memory>

#include "platform/gfx/adapter.h"
#include "platform/gfx/testing/recording_device.h"
#include "platform/gfx/testing/scripted_source.h"
#include "platform/gfx/window.h"
#include "platform/message_box.h"
#include "render/grid/grid.h"
#include "render/render3d.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_document.h"
#include "runtime/scene/scene_view.h"
#include "tests/support/test_effect.h"

namespace
{

using Call = Gfx::RecordingDevice::Call;

// Sets up a facade whose graphics calls end in a recording device. No device exists until a test
// calls StartDevice, so the case without one can be tested too.
class SceneView : public ::testing::Test
{
protected:
    SceneView() { flarxAPI = &facade; }
    ~SceneView() override
    {
        // The effect is declared after the facade and so is destroyed before it. Taking it out of
        // the manager here keeps the manager from holding a pointer to a dead effect; it also runs
        // for tests that never added it.
        facade.GetFlarionManager().RemoveFlarion(&effect);
        flarxAPI = nullptr;
    }
    // A device for the window, as the 3D view makes it the first time it
    // is shown.
    void StartDevice()
    {
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(facade.GetD3D().Create(), Gfx::kOk);
        ASSERT_EQ(facade.Init3D(&window, 320, 200, nullptr), Gfx::kOk);
    }
    // Valid only after StartDevice. The cast is unchecked and relies on the scripted source below
    // handing out recording devices.
    Gfx::RecordingDevice& Device()
    {
        return *static_cast<Gfx::RecordingDevice*>(facade.GetD3D().GetD3DDevice());
    }

    // The order of these members matters: the message sink and the source factory are in place
    // before the facade is built, and stay until after it is destroyed.
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink{messages};
    Gfx::ScopedSourceFactory source{&Gfx::ScriptedSource::CreateStandard};
    Gfx::Window window;
    Flarx facade;
    TestSupport::CallLog log;
    TestSupport::TestEffect effect{"Effect", &log};
};

TEST_F(SceneView, SetupSizesTheBackBufferAndTheViewsPerspective)
{
    StartDevice();
    // A size other than the 320 by 200 the device was started with, so the back buffer has to
    // change for the checks to pass.
    Flarion::SetupSceneDevice(facade, &window, 400, 300);
    EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, 400u);
    EXPECT_EQ(Device().GetPresentParameters().backBufferHeight, 300u);
    const Flarion::View& view = facade.GetView();
    EXPECT_EQ(view.GetWidth(), 400.0f);
    EXPECT_EQ(view.GetHeight(), 300.0f);
    EXPECT_EQ(view.GetProjectionMode(), Flarion::View::ProjectionMode::Perspective);
    // π/6 in radians, a field of view of 30 degrees.
    EXPECT_EQ(view.GetFieldOfView(), 0.5235988f);
    EXPECT_EQ(view.GetAspect(), 400.0f / 300.0f);
    EXPECT_EQ(view.GetNearClip(), 0.3f);
    EXPECT_EQ(view.GetFarClip(), 10000.0f);
    // Only the last SetViewport call counts, since starting the device may have set others;
    // arguments 2 and 3 are its width and height.
    const auto viewports = Device().Calls(Call::SetViewport);
    ASSERT_FALSE(viewports.empty());
    EXPECT_EQ(viewports.back().args[2], 400u);
    EXPECT_EQ(viewports.back().args[3], 300u);
}

TEST_F(SceneView, AFrameClearsDrawsTheGridAndEveryEffectThenPresents)
{
    StartDevice();
    Flarion::SetupSceneDevice(facade, &window, 320, 200);
    facade.GetFlarionManager().AddFlarion(&effect);
    Flarion::ResetDocumentCamera(facade.GetCamera());
    Flarion::Grid grid;
    // Noted after the set-up, so that the calls made while starting and sizing the device stay out
    // of the frame examined below.
    const size_t before = Device().GetLog().size();

    ASSERT_TRUE(Flarion::BeginSceneFrame(facade));
    Flarion::QueueScene(facade, &grid);
    // Queueing already calls the effect's Render, while the grid only leaves one entry in the
    // world queue. That entry is drawn and removed by EndSceneFrame.
    EXPECT_EQ(log, TestSupport::CallLog{"Effect:render"});
    EXPECT_EQ(facade.GetRender()->GetWorldQueue().GetCount(), 1) << "the grid's lines";
    Flarion::EndSceneFrame(facade);
    EXPECT_EQ(facade.GetRender()->GetWorldQueue().GetCount(), 0);

    Matrix4 cameraView;
    facade.GetCamera().GetViewMatrix(cameraView);
    EXPECT_EQ(facade.GetView().GetViewMatrix(), cameraView);
    // The frame's calls in their order: scene, clear to the options' black,
    // the grid's draw, end, present.
    std::vector<Call> frame;
    // Keeps just the five kinds of call that shape a frame. State changes between them are
    // ignored, so they may vary without breaking the test, but a second clear or draw would show.
    for (size_t i = before; i < Device().GetLog().size(); ++i)
    {
        const Call call = Device().GetLog()[i].call;
        if (call == Call::BeginScene || call == Call::Clear || call == Call::DrawIndexedPrimitive ||
            call == Call::EndScene || call == Call::Present)
            frame.push_back(call);
    }
    EXPECT_EQ(frame, (std::vector<Call>{Call::BeginScene, Call::Clear, Call::DrawIndexedPrimitive,
                                        Call::EndScene, Call::Present}));
    // The clear colour with alpha in the top byte: opaque black.
    EXPECT_EQ(Device().Calls(Call::Clear).back().args[2], 0xFF000000u);
    EXPECT_EQ(messages.Messages().size(), 0u);
}

TEST_F(SceneView, WithoutADeviceOnlyTheViewFollowsTheCamera)
{
    facade.GetCamera().SetPosition(Vector3{1, 2, 3});
    Flarion::SetupSceneDevice(facade, &window, 320, 200);
    // The width is still the view's starting value, not the 320 that was asked for.
    EXPECT_EQ(facade.GetView().GetWidth(), 1.0f) << "no set-up without a device";
    // Refuses the frame but copies the camera into the view first, so the view matrix is current
    // even when nothing can be drawn.
    EXPECT_FALSE(Flarion::BeginSceneFrame(facade));
    Matrix4 cameraView;
    facade.GetCamera().GetViewMatrix(cameraView);
    EXPECT_EQ(facade.GetView().GetViewMatrix(), cameraView);
    // Called although the frame was refused: ending it must cope with there being no device and
    // must not create one.
    Flarion::EndSceneFrame(facade);
    EXPECT_EQ(facade.GetD3D().GetD3DDevice(), nullptr);
}

} // namespace
