/*
 * Tests the plain vector, colour and quaternion properties, mostly through the "Values" group of a
 * TrackOwner: their reported type and size, defaults, raw byte form and equality. Two tests build
 * PropertyVector3 and PropertyVector2 directly over a local vector to check the normalise rule,
 * which ValidateChange applies and SetValue must obey before it stores anything.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "tests/keyframes/key_frame_test_support.h"

using namespace PLib;
using KeyFrameTest::TrackOwner;

namespace
{

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(VectorProperties, DescribeThemselves)
{
    TrackOwner owner("E");
    struct Case
    {
        const char* property;
        PropertyTypeId id;
        const char* typeName;
        unsigned size;
    };
    const Case cases[] = {
        {"Offset2", 1018, "Vector2", 8},
        {"Direction", 1019, "Vector3", 12},
        {"Tint", 1020, "Colour4", 4},
        {"Turn", 1021, "Quaternion", 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        const Property* p = owner.FindProperty(c.property, "Values");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTypeId(), c.id);
        EXPECT_EQ(p->GetTypeName().str(), c.typeName);
        EXPECT_EQ(p->GetDataSize(), c.size);
    }

    // The casts are unchecked and rely on TrackOwner adding these types under these names; the
    // normalise flags tested next are the last arguments given there.
    auto* v2 = static_cast<PropertyVector2*>(owner.FindProperty("Offset2"));
    auto* v3 = static_cast<PropertyVector3*>(owner.FindProperty("Direction"));
    EXPECT_FALSE(v2->GetNormalise());
    EXPECT_TRUE(v3->GetNormalise());
    EXPECT_EQ(v2->GetXLabel().str() + v2->GetYLabel().str(), "XY");
    EXPECT_EQ(v3->GetXLabel().str() + v3->GetYLabel().str() + v3->GetZLabel().str(), "XYZ");
    v2->SetYLabel("V");
    EXPECT_EQ(v2->GetYLabel().str(), "V");
}

TEST(VectorProperties, ResetSetsEachTypesDefault)
{
    TrackOwner owner("E");
    // Filling first gives the values something to lose, so Reset has visible work to do.
    owner.Fill();
    for (const char* name : {"Offset2", "Direction", "Tint", "Turn"})
        owner.FindProperty(name)->Reset();
    EXPECT_EQ(owner.offset2, (Vector2{0, 0}));
    EXPECT_EQ(owner.direction, (Vector3{0, 0, 0}));
    EXPECT_EQ(owner.tint.GetValue(), 0xFFFFFFFFu);
    // The quaternion default has its 1 in the third component, so it is not Quaternion::Identity,
    // whose 1 comes last.
    EXPECT_EQ(owner.turn, (Quaternion{0, 0, 1, 0}));
}

TEST(VectorProperties, NormalisedVectorsRefuseLongOrNonFiniteValues)
{
    Vector3 value{0, 0, 1};
    PropertyVector3 direction("Direction", &value, 0, true);
    struct Case
    {
        Vector3 proposed;
        const char* message; // null: accepted
    };
    // The rule is a length of at most 1, not exactly 1. (0, 0, 1.01) has squared length 1.0201 and
    // (-1, 1, 0) has 2, so both are refused. A NaN makes ordinary comparisons false, so a test for
    // "longer than 1" alone would let it through.
    const Case cases[] = {
        {{0, 0, 1}, nullptr},
        {{0.6f, 0.8f, 0}, nullptr},
        {{0, 0, 0.5f}, nullptr}, // shorter is fine
        {{0, 0, 0}, nullptr},
        {{0, 0, 1.01f}, "Value '(0.000000, 0.000000, 1.010000)' not normalised."},
        {{-1, 1, 0}, "Value '(-1.000000, 1.000000, 0.000000)' not normalised."},
        {{NaN, 0, 0}, "Value '(nan, 0.000000, 0.000000)' not normalised."},
        {{0, NaN, 0.5f}, "Value '(0.000000, nan, 0.500000)' not normalised."},
        {{0, 0, Inf}, "Value '(0.000000, 0.000000, inf)' not normalised."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        PropertyError error;
        EXPECT_EQ(direction.ValidateChange(&value, &c.proposed, &error), c.message == nullptr);
        EXPECT_EQ(error.message.str(), c.message ? c.message : "");
        // A null error pointer must be accepted and must not alter the verdict.
        EXPECT_EQ(direction.ValidateChange(&value, &c.proposed, nullptr), c.message == nullptr);
    }

    // Through the change pipeline a refused value leaves the vector as it was.
    const Vector3 tooLong{0, 0, 1.01f};
    PropertyError error;
    EXPECT_FALSE(direction.SetValue(&tooLong, &error));
    EXPECT_EQ(value, (Vector3{0, 0, 1}));
    // The same value passes once the flag is off, so the flag has to be read at validation time
    // and not fixed at construction.
    direction.SetNormalise(false);
    EXPECT_TRUE(direction.SetValue(&tooLong, &error));
    EXPECT_EQ(value, tooLong);
}

TEST(VectorProperties, Vector2ValidatesOnlyWhenNormalised)
{
    Vector2 value;
    // Both properties point at one vector, so a differing verdict comes from the flag.
    PropertyVector2 free("Free", &value, 0, false);
    PropertyVector2 unit("Unit", &value, 0, true);
    struct Case
    {
        Vector2 proposed;
        const char* message; // from the normalised property; null: accepted
    };
    // (1, 0.1) has squared length 1.01, just over the limit. 1e30 squared exceeds the float range;
    // the value must still be refused, and its message prints the nearest float in full, 31 digits
    // before the point.
    const Case cases[] = {
        {{0.6f, -0.8f}, nullptr},
        {{0, 0.5f}, nullptr},
        {{1, 0.1f}, "Value '(1.000000, 0.100000)' not normalised."},
        {{-Inf, 0}, "Value '(-inf, 0.000000)' not normalised."},
        {{NaN, NaN}, "Value '(nan, nan)' not normalised."},
        {{1e30f, 5}, "Value '(1000000015047466219876688855040.000000, 5.000000)' not normalised."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        PropertyError error;
        EXPECT_TRUE(free.ValidateChange(&value, &c.proposed, &error));
        EXPECT_FALSE(error.failed);
        EXPECT_EQ(unit.ValidateChange(&value, &c.proposed, &error), c.message == nullptr);
        EXPECT_EQ(error.message.str(), c.message ? c.message : "");
    }
}

TEST(VectorProperties, ValuesStreamAsTheirRawBytes)
{
    TrackOwner owner("E");
    owner.Fill();
    struct Case
    {
        const char* property;
        std::vector<uint8_t> expected;
    };
    // The bytes follow from Fill, low byte first: 3.0f is 0x40400000, giving 00 00 40 40, and the
    // tint 0x80402010 gives 10 20 40 80.
    const Case cases[] = {
        {"Tint", {0x10, 0x20, 0x40, 0x80}}, // blue, green, red, alpha
        {"Offset2", {0, 0, 0x40, 0x40, 0, 0, 0x80, 0xC0}},
        {"Turn", {0, 0, 0, 0x3F, 0, 0, 0, 0xBF, 0, 0, 0, 0x3F, 0, 0, 0, 0x3F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        const Property* p = owner.FindProperty(c.property);
        ByteWriter out;
        PropertyError error;
        ASSERT_TRUE(p->WriteData(out, error));
        EXPECT_EQ(std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetPosition()),
                  c.expected);

        // This owner is never filled, so the equality below has to come from the bytes read.
        TrackOwner other("O");
        ByteReader in(out.GetData(), out.GetPosition());
        ASSERT_TRUE(other.FindProperty(c.property)->ReadData(in, error));
        EXPECT_TRUE(other.FindProperty(c.property)->IsEqual(p));
    }
    EXPECT_EQ(owner.tint.GetValue(), 0x80402010u);
}

TEST(VectorProperties, EqualityIsPerComponentAndPerType)
{
    TrackOwner a("A");
    TrackOwner b("B");
    a.Fill();
    b.Fill();
    for (const char* name : {"Offset2", "Direction", "Tint", "Turn"})
        EXPECT_TRUE(a.FindProperty(name)->IsEqual(b.FindProperty(name))) << name;
    // One component changes per property. The direction's x goes from 0 to 1e-7, which a
    // comparison with a tolerance could overlook, and the tint's alpha moves by a single step,
    // 0x80 to 0x81.
    b.turn.w = 0.4f;
    b.tint.SetAlpha(0x81);
    b.direction.x = 1e-7f;
    b.offset2.y = -3;
    for (const char* name : {"Offset2", "Direction", "Tint", "Turn"})
        EXPECT_FALSE(a.FindProperty(name)->IsEqual(b.FindProperty(name))) << name;
    // A Vector4 track is not a quaternion, whatever the bytes.
    EXPECT_FALSE(a.FindProperty("Turn")->IsEqual(a.FindProperty("Extra")));
    EXPECT_FALSE(a.FindProperty("Turn")->IsEqual(nullptr));
}

} // namespace
