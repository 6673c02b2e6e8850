/*
 * Checks how a change to one of an emitter's named properties reaches the state that depends on
 * it, and how edits made with the emitter's handle come back as property changes. The first tests
 * write through the fixture's Set, whose result tells whether the value was accepted, and then
 * read the emitter, its material or its handle. The last two go the other way: they drag or turn
 * the handle and let an observer record what an undo history would receive. That observer is a
 * local of the test, so it is detached before the test ends.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "foundation/properties/properties.h"
#include "railixfx/emitter.h"
#include "railixfx/emitter_handle.h"
#include "railixfx/railix_material.h"
#include "selection/undo_redo.h"
#include "selection/ur_property_change_cmd.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/support/math_expect.h"

namespace
{

using RailixTest::EmitterFixture;
using TestSupport::Near;

// Builds a track with keys at the two ends, times 0 and 1; values between them are left to the
// interpolator.
KeyFrame<float> Track(float atStart, float atEnd)
{
    KeyFrame<float> track;
    track.AddKey(0.0f, atStart);
    track.AddKey(1.0f, atEnd);
    track.SetInterpolator(StandardInterpolator<float>());
    return track;
}

using EmitterChangeTest = EmitterFixture;

TEST_F(EmitterChangeTest, VerticalSpeedClampKeepsItsOrder)
{
    // A reversed pair is accepted and sorted, not refused: (10, -5) is kept as (-5, 10), so the
    // lower bound comes first.
    EXPECT_TRUE(Set("Vertical speed clamp", Vector2{10, -5}));
    EXPECT_EQ(emitter->GetVerticalSpeedClamp(), (Vector2{-5, 10}));
    EXPECT_TRUE(Set("Vertical speed clamp", Vector2{-1, 3}));
    EXPECT_EQ(emitter->GetVerticalSpeedClamp(), (Vector2{-1, 3}));
}

TEST_F(EmitterChangeTest, PreviewAgeSetsTheClockOnlyWhilePaused)
{
    // The preview age is a fraction of the life time: 0.25 of 4 gives an age of 1.
    EXPECT_TRUE(Set("Life time", 4.0f));
    EXPECT_TRUE(Set("Preview at age", 0.25f));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.25f);
    EXPECT_EQ(emitter->GetAge(), 1.0f);

    // While the emitter ages, a new preview age is still accepted and stored, but the clock is
    // left alone.
    EXPECT_TRUE(Set("Preview aging", true));
    EXPECT_TRUE(Set("Preview at age", 0.75f));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.25f) << "an aging emitter keeps its own clock";
    EXPECT_EQ(emitter->GetAge(), 1.0f);

    // Pausing applies the preview age stored in the meantime: 0.75 of 4 gives an age of 3.
    EXPECT_TRUE(Set("Preview aging", false));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.75f);
    EXPECT_EQ(emitter->GetAge(), 3.0f);
    EXPECT_FALSE(emitter->IsFinished());

    // A refused value leaves the previous one in place, here 0.75 and, for the scale below, 1.
    EXPECT_FALSE(Set("Preview at age", 1.5f)) << "outside 0 to 1";
    EXPECT_EQ(emitter->GetPreviewAge(), 0.75f);
    EXPECT_FALSE(Set("Export scale", 0.00001f));
    EXPECT_EQ(emitter->GetExportScale(), 1.0f);
}

TEST_F(EmitterChangeTest, LifeTimeGivesItsInverse)
{
    struct Row
    {
        float lifeTime, inverse;
    };
    // Zero gives 1 in place of a division by zero, and a negative life time counts by its
    // magnitude: -4 gives 1/4.
    for (const Row& row : {Row{0, 1}, Row{-4, 0.25f}, Row{2, 0.5f}, Row{0.5f, 2}})
    {
        EXPECT_TRUE(Set("Life time", row.lifeTime));
        EXPECT_EQ(emitter->GetInverseLifeTime(), row.inverse) << row.lifeTime;
    }
    // The loop leaves the life time at 0.5, so the age here is 0.25. Recomputing it for a life
    // time of 10 would give 5.
    EXPECT_TRUE(Set("Preview at age", 0.5f));
    const float age = emitter->GetAge();
    EXPECT_TRUE(Set("Life time", 10.0f));
    EXPECT_EQ(emitter->GetAge(), age) << "the age is not recomputed";
}

TEST_F(EmitterChangeTest, FaceDownParticlesAreDoubleSided)
{
    const RailixMaterial* material = emitter->GetRailixMaterial();
    EXPECT_EQ(material->GetCullMode(), Gfx::Cull::CCW);
    // Type 4 comes back between the others, so the cull mode must be restored on leaving it as
    // well as changed on entering it.
    for (uint32_t type : {4u, 1u, 4u, 2u, 4u, 16u})
    {
        EXPECT_TRUE(Set("Particle Type", type));
        EXPECT_EQ(material->GetCullMode(), type == 4 ? Gfx::Cull::None : Gfx::Cull::CCW) << type;
    }
}

TEST_F(EmitterChangeTest, MaxParticleLife)
{
    struct Row
    {
        float life0, life1, variance0, variance1, expected;
    };
    // The largest life key plus the largest variance key, negative keys as 0.
    for (const Row& row :
         {Row{2, 3, 0.5f, -1, 3.5f}, Row{-2, -3, -0.5f, -1, 1}, Row{0.25f, 0.5f, 0.25f, 0, 0.75f},
          Row{0, 0, 0, 0, 1}, Row{-1, 0.5f, 0, 0, 0.5f}})
    {
        // In the first row the largest keys are 3 and 0.5, giving 3.5. A sum of 0, as in the
        // second and fourth rows, becomes 1, which keeps the inverse finite.
        EXPECT_TRUE(Set("Particle life", Track(row.life0, row.life1)));
        EXPECT_TRUE(Set("Particle life variance", Track(row.variance0, row.variance1)));
        EXPECT_EQ(emitter->GetMaxParticleLife(), row.expected) << row.life0 << " " << row.life1;
        EXPECT_EQ(emitter->GetInverseMaxParticleLife(), 1.0f / row.expected);
    }
}

TEST_F(EmitterChangeTest, OrientationIsKeptNormalised)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        Quaternion given, kept;
    };
    // (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). A zero or NaN quaternion has no
    // direction to keep, so it is accepted but replaced by the identity.
    for (const Row& row : {Row{{0, 0, 2, 0}, {0, 0, 1, 0}}, Row{{0, 3, 0, 4}, {0, 0.6f, 0, 0.8f}},
                           Row{{0, 0, 0, 0}, {0, 0, 0, 1}}, Row{{nan, 0, 0, 1}, {0, 0, 0, 1}}})
    {
        EXPECT_TRUE(Set("Orientation", row.given));
        EXPECT_TRUE(Near(emitter->GetEmissionOrientation(), row.kept));
        EXPECT_TRUE(Near(emitter->GetHandle()->GetOrientation(), row.kept));
    }
}

TEST_F(EmitterChangeTest, EditingOffsetMovesTheHandle)
{
    EXPECT_TRUE(Set("Offset", Vector3{1, 2, 3}));
    EmitterHandle* handle = emitter->GetHandle();
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 2, 3}));
    // The handle is placed relative to the effect: moving the effect moves it.
    emitter->SetPosition(Vector3{10, 0, 0});
    EXPECT_TRUE(Near(handle->GetTransformation().GetTranslation(), Vector3{11, 2, 3}));
}

// Records every change of an owner for undo, as the editor's document does:
// the value at begin-change goes onto the undo stack.
class UndoRecorder : public PLib::PropertyOwnerObserver
{
public:
    // This runs before the new value is stored, so the command is made while the property still
    // holds the old one. The const_cast is needed because observers get a const property.
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property& p, const void*) override
    {
        history.PushUndo(new URPropertyChangeCmd(const_cast<PLib::Property*>(&p)));
    }
    void OnChange(PLib::PropertyOwner*, const PLib::Property&) override { ++changes; }

    UndoRedo history{128};
    int changes = 0;
};

TEST_F(EmitterChangeTest, ADragIsOneUndoableChange)
{
    // Set before the recorder is attached, so the history counts the drag alone.
    EXPECT_TRUE(Set("Offset", Vector3{1, 0, 0}));
    UndoRecorder recorder;
    emitter->AddObserver(&recorder);
    EmitterHandle* handle = emitter->GetHandle();

    handle->MoveBegin();
    // Five steps of 1 at a factor of 0.5 add up to 2.5 along y.
    for (int step = 0; step < 5; ++step)
    {
        handle->MoveGlobal(Vector3{0, 1, 0}, 0.5f);
        // The emitter follows the drag at once, without notifications.
        EXPECT_EQ(emitter->GetOffset(), handle->GetPosition());
    }
    EXPECT_EQ(recorder.history.GetUndoCount(), 0);
    handle->MoveDone();

    EXPECT_EQ(recorder.history.GetUndoCount(), 1);
    EXPECT_EQ(recorder.changes, 1);
    EXPECT_EQ(emitter->GetOffset(), (Vector3{1, 2.5f, 0}));
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 2.5f, 0})) << "the release does not move it";

    // The emitter already held the dragged offset at release, so begin-change must see the offset
    // from before the drag; otherwise undo would change nothing.
    ASSERT_TRUE(recorder.history.Undo());
    EXPECT_EQ(emitter->GetOffset(), (Vector3{1, 0, 0})) << "the change starts where the drag did";
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 0, 0})) << "undo brings the handle back";
    ASSERT_TRUE(recorder.history.Redo());
    EXPECT_EQ(emitter->GetOffset(), (Vector3{1, 2.5f, 0}));
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 2.5f, 0}));
    emitter->RemoveObserver(&recorder);
}

TEST_F(EmitterChangeTest, ATurnIsOneUndoableChange)
{
    UndoRecorder recorder;
    emitter->AddObserver(&recorder);
    EmitterHandle* handle = emitter->GetHandle();

    handle->RotateBegin();
    // The two turns about one axis add up to 0.7 radians. A quaternion holds half the angle, hence
    // the 0.35 below.
    handle->RotateLocalX(0.3f);
    handle->RotateLocalX(0.4f);
    EXPECT_EQ(emitter->GetEmissionOrientation(), handle->GetOrientation());
    handle->RotateDone();

    EXPECT_EQ(recorder.history.GetUndoCount(), 1);
    EXPECT_EQ(recorder.changes, 1);
    const Quaternion turned{std::sin(0.35f), 0, 0, std::cos(0.35f)};
    EXPECT_TRUE(Near(emitter->GetEmissionOrientation(), turned, 1e-5f));
    EXPECT_EQ(handle->GetOrientation(), emitter->GetEmissionOrientation());

    ASSERT_TRUE(recorder.history.Undo());
    EXPECT_EQ(emitter->GetEmissionOrientation(), Quaternion::Identity);
    EXPECT_TRUE(Near(handle->GetOrientation(), Quaternion::Identity));
    emitter->RemoveObserver(&recorder);
}

} // namespace
