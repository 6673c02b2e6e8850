#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "platform/gfx/testing/recording_device.h"
#include "platform/gfx/testing/scripted_source.h"
#include "platform/gfx/window.h"
#include "platform/message_box.h"
#include "render/d3d.h"

namespace RenderTest
{

// A D3D object over the scripted adapter source, with a recording device in
// a window that does nothing; messages are recorded.
class RecordingD3D : public testing::Test
{
protected:
    void SetUp() override
    {
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(&Gfx::ScriptedSource::CreateStandard);
        ASSERT_EQ(d3d_.Create(), Gfx::kOk);
        ASSERT_EQ(d3d_.Init(&window_, 64, 32, nullptr), Gfx::kOk);
        ASSERT_NE(Device(), nullptr);
    }

    Gfx::RecordingDevice* Device() const
    {
        return static_cast<Gfx::RecordingDevice*>(d3d_.GetD3DDevice());
    }

    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    Gfx::Window window_;
    Flarion::D3D d3d_;
};

} // namespace RenderTest
