/*
 * TestScene puts together a device, draw queue, camera and view, and publishes itself through a
 * global pointer for code that looks up the scene services. A test queues its draws between
 * BeginFrame, which sets the transforms, and EndFrame, which draws and presents.
 */
#include "tests/render/test_scene.h"

#include "platform/gfx/testing/scripted_source.h"
#include "render/buffer_manager.h"

namespace RenderTest
{

namespace
{

TestScene* g_published = nullptr;

} // namespace

void TestScene::Publish(TestScene* scene)
{
    g_published = scene;
    // The lookup captures nothing and reads the pointer when called, so publishing null makes it
    // return null.
    Flarion::SceneServices::SetPublishedLookup([]() -> Flarion::SceneServices*
                                               { return g_published; });
}

TestScene::TestScene(Gfx::SourceFactory f, Gfx::Window* window, int width, int height)
    : factory(std::make_unique<Gfx::ScopedSourceFactory>(std::move(f)))
{
    EXPECT_EQ(d3d.Create(), Gfx::kOk);
    EXPECT_EQ(d3d.Init(window, width, height, nullptr), Gfx::kOk);
    render.Init();
    view.SetViewRegion(0, 0, static_cast<float>(width), static_cast<float>(height));
    view.SetPerspective(0.5235988f, static_cast<float>(width) / static_cast<float>(height), 0.3f,
                        1000);
    camera.SetPosition({0, -10, 2});
    camera.PointAt({0, 0, 0});
    Publish(this);
}

TestScene::~TestScene()
{
    // Unpublished first, so no lookup finds a scene being torn down.
    Publish(nullptr);
    render.Reset();
}

void TestScene::BeginFrame()
{
    d3d.GetBufferManager().FlushAtFrameStart();
    Gfx::Device* device = GetDevice();
    device->BeginScene();
    Matrix4 viewMatrix;
    camera.GetViewMatrix(viewMatrix);
    view.SetViewMatrix(viewMatrix);
    view.Update(device);
    device->SetTransform(Gfx::TransformState::World, Gfx::Matrix::Identity());
}

void TestScene::EndFrame()
{
    // The queue is drawn here, while the device's scene is still open.
    render.Update();
    Gfx::Device* device = GetDevice();
    device->EndScene();
    device->Present();
}

RecordingTest::RecordingTest() : scene(&Gfx::ScriptedSource::CreateStandard, &window, 64, 32)
{
}

std::vector<unsigned short> IndicesOf(const Flarion::Render3D::Geometry& g)
{
    const uint8_t* data = Gfx::RecordingDevice::GetBufferData(g.indexBuffer->GetIndexBuffer());
    std::vector<unsigned short> i(g.indexCount);
    // Indices are two bytes each: startIndex 6 and indexCount 3 copy bytes 12 to 17.
    std::memcpy(i.data(), data + g.startIndex * 2, g.indexCount * 2);
    return i;
}

} // namespace RenderTest
