/*
 * Checks what a Flarx offers to the code below it and to its callers. The first test sets flarxAPI
 * and shows that the Published() lookups of the service interfaces follow that pointer; the others
 * use a facade that is never published. Device tests go through a fixture with a scripted adapter,
 * where Init3D must come after Create and before Destroy3D. The rest cover the direction tables
 * and random draws from them, the conversion between pixels and world rays, and the passing of an
 * option's colour to the view.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "foundation/properties/property.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/document_services.h"
#include "platform/gfx/testing/scripted_source.h"
#include "platform/gfx/window.h"
#include "platform/message_box.h"
#include "render/grid/grid_options.h"
#include "render/render3d.h"
#include "render/scene_services.h"
#include "render/texture_material.h"
#include "runtime/effects/effect_services.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"

namespace
{

constexpr float kPi = 3.14159265358979f;

TEST(Flarx, IsFoundBelowExactlyWhilePublished)
{
    ASSERT_EQ(flarxAPI, nullptr);
    // Construction alone publishes nothing: the lookups stay null until flarxAPI is assigned.
    auto facade = std::make_unique<Flarx>();
    EXPECT_EQ(flarxAPI, nullptr);
    EXPECT_EQ(Flarion::DocumentServices::Published(), nullptr);
    EXPECT_EQ(Flarion::SceneServices::Published(), nullptr);
    EXPECT_EQ(Flarion::EffectServices::Published(), nullptr);
    EXPECT_EQ(Flarion::GridOptions::Published(), nullptr);

    flarxAPI = facade.get();
    EXPECT_EQ(Flarion::GridOptions::Published(), &facade->GetOptions());
    Flarion::DocumentServices* documents = Flarion::DocumentServices::Published();
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(documents->GetPropertyLoaders(), facade->GetPropertyLoaders());
    EXPECT_EQ(documents->GetPropertyWriters(), facade->GetPropertyWriters());
    EXPECT_EQ(documents->GetEffectDevice(), &facade->GetD3D());
    EXPECT_EQ(&Flarion::SceneServices::Published()->GetView(), &facade->GetView());
    EXPECT_EQ(Flarion::EffectServices::Published()->GetSelection3DHolder(),
              facade->GetSelection3D());

    // Built with the built-in encodings, an undo depth of 128 and a single
    // property selection.
    EXPECT_NE(facade->GetPropertyLoaders()->Find(3), nullptr);
    EXPECT_EQ(facade->GetUndoRedo().GetStackSize(), 128);
    EXPECT_FALSE(facade->GetPCSelection().IsMultipleSelection());
    EXPECT_NE(facade->GetRender(), nullptr);
    EXPECT_EQ(facade->GetRender()->GetD3D(), &facade->GetD3D());
    EXPECT_EQ(facade->GetOptions().GetName(), "Options");

    // The destructor clears flarxAPI, and with it the service lookups, without help from the
    // caller.
    facade.reset();
    EXPECT_EQ(flarxAPI, nullptr);
    EXPECT_EQ(Flarion::DocumentServices::Published(), nullptr);

    // A facade that was never published leaves the published one alone.
    Flarx published;
    flarxAPI = &published;
    {
        Flarx other;
    }
    EXPECT_EQ(flarxAPI, &published);
    flarxAPI = nullptr;
}

// A facade whose device comes from a scripted adapter, with the adapter
// enumerated; messages for the user are kept.
class FacadeWithAdapter : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(facade.GetD3D().Create(), Gfx::kOk); }

    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink{messages};
    // Members are destroyed in reverse order, so the facade goes first, while the window, the
    // source factory and the message sink it may use still exist.
    Gfx::ScopedSourceFactory source{&Gfx::ScriptedSource::CreateStandard};
    Gfx::Window window;
    Flarx facade;
};

TEST_F(FacadeWithAdapter, BuildsTheDeviceOnceAndTearsItDownOnce)
{
    // The cast confirms that the device will come from the scripted adapter, whose record of
    // create calls is counted below.
    auto* scripted = dynamic_cast<Gfx::ScriptedSource*>(facade.GetD3D().GetD3D());
    ASSERT_NE(scripted, nullptr);

    EXPECT_EQ(facade.Init3D(&window, 320, 200, nullptr), Gfx::kOk);
    Gfx::Device* device = facade.GetD3D().GetD3DDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(facade.GetRender()->GetScreenTextMaterial(), nullptr) << "the draw queue is ready";
    // A second call with another size succeeds but keeps the existing device, so the adapter still
    // records one creation.
    EXPECT_EQ(facade.Init3D(&window, 640, 480, nullptr), Gfx::kOk);
    EXPECT_EQ(facade.GetD3D().GetD3DDevice(), device) << "no second device";
    EXPECT_EQ(scripted->GetCreateCalls().size(), 1u);

    facade.Destroy3D();
    EXPECT_EQ(facade.GetRender(), nullptr);
    EXPECT_EQ(facade.GetD3D().GetD3DDevice(), nullptr);
    // Repeating the teardown and drawing the overlay with no renderer must both do nothing
    // harmful. Teardown is final: Init3D then returns kInvalidCall instead of building a new
    // renderer.
    facade.Destroy3D();
    facade.Test(10, 10);
    EXPECT_EQ(facade.Init3D(&window, 320, 200, nullptr), Gfx::kInvalidCall);
    // Even the refused Init3D is reported by its return value alone, not by a message to the user.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(Flarx, DirectionTablesSpreadUnitDirections)
{
    Flarx facade;
    ASSERT_EQ(facade.GetNumDirs2D(), 32);
    // Two poles and 30 rings of 32 directions make 962. Entry 0 is the top pole, direction j of a
    // ring sits at 1 + 32 * ring + j, and entry 961, which is 1 + 32 * 30, is the bottom pole.
    ASSERT_EQ(facade.GetNumDirs3D(), 962);
    const Vector2* dirs2D = facade.GetDirs2D();
    for (int k = 0; k < 32; ++k)
    {
        const double angle = 2.0 * 3.14159265358979 * k / 32.0;
        EXPECT_NEAR(dirs2D[k].x, std::cos(angle), 1e-5) << k;
        EXPECT_NEAR(dirs2D[k].y, std::sin(angle), 1e-5) << k;
    }
    // Entry 8 is a quarter turn, 8 * 11.25 degrees. Its x is compared with the cosine of a rounded
    // float angle, which is tiny but not exactly zero, hence the tolerance.
    EXPECT_NEAR(dirs2D[8].x, std::cos(kPi / 2), 1e-6);
    EXPECT_FLOAT_EQ(dirs2D[8].y, 1.0f);

    const Vector3* dirs3D = facade.GetDirs3D();
    EXPECT_EQ(dirs3D[0], (Vector3{0, 0, 1}));
    EXPECT_EQ(dirs3D[961], (Vector3{0, 0, -1}));
    float lastHeight = 1.0f;
    for (int ring = 0; ring < 30; ++ring)
    {
        const float height = dirs3D[1 + 32 * ring].z;
        EXPECT_LT(height, lastHeight) << "rings run from the top down, each at its own height";
        EXPECT_GT(height, -1.0f);
        lastHeight = height;
        for (int j = 0; j < 32; ++j)
        {
            const Vector3& d = dirs3D[1 + 32 * ring + j];
            EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f) << ring << "/" << j;
            // Exact equality, since one height is shared by all 32 directions of a ring.
            EXPECT_EQ(d.z, height);
            // The ring's j-th direction points the way of the planar one.
            const float across = std::sqrt(d.x * d.x + d.y * d.y);
            // Dividing by the horizontal length leaves a planar unit vector. That length is not
            // zero, because the heights were just shown to lie strictly between the poles.
            EXPECT_NEAR(d.x / across, dirs2D[j].x, 1e-5f);
            EXPECT_NEAR(d.y / across, dirs2D[j].y, 1e-5f);
        }
    }
    // Heights evenly spread from pole to pole, as an even spread over the
    // sphere needs: the same step between rings and from the poles.
    const float step = 1.0f - dirs3D[1].z;
    // From 1 to -1 there are 31 equal gaps, so the step is 2/31, about 0.0645. Ring 0 lies near
    // 0.9355 and ring 29 near -0.9355; the last gap is measured to the bottom pole.
    for (int ring = 0; ring < 30; ++ring)
    {
        const float below = ring < 29 ? dirs3D[1 + 32 * (ring + 1)].z : -1.0f;
        EXPECT_NEAR(dirs3D[1 + 32 * ring].z - below, step, 1e-5f) << ring;
    }
}

TEST(Flarx, RandomDirectionsDrawEveryEntry)
{
    Flarx facade;
    // A fixed seed makes the draws the same on every run, so the counts and averages below cannot
    // fail by chance.
    facade.rand.Seed(5489);
    // Holds addresses, not values: the draws return references into the table, so the set's size
    // is the number of different entries drawn, and its lowest address must be the start of the
    // table.
    std::set<const Vector2*> planar;
    for (int i = 0; i < 2000; ++i)
        planar.insert(&facade.RandomDir2D());
    EXPECT_EQ(planar.size(), 32u);
    EXPECT_EQ(*planar.begin(), facade.GetDirs2D());

    std::set<const Vector3*> spatial;
    Vector3 sum;
    int upper = 0;
    // About 41 draws for each of the 962 entries, enough to expect every one to turn up at least
    // once.
    const int draws = 40000;
    for (int i = 0; i < draws; ++i)
    {
        const Vector3& d = facade.RandomDir3D();
        spatial.insert(&d);
        sum = sum + d;
        // Ring 14 lies at 1/31 and ring 15 at -1/31, so no ring is on the equator. With the poles,
        // 481 of the 962 entries point up, which is the half expected below.
        upper += d.z > 0 ? 1 : 0;
    }
    EXPECT_EQ(spatial.size(), 962u);
    EXPECT_NEAR(sum.z / draws, 0.0f, 0.02f) << "as many directions point down as up";
    EXPECT_NEAR(static_cast<float>(upper) / draws, 0.5f, 0.02f);
}

TEST(Flarx, ScreenAndWorldMeetAlongTheRay)
{
    Flarx facade;
    Flarion::View& view = facade.GetView();
    view.SetViewRegion(0, 0, 640, 480);
    view.SetPerspective(kPi / 3, 640.0f / 480.0f, 0.5f, 500.0f);
    view.Update();
    Flarion::Camera& camera = facade.GetCamera();
    camera.SetPosition(Vector3{0, -10, 2});
    camera.PointAt(Vector3{0, 0, 0});

    // The middle of the view looks at what the camera looks at.
    Vector3 origin;
    Vector3 direction;
    facade.ScreenToRay(320, 240, origin, direction);
    // The ray starts at the camera itself; a start 0.5 along it would give a y of about -9.51.
    EXPECT_NEAR(origin.y, -10.0f, 1e-5f);
    const Vector3 toTarget = Normalise(Vector3{0, 10, -2});
    EXPECT_NEAR(direction.x, toTarget.x, 1e-5f);
    EXPECT_NEAR(direction.y, toTarget.y, 1e-5f);
    EXPECT_NEAR(direction.z, toTarget.z, 1e-5f);

    // A point on the ray through a pixel is seen at that pixel.
    for (const auto& [x, y] : {std::pair{10, 20}, std::pair{600, 400}, std::pair{320, 240}})
    {
        facade.ScreenToRay(x, y, origin, direction);
        Vector3 screen;
        float inverseW = 0.0f;
        // Any distance in front of the camera should land on the same pixel; 25 lies well inside
        // the range of 0.5 to 500 given to the perspective.
        ASSERT_TRUE(facade.WorldToScreen(origin + direction * 25.0f, screen, inverseW));
        EXPECT_NEAR(screen.x, static_cast<float>(x), 0.01f);
        EXPECT_NEAR(screen.y, static_cast<float>(y), 0.01f);
        EXPECT_GT(inverseW, 0.0f);
    }

    // Behind the camera there is no place on the screen.
    Vector3 screen{1, 1, 1};
    // Starts at 1 so that the zero written on failure can be told from a value left untouched.
    float inverseW = 1.0f;
    // The camera stands at y = -10 and looks towards positive y, so this point is 10 units behind
    // it.
    EXPECT_FALSE(facade.WorldToScreen(Vector3{0, -20, 2}, screen, inverseW));
    EXPECT_EQ(inverseW, 0.0f);
}

TEST_F(FacadeWithAdapter, TestOverlayDrawsTheMarkerAlongTheRayAndThreeLines)
{
    ASSERT_EQ(facade.Init3D(&window, 640, 480, nullptr), Gfx::kOk);
    facade.GetView().SetViewRegion(0, 0, 640, 480);
    facade.GetView().SetPerspective(kPi / 3, 640.0f / 480.0f, 0.5f, 500.0f);
    facade.GetView().Update();

    facade.Test(100, 50);
    Flarion::Render3D* render = facade.GetRender();
    Vector3 origin;
    Vector3 direction;
    // Asks for the ray of the same pixel that was given to Test, so the marker is checked against
    // the conversion and not against fixed coordinates.
    facade.ScreenToRay(100, 50, origin, direction);
    // Text is queued as the draws come: two lines, the marker, the last line.
    ASSERT_EQ(render->GetWorldQueue().GetCount(), 4);
    const Flarion::Render3D::Geometry* marker = *render->GetWorldQueue().At(2);
    for (int i : {0, 1, 3})
        EXPECT_EQ((*render->GetWorldQueue().At(i))->material,
                  static_cast<const Flarion::Material*>(render->GetScreenTextMaterial()))
            << i;
    // The marker's world matrix places it 10 units along the ray from its origin.
    const Vector3 at = marker->world.GetTranslation();
    EXPECT_NEAR(at.x, origin.x + 10 * direction.x, 1e-4f);
    EXPECT_NEAR(at.y, origin.y + 10 * direction.y, 1e-4f);
    EXPECT_NEAR(at.z, origin.z + 10 * direction.z, 1e-4f);
    EXPECT_EQ(marker->primitiveCount, 1u);
    EXPECT_EQ(marker->vertexSize, 24u);
    EXPECT_EQ(render->GetTextLine(), 40);
    render->Reset();
}

TEST(Flarx, TheBackgroundColourReachesTheViewAtOnce)
{
    Flarx facade;
    const Colour blue(0xFF1020C0);
    ASSERT_TRUE(facade.GetOptions().FindProperty("Background colour")->SetValue(&blue, nullptr));
    EXPECT_EQ(facade.GetView().GetClearColour().GetValue(), 0xFF1020C0u);
    const Colour grid(0xFF00FF00);
    // Changing a different colour must leave the view's clear colour as it was.
    facade.GetOptions().FindProperty("Grid Colour")->SetValue(&grid, nullptr);
    EXPECT_EQ(facade.GetView().GetClearColour().GetValue(), 0xFF1020C0u);
}

} // namespace
