/*
 * Checks the key-frame properties directly, without a graph: how they describe themselves,
 * compare, reset and copy their tracks. The tests work on a TrackOwner, whose Fill gives its
 * tracks known keys, and mostly reach a track both through its property and as the owner's own
 * member, so a result can be seen from either side. Several tests compare against a second,
 * separately filled owner, which serves as the untouched reference.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/foundation/properties/property_test_support.h"
#include "tests/keyframes/key_frame_test_support.h"

using namespace PLib;
using KeyFrameTest::TrackOwner;
using PropertyTest::Log;
using PropertyTest::LoggingObserver;

namespace
{

// Looks only in the "Tracks" group. A name that is not found gives null, which the cast passes on,
// so callers check the result. The cast itself is unchecked and relies on that group holding
// key-frame properties.
const PropertyKeyFrameBase* Track(const TrackOwner& owner, const char* name)
{
    return static_cast<const PropertyKeyFrameBase*>(owner.FindProperty(name, "Tracks"));
}

TEST(KeyFrameProperties, DescribeThemselvesForTheGraphAndTheDocument)
{
    TrackOwner owner("E");
    struct Case
    {
        const char* property;
        PropertyTypeId id;
        const char* typeName;
        float xScale, yMin, yMax;
        bool yAuto;
    };
    // In each row either the y range is set and automatic scaling is off, or the range is 0 to 0
    // and automatic scaling is on.
    const Case cases[] = {
        {"Drift", 10, "Vector2KeyFrame", 1, -1, 1, false},
        {"Velocity", 11, "Vector3KeyFrame", 1, -1, 1, false},
        {"Extra", 12, "Vector4KeyFrame", 1, 0, 0, true},
        {"Spin", 13, "QuaternionKeyFrame", 1, -1, 1, false},
        {"Rate", 14, "FloatKeyFrame", 1, 0, 0, true},
        {"Colour", 15, "ColourKeyFrame", 1, 0, 1, false},
        {"UV", 16, "UV2KeyFrame", 1, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        const PropertyKeyFrameBase* p = Track(owner, c.property);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTypeId(), c.id);
        EXPECT_EQ(p->GetTypeName().str(), c.typeName);
        EXPECT_EQ(p->GetXScale(), c.xScale);
        EXPECT_EQ(p->GetYScaleMin(), c.yMin);
        EXPECT_EQ(p->GetYScaleMax(), c.yMax);
        EXPECT_EQ(p->IsYAutoScale(), c.yAuto);
        // A track offered as its own replacement must be accepted, which committing an edit made
        // in place depends on.
        EXPECT_TRUE(p->ValidateChange(p->GetData(), p->GetData(), nullptr));
    }

    auto* drift = static_cast<PropertyVector2KeyFrame*>(owner.FindProperty("Drift"));
    auto* velocity = static_cast<PropertyVector3KeyFrame*>(owner.FindProperty("Velocity"));
    auto* extra = static_cast<PropertyVector4KeyFrame*>(owner.FindProperty("Extra"));
    EXPECT_FALSE(drift->IsNormalised());
    EXPECT_TRUE(velocity->IsNormalised());
    EXPECT_FALSE(extra->IsNormalised());
    extra->SetNormalised(true);
    EXPECT_TRUE(extra->IsNormalised());
    EXPECT_EQ(drift->GetXLabel().str() + drift->GetYLabel().str(), "XY");
    EXPECT_EQ(velocity->GetXLabel().str() + velocity->GetYLabel().str() +
                  velocity->GetZLabel().str(),
              "XYZ");
    velocity->SetZLabel("Up");
    EXPECT_EQ(velocity->GetZLabel().str(), "Up");

    const auto* uv = static_cast<const PropertyUV2KeyFrame*>(owner.FindProperty("UV"));
    EXPECT_EQ(uv->GetTextureFile(), &owner.texture); // refers to the owner's, not a copy
    EXPECT_EQ(uv->GetKeyFrame(), &owner.uv);
}

TEST(KeyFrameProperties, EqualWhenTypeAndEveryKeyMatch)
{
    TrackOwner a("A");
    TrackOwner b("B");
    a.Fill();
    b.Fill();
    // Only one of the two owners has its array built, so the comparisons below fail if that
    // derived state is taken into account.
    a.velocity.Rebuild(); // built or not makes no difference
    for (const char* name : {"Rate", "Colour", "Spin", "Drift", "Velocity", "Extra", "UV"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(a.FindProperty(name)->IsEqual(b.FindProperty(name)));
        EXPECT_FALSE(a.FindProperty(name)->IsEqual(nullptr));
    }
    // A Vector4 track with the same keys but another type id.
    b.uv = a.extra;
    // The keys are equal, but "Extra" has type id 12 and "UV" has 16, and that alone makes them
    // unequal.
    EXPECT_FALSE(a.FindProperty("Extra")->IsEqual(b.FindProperty("UV")));

    struct Case
    {
        const char* what;
        void (*change)(TrackOwner&);
    };
    const Case cases[] = {
        {"a time",
         [](TrackOwner& o)
         {
             // Builds the track anew with the values 1.5, -2 and 3 that Fill gives it, so that the
             // time of the middle key makes the difference.
             o.rate = KeyFrame<float>();
             o.rate.AddKey(0, 1.5f);
             o.rate.AddKey(0.3f, -2);
             o.rate.AddKey(1, 3);
         }},
        {"a value",
         [](TrackOwner& o)
         {
             o.rate.RemoveKey(2);
             o.rate.AddKey(1, 3.5f);
         }},
        {"a key more",
         [](TrackOwner& o)
         {
             // There is already a key with this time and value. Adding it again makes a second
             // one, so the tracks differ in their number of keys only.
             o.rate.AddKey(1, 3);
         }},
        {"no keys",
         [](TrackOwner& o)
         {
             o.rate.Clear();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TrackOwner changed("C");
        changed.Fill();
        c.change(changed);
        EXPECT_FALSE(a.FindProperty("Rate")->IsEqual(changed.FindProperty("Rate")));
        // Asked in both directions, because a comparison that ran over the keys of one side only
        // could miss the extra key on the other.
        EXPECT_FALSE(changed.FindProperty("Rate")->IsEqual(a.FindProperty("Rate")));
    }

    // One component of one key.
    b.velocity.RemoveKey(1);
    // The third component is a mere 1e-7, to show that values are compared exactly and without a
    // tolerance.
    b.velocity.AddKey(0.5f, {0.6f, 0.8f, 1e-7f});
    EXPECT_FALSE(a.FindProperty("Velocity")->IsEqual(b.FindProperty("Velocity")));
}

TEST(KeyFrameProperties, ResetLeavesNoKeys)
{
    TrackOwner owner("E");
    owner.Fill();
    // Builds the array first, so that there is something for Reset to throw away.
    owner.rate.Rebuild();
    for (const PropertyGroup* group : owner.GetGroups())
        if (group->GetName() == "Tracks")
            for (Property* p : group->GetProperties())
            {
                SCOPED_TRACE(p->GetName().str());
                p->Reset();
                EXPECT_EQ(p->GetDataSize(), 4u);
            }
    EXPECT_EQ(owner.rate.GetKeyCount(), 0);
    EXPECT_FALSE(owner.rate.IsArrayValid());
    EXPECT_EQ(owner.rate.GetKeyArray(), nullptr);
    // Preset to a value the track could not have produced, to show that a failed GetValue leaves
    // the output alone.
    float out = -1;
    EXPECT_FALSE(owner.rate.GetValue(0.5f, out));
    EXPECT_EQ(out, -1);
    // The interpolator is the owner's set-up, not a value: it stays.
    EXPECT_NE(owner.rate.GetInterpolator(), nullptr);
}

TEST(KeyFrameProperties, SetValueCopiesTheTrackInTimeOrder)
{
    TrackOwner owner("E");
    owner.Fill();
    Log log;
    LoggingObserver observer("O", &log);
    owner.AddObserver(&observer);

    KeyFrame<float> edited = owner.rate;
    // Two keys at the same time are both kept, in the order they were added: 7 comes before 8.
    edited.AddKey(0.5f, 7);
    edited.AddKey(0.5f, 8);
    edited.Rebuild();
    Property* rate = owner.FindProperty("Rate");
    ASSERT_TRUE(rate->SetValue(&edited, nullptr));
    // The change is validated first, then announced, and reported once it is made.
    EXPECT_EQ(log, (Log{"O:validate(Rate)", "O:begin(Rate)", "O:change(Rate)"}));
    ASSERT_EQ(owner.rate.GetKeyCount(), 5);
    std::vector<float> values;
    for (const auto& key : owner.rate.GetKeys())
        values.push_back(key.value);
    EXPECT_EQ(values, (std::vector<float>{1.5f, -2, 7, 8, 3}));
    EXPECT_FALSE(owner.rate.IsArrayValid()); // its own, built when needed
    float out = 0;
    ASSERT_TRUE(owner.rate.GetValue(0.5f, out));
    // Where two keys share a time, the value at exactly that time is that of the first.
    EXPECT_EQ(out, 7);

    // The copy takes the source's interpolator too.
    KeyFrame<float> plain;
    plain.AddKey(0, 1);
    ASSERT_TRUE(rate->SetValue(&plain, nullptr));
    // The new track has no interpolator, so the owner's is gone after the copy. Reset, by
    // contrast, keeps it.
    EXPECT_EQ(owner.rate.GetInterpolator(), nullptr);
    EXPECT_FALSE(rate->SetData(nullptr, nullptr));
    owner.RemoveObserver(&observer);
}

TEST(KeyFrameProperties, CommittingAPropertysOwnTrackKeepsIt)
{
    TrackOwner owner("E");
    owner.Fill();
    TrackOwner filled("F");
    filled.Fill();

    // An editor that commits the track it edits in place.
    for (const char* name : {"Rate", "Colour", "Spin", "Drift", "Velocity", "Extra", "UV"})
    {
        SCOPED_TRACE(name);
        Property* p = owner.FindProperty(name);
        // Source and target are the same object here. A copy that emptied the target before
        // reading the source would lose every key.
        EXPECT_TRUE(p->SetValue(p->GetData(), nullptr));
        EXPECT_TRUE(p->IsEqual(filled.FindProperty(name)));
    }
    // Copying an owner's values onto itself.
    owner.CopyValues(owner, false);
    for (const char* name : {"Rate", "Colour", "Spin", "Drift", "Velocity", "Extra", "UV"})
        EXPECT_TRUE(owner.FindProperty(name)->IsEqual(filled.FindProperty(name))) << name;
    float out = 0;
    ASSERT_TRUE(owner.rate.GetValue(1, out));
    EXPECT_EQ(out, 3);
}

TEST(KeyFrameProperties, CopyValuesCopiesEveryTrackAndValue)
{
    TrackOwner source("S");
    source.Fill();
    TrackOwner target("T");
    // A key that the source does not have. It must be gone after the copy, so tracks are replaced
    // and not merged.
    target.rate.AddKey(0.5f, 100);
    target.CopyValues(source, false);
    for (const PropertyGroup* group : source.GetGroups())
        for (const Property* p : group->GetProperties())
            if (p != source.GetNameProperty())
            {
                EXPECT_TRUE(target.FindProperty(p->GetName())->IsEqual(p)) << p->GetName().str();
            }
    // The name is the one value left out of the copy, which is why the loop above skips it.
    EXPECT_EQ(target.GetName().str(), "T");
}

} // namespace
