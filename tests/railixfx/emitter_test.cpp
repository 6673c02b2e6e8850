#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "foundation/properties/properties.h"
#include "railixfx/emitter.h"
#include "railixfx/emitter_handle.h"
#include "railixfx/railix_material.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/support/math_expect.h"

namespace
{

using RailixTest::EmitterFixture;
using TestSupport::Near;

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
    EXPECT_TRUE(Set("Vertical speed clamp", Vector2{10, -5}));
    EXPECT_EQ(emitter->GetVerticalSpeedClamp(), (Vector2{-5, 10}));
    EXPECT_TRUE(Set("Vertical speed clamp", Vector2{-1, 3}));
    EXPECT_EQ(emitter->GetVerticalSpeedClamp(), (Vector2{-1, 3}));
}

TEST_F(EmitterChangeTest, PreviewAgeSetsTheClockOnlyWhilePaused)
{
    EXPECT_TRUE(Set("Life time", 4.0f));
    EXPECT_TRUE(Set("Preview at age", 0.25f));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.25f);
    EXPECT_EQ(emitter->GetAge(), 1.0f);

    EXPECT_TRUE(Set("Preview aging", true));
    EXPECT_TRUE(Set("Preview at age", 0.75f));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.25f) << "an aging emitter keeps its own clock";
    EXPECT_EQ(emitter->GetAge(), 1.0f);

    EXPECT_TRUE(Set("Preview aging", false));
    EXPECT_EQ(emitter->GetLifeFraction(), 0.75f);
    EXPECT_EQ(emitter->GetAge(), 3.0f);
    EXPECT_FALSE(emitter->IsFinished());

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
    for (const Row& row : {Row{0, 1}, Row{-4, 0.25f}, Row{2, 0.5f}, Row{0.5f, 2}})
    {
        EXPECT_TRUE(Set("Life time", row.lifeTime));
        EXPECT_EQ(emitter->GetInverseLifeTime(), row.inverse) << row.lifeTime;
    }
    EXPECT_TRUE(Set("Preview at age", 0.5f));
    const float age = emitter->GetAge();
    EXPECT_TRUE(Set("Life time", 10.0f));
    EXPECT_EQ(emitter->GetAge(), age) << "the age is not recomputed";
}

TEST_F(EmitterChangeTest, FaceDownParticlesAreDoubleSided)
{
    const RailixMaterial* material = emitter->GetRailixMaterial();
    EXPECT_EQ(material->GetCullMode(), Gfx::Cull::CCW);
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

// Records each change of an owner as undo would: the value's bytes at
// begin-change, and how many changes follow.
class ChangeRecorder : public PLib::PropertyOwnerObserver
{
public:
    struct Record
    {
        const PLib::Property* property;
        std::vector<uint8_t> before;
    };

    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property& p, const void*) override
    {
        PLib::ByteWriter out;
        PLib::PropertyError error;
        EXPECT_TRUE(p.WriteData(out, error));
        records.push_back(
            {&p, std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetPosition())});
    }
    void OnChange(PLib::PropertyOwner*, const PLib::Property&) override { ++changes; }

    // Puts the recorded value back as undo does: read the bytes, then send
    // the changed notification.
    void Undo(PLib::PropertyOwner& owner, const Record& record)
    {
        auto* property = const_cast<PLib::Property*>(record.property);
        PLib::ByteReader in(record.before.data(), record.before.size());
        PLib::PropertyError error;
        EXPECT_TRUE(property->ReadData(in, error));
        owner.SendChange(*property);
    }

    // The single change recorded, which must be of `property`, as the
    // value it started from.
    template <typename T>
    T OnlyChangeFrom(const PLib::Property* property) const
    {
        T before{};
        EXPECT_EQ(records.size(), 1u);
        EXPECT_EQ(changes, 1);
        if (records.size() != 1 || records[0].before.size() != sizeof before)
            return before;
        EXPECT_EQ(records[0].property, property);
        std::memcpy(&before, records[0].before.data(), sizeof before);
        return before;
    }

    std::vector<Record> records;
    int changes = 0;
};

TEST_F(EmitterChangeTest, ADragIsOneUndoableChange)
{
    EXPECT_TRUE(Set("Offset", Vector3{1, 0, 0}));
    ChangeRecorder recorder;
    emitter->AddObserver(&recorder);
    EmitterHandle* handle = emitter->GetHandle();

    handle->MoveBegin();
    for (int step = 0; step < 5; ++step)
    {
        handle->MoveGlobal(Vector3{0, 1, 0}, 0.5f);
        // The emitter follows the drag at once, without notifications.
        EXPECT_EQ(emitter->GetOffset(), handle->GetPosition());
    }
    EXPECT_TRUE(recorder.records.empty());
    handle->MoveDone();

    EXPECT_EQ(recorder.OnlyChangeFrom<Vector3>(emitter->FindProperty("Offset")), (Vector3{1, 0, 0}))
        << "the change starts where the drag started";
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(emitter->GetOffset(), (Vector3{1, 2.5f, 0}));
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 2.5f, 0})) << "the release does not move it";

    recorder.Undo(*emitter, recorder.records[0]);
    EXPECT_EQ(emitter->GetOffset(), (Vector3{1, 0, 0}));
    EXPECT_EQ(handle->GetPosition(), (Vector3{1, 0, 0})) << "undo brings the handle back";
    emitter->RemoveObserver(&recorder);
}

TEST_F(EmitterChangeTest, ATurnIsOneUndoableChange)
{
    ChangeRecorder recorder;
    emitter->AddObserver(&recorder);
    EmitterHandle* handle = emitter->GetHandle();

    handle->RotateBegin();
    handle->RotateLocalX(0.3f);
    handle->RotateLocalX(0.4f);
    EXPECT_EQ(emitter->GetEmissionOrientation(), handle->GetOrientation());
    handle->RotateDone();

    EXPECT_EQ(recorder.OnlyChangeFrom<Quaternion>(emitter->FindProperty("Orientation")),
              Quaternion::Identity);
    ASSERT_EQ(recorder.records.size(), 1u);
    const Quaternion turned{std::sin(0.35f), 0, 0, std::cos(0.35f)};
    EXPECT_TRUE(Near(emitter->GetEmissionOrientation(), turned, 1e-5f));
    EXPECT_EQ(handle->GetOrientation(), emitter->GetEmissionOrientation());

    recorder.Undo(*emitter, recorder.records[0]);
    EXPECT_TRUE(Near(handle->GetOrientation(), Quaternion::Identity));
    emitter->RemoveObserver(&recorder);
}

} // namespace
