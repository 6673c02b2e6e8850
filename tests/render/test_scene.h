#pragma once

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/gfx/adapter.h"
#include "platform/gfx/testing/recording_device.h"
#include "platform/gfx/window.h"
#include "platform/message_box.h"
#include "render/buffer_records.h"
#include "render/camera.h"
#include "render/d3d.h"
#include "render/render3d.h"
#include "render/scene_services.h"
#include "render/view.h"

namespace RenderTest
{

// What the facade would own for a frame: a device on whatever source the
// test installs, the draw queue, a camera and a perspective view, installed
// and published as the scene services for the helpers that look for them.
class TestScene : public Flarion::SceneServices
{
public:
    // Creates the device for `window` at width x height and looks from
    // (0, −10, 2) at the origin with a 30° field of view.
    TestScene(Gfx::SourceFactory factory, Gfx::Window* window, int width, int height);
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    Flarion::Render3D* GetRender() override { return &render; }
    Flarion::Camera& GetCamera() override { return camera; }
    Flarion::View& GetView() override { return view; }
    Gfx::Device* GetDevice() { return d3d.GetD3DDevice(); }

    // Publishes the scene as the facade would (null: nothing published).
    static void Publish(TestScene* scene);

    // The frame order of the editor's view, up to the queued draws.
    void BeginFrame();
    // Draws the queues and presents.
    void EndFrame();

    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink{messages};
    std::unique_ptr<Gfx::ScopedSourceFactory> factory;
    Flarion::D3D d3d;
    Flarion::Render3D render{&d3d};
    Flarion::Camera camera;
    Flarion::View view;
};

// A scene on a recording device, for tests of what is queued and drawn.
class RecordingTest : public testing::Test
{
protected:
    RecordingTest();
    Gfx::RecordingDevice& Device()
    {
        return *static_cast<Gfx::RecordingDevice*>(scene.GetDevice());
    }
    Flarion::Render3D& R() { return scene.render; }

    Gfx::Window window;
    TestScene scene;
};

// The vertices of a queued record on a recording device, read back from
// its buffer.
template <typename V>
std::vector<V> VerticesOf(const Flarion::Render3D::Geometry& g)
{
    const uint8_t* data = Gfx::RecordingDevice::GetBufferData(g.vertexBuffer->GetVertexBuffer());
    std::vector<V> v(g.vertexCount);
    std::memcpy(v.data(), data + g.startVertex * sizeof(V), g.vertexCount * sizeof(V));
    return v;
}

std::vector<unsigned short> IndicesOf(const Flarion::Render3D::Geometry& g);

} // namespace RenderTest
