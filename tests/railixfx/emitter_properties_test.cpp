/*
 * Pins down what a newly made Emitter shows to a property editor: groups, order, types, texts,
 * defaults, limits and graph settings, and also its handle and material. The table kProperties
 * holds the expectations that several tests walk through, and the order of its rows is itself the
 * expected display order. DescribeValue turns a property's untyped data into text, so that
 * defaults of different types can be compared with the table as strings. The fixture's tests run
 * with a facade published, while the last test runs without one.
 */
#include <cfloat>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/properties/properties.h"
#include "keyframes/keyframe_properties.h"
#include "railixfx/emitter.h"
#include "railixfx/emitter_handle.h"
#include "railixfx/railix_material.h"
#include "selection/selection_manager3d.h"
#include "tests/railixfx/emitter_fixture.h"

namespace
{

using RailixTest::EmitterFixture;

// What one property must look like. The type id is written as a plain number, so renumbering the
// PropertyTypeIds constants makes TypesTextsAndDefaults fail even if the code still agrees with
// itself.
struct PropertyRow
{
    // Used with `name` both to look the property up and to form the "group/name" entries of the
    // order test.
    const char* group;
    const char* name;
    // Besides being compared itself, this text selects the expected graph settings in the track
    // test.
    const char* typeName;
    int typeId;
    // The default value in the notation of DescribeValue.
    const char* defaultValue;
    // The tool tip and the description are compared character for character, so a change of
    // wording in the emitter needs the same change here.
    const char* toolTip;
    const char* description;
};

// Rows must stay in display order with each group's rows together, because GroupsInDisplayOrder
// compares them as a sequence. The group "(misc)" has no rows and is checked separately. A track's
// default lists its keys as time and value: "0: (0.2, 1); 1: (0.2, 1)" is a key at time 0 and one
// at time 1, both holding the vector (0.2, 1).
const PropertyRow kProperties[] = {
    {"Emitter", "Offset", "Vector3", 1019, "(0, 0, 0)", "New particle offset.",
     "Offset for calculating the initial position of new particles."},
    {"Emitter", "Orientation", "Quaternion", 1021, "(0, 0, 0, 1)", "Emitter orientation.",
     "Describes the orientation of the emitter. Particles are always emitted 'up' relative to the "
     "emitter facing."},
    {"Emitter", "Rate", "FloatKeyFrame", 14, "0: 1; 1: 1", "Particle emission rate.",
     "Rate at which particles are emitted in particles per second. Key framed on the emitter."},
    {"Emitter", "Velocity cone", "Vector3KeyFrame", 11, "0: (0, 0, 1); 1: (0, 0, 1)",
     "Initial particle velocity.",
     "Cone that describes the emitted velocity of particles. Z axis describes vertical speed and "
     "is fixed. X and Y axes describe random ranges that are applied to the laterally to emitted "
     "particles. Key framed on the emitter."},
    {"Emitter", "Z speed variance", "FloatKeyFrame", 14, "0: 0; 1: 0",
     "Particle vertical speed variance.",
     "Variance in the Z axis of the velocity cone for emitted particles. A random value from minus "
     "this number to the number is added. Key framed on the emitter"},
    {"Emitter", "Emitter size", "Vector3KeyFrame", 11, "0: (0, 0, 0); 1: (0, 0, 0)",
     "Emitter size for particle positioning.",
     "Controls the size of the emitter. The emitter can be considered a box in which new particles "
     "are randomly placed. The bigger the box, the more variance in the initial particle position. "
     "A box of zero size is a point and all particles are emitted at that point."},
    {"Particle", "Particle Type", "Enum", 7, "1", "Particle type.", "Type of particles to emit."},
    {"Particle", "Particle life", "FloatKeyFrame", 14, "0: 1; 1: 1", "Particle life time.",
     "Life time of particles in seconds. Key framed on the emitter."},
    {"Particle", "Particle life variance", "FloatKeyFrame", 14, "0: 0; 1: 0",
     "Variance in particle life.",
     "Variance in particle life. A random value between plus and minus this value is added to each "
     "emitted particle. Particles are not emitted when the calculated value is zero or less. Key "
     "framed on the emitter."},
    {"Particle", "Particle min/max size", "Vector2KeyFrame", 10, "0: (0.2, 1); 1: (0.2, 1)",
     "Particle min/max size.",
     "Controls the minimum and maximum size of the particles over the life of the emitter. Used in "
     "conjunction with 'Particle size control' to calculate the size at any given time. Key framed "
     "on the emitter."},
    {"Particle", "Particle size variance", "FloatKeyFrame", 14, "0: 0; 1: 0",
     "Particle size variance.",
     "Variance in the size of emitted particles in metres. Key framed on the emitter."},
    {"Particle", "Particle size control", "FloatKeyFrame", 14, "0: 0; 1: 1",
     "Particle size control.",
     "Controls the size of the particles over the life of the particle. Size is calculated as "
     "size_control*(max_size-min_size) + size_control*size_variance. Key framed on particle life."},
    {"Particle", "Particle colour", "ColourKeyFrame", 15, "0: FFFFFFFF; 1: 00FFFFFF",
     "Particle colour.",
     "Controls the colour of particles. Uses particle age divided by the particles life time for "
     "key framing.Key framed on the particle age."},
    {"Particle", "Particle rotation max", "FloatKeyFrame", 14, "0: 0; 1: 0",
     "Particle rotation rate max.",
     "Describes the maximum rotation rate of emitted particles. A random value up to this value is "
     "chosen for the rotation rate. Rate is in degrees per second. Key framed on the emitter."},
    {"Particle", "Gravity", "FloatKeyFrame", 14, "0: 1; 1: 1", "Gravity applied to particles.",
     "Downward acceleration applied to particles. Positive values pull particles down, whilst "
     "negative values push them up. Key framed on the emitter."},
    {"Particle", "Wind factor", "FloatKeyFrame", 14, "0: 1; 1: 1", "Particle wind factor.",
     "Scales the effect of wind on emitted particles. Key framed on the emitter."},
    {"Particle", "Vertical speed clamp", "Vector2", 1018, "(-254, 254)",
     "Particle vertical speed clamp.",
     "Describes the minimum and maximum vertical velocity of particles in metres per second."},
    {"Particle", "Velocity Dampening", "Vector3", 1019, "(0, 0, 0)", "Particle velocity dampening.",
     "Dampens the velocity of the particles. Key framed on the particle age."},
    {"Preview", "Life time", "float", 3, "1", "Emitter life time.",
     "Describes how long the emitter lasts in seconds. Used in game for Time based emitters. Only "
     "used for previewing for other emitter types."},
    {"Preview", "Wind Preview", "Vector3", 1019, "(0, 0, 0)", "Wind vector.",
     "Describes the direction and strength of wind in metres per second. For preview only; not "
     "used in game."},
    {"Preview", "Preview aging", "bool", 1, "false", "Preview aging.",
     "Toggles emitter aging. Emitter does not age when paused, its life being set to 'Preview at "
     "age'. Emitter ages over it's life time when not paused."},
    {"Preview", "Preview at age", "float", 3, "0", "Emitter preview age.",
     "Age at which to preview particle emission. When 'Preview aging' is paused, this value sets "
     "the emitter's age. Value ranges from zero to one."},
    {"Export", "Export scale", "float", 3, "1", "Scales exported values.",
     "May be used to scale values on export. Acts as a multiplier for the following properties: "
     "Velocity cone, V speed variance, Particle min/max size, Particle size variance, Gravity, "
     "Wind factor, Vertical speed clamp and Emitter size."},
};

std::string Number(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// Gives float the same call as the vector and colour overloads, so that DescribeTrack can write
// any of its key types with one expression.
std::string Describe(float v)
{
    return Number(v);
}

std::string Describe(const Vector2& v)
{
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}

std::string Describe(const Vector3& v)
{
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

// Eight digits with leading zeros, so a colour whose top byte is zero still shows it: 0x00FFFFFF
// becomes "00FFFFFF". With the terminator that is 9 of the 16 bytes.
std::string Describe(const Colour& c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", c.GetValue());
    return text;
}

// `T` must be the value type the track really holds, because the cast from the untyped pointer is
// not checked. DescribeValue meets this by choosing `T` from the property's type id.
template <typename T>
std::string DescribeTrack(const PLib::Property& property)
{
    const auto& track = *static_cast<const KeyFrame<T>*>(property.GetData());
    std::string text;
    // The text is empty only before the first key, so the separator goes between keys and not in
    // front: "0: 1; 1: 1". A track without keys gives an empty string.
    for (const auto& key : track.GetKeys())
        text += (text.empty() ? "" : "; ") + Number(key.time) + ": " + Describe(key.value);
    return text;
}

// The value a property points at, written out by its type.
std::string DescribeValue(const PLib::Property& property)
{
    const void* data = property.GetData();
    // The type id is the only guide to what `data` points at, so each case must cast to the type
    // that belongs to its id. A new property type in the table needs a case here.
    switch (property.GetTypeId())
    {
    case PLib::PropertyTypeIds::Bool:
        return *static_cast<const bool*>(data) ? "true" : "false";
    case PLib::PropertyTypeIds::Float:
        return Number(*static_cast<const float*>(data));
    // An enum is stored as a 32-bit value and written as that number, not as its entry's name. The
    // default "1" of "Particle Type" is therefore the value of "Face Camera".
    case PLib::PropertyTypeIds::Enum:
        return std::to_string(*static_cast<const uint32_t*>(data));
    case PLib::PropertyTypeIds::Vector2:
        return Describe(*static_cast<const Vector2*>(data));
    case PLib::PropertyTypeIds::Vector3:
        return Describe(*static_cast<const Vector3*>(data));
    case PLib::PropertyTypeIds::Quaternion:
    {
        // `w` comes last, so the identity rotation reads "(0, 0, 0, 1)".
        const Quaternion& q = *static_cast<const Quaternion*>(data);
        return "(" + Number(q.x) + ", " + Number(q.y) + ", " + Number(q.z) + ", " + Number(q.w) +
               ")";
    }
    case PLib::PropertyTypeIds::FloatKeyFrame:
        return DescribeTrack<float>(property);
    case PLib::PropertyTypeIds::Vector2KeyFrame:
        return DescribeTrack<Vector2>(property);
    case PLib::PropertyTypeIds::Vector3KeyFrame:
        return DescribeTrack<Vector3>(property);
    case PLib::PropertyTypeIds::ColourKeyFrame:
        return DescribeTrack<Colour>(property);
    // No row has "?" as its default, so a property of a type not handled above fails its
    // comparison.
    default:
        return "?";
    }
}

// Keeps the group's own order, which the callers compare as a sequence.
std::vector<std::string> Names(const PLib::PropertyGroup& group)
{
    std::vector<std::string> names;
    for (const PLib::Property* p : group.GetProperties())
        names.push_back(p->GetName().str());
    return names;
}

using EmitterPropertiesTest = EmitterFixture;

// Order is checked in two steps: first the groups, then the properties across all groups in one
// flat list.
TEST_F(EmitterPropertiesTest, GroupsInDisplayOrder)
{
    std::vector<std::string> groups;
    for (const PLib::PropertyGroup* g : emitter->GetGroups())
        groups.push_back(g->GetName().str());
    EXPECT_EQ(groups,
              (std::vector<std::string>{"(misc)", "Emitter", "Particle", "Preview", "Export"}));
    EXPECT_EQ(Names(*emitter->FindGroup("(misc)")), std::vector<std::string>{"Name"});

    // Entries such as "Emitter/Offset" carry the group with the name, so one comparison catches a
    // property that is missing, extra, out of order or in the wrong group.
    std::vector<std::string> expected;
    std::vector<std::string> actual;
    for (const PropertyRow& row : kProperties)
        expected.push_back(std::string(row.group) + "/" + row.name);
    // "(misc)" is skipped because the table has no rows for it; its single property was checked
    // above.
    for (const PLib::PropertyGroup* g : emitter->GetGroups())
        if (g->GetName() != "(misc)")
            for (const std::string& name : Names(*g))
                actual.push_back(g->GetName().str() + "/" + name);
    EXPECT_EQ(actual, expected);
}

TEST_F(EmitterPropertiesTest, TypesTextsAndDefaults)
{
    for (const PropertyRow& row : kProperties)
    {
        SCOPED_TRACE(row.name);
        // Looked up by name and group together, so a property that moved to another group is not
        // accepted. The lines after the assertion dereference the pointer, so the test stops at
        // the first one missing.
        const PLib::Property* p = emitter->FindProperty(row.name, row.group);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTypeName().str(), row.typeName);
        EXPECT_EQ(p->GetTypeId(), row.typeId);
        EXPECT_EQ(p->GetFlags(), 0u);
        EXPECT_EQ(p->GetToolTip().str(), row.toolTip);
        EXPECT_EQ(p->GetDescription().str(), row.description);
        // Nothing has set a property since the fixture made the emitter, so the data still holds
        // the values from construction.
        EXPECT_EQ(DescribeValue(*p), row.defaultValue);
    }
}

// Limits, labels and entry texts belong to the concrete property classes, so each property is cast
// first. The cast gives null both for a name that was not found and for a property of another
// class, and one assertion covers the two.
TEST_F(EmitterPropertiesTest, LimitsAndLabels)
{
    struct FloatRange
    {
        const char* name;
        float minimum;
        float maximum;
    };
    // The range of "Export scale" starts just above zero, which leaves out a multiplier of zero or
    // less, and ends at the largest finite float. "Preview at age" is a fraction of the emitter's
    // life, hence 0 to 1.
    for (const FloatRange& r : {FloatRange{"Life time", 0, 0}, FloatRange{"Preview at age", 0, 1},
                                FloatRange{"Export scale", 0.0001f, FLT_MAX}})
    {
        const auto* p = dynamic_cast<const PLib::PropertyFloat*>(emitter->FindProperty(r.name));
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->GetMinimum(), r.minimum) << r.name;
        EXPECT_EQ(p->GetMaximum(), r.maximum) << r.name;
    }

    // Joining the three labels lets one comparison check them all and their order: "X", "Y" and
    // "Z" give "XYZ".
    for (const char* name : {"Offset", "Velocity Dampening", "Wind Preview"})
    {
        const auto* p = dynamic_cast<const PLib::PropertyVector3*>(emitter->FindProperty(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->GetNormalise()) << name;
        EXPECT_EQ(p->GetXLabel() + p->GetYLabel() + p->GetZLabel(), "XYZ") << name;
    }
    // The two components are the ends of a range, not axes, so they have labels of their own. The
    // same holds for the minimum and maximum size below.
    const auto* clamp =
        dynamic_cast<const PLib::PropertyVector2*>(emitter->FindProperty("Vertical speed clamp"));
    ASSERT_NE(clamp, nullptr);
    EXPECT_FALSE(clamp->GetNormalise());
    EXPECT_EQ(clamp->GetXLabel().str(), "Min speed");
    EXPECT_EQ(clamp->GetYLabel().str(), "Max speed");

    for (const char* name : {"Velocity cone", "Emitter size"})
    {
        const auto* p =
            dynamic_cast<const PLib::PropertyVector3KeyFrame*>(emitter->FindProperty(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->IsNormalised()) << name;
        EXPECT_EQ(p->GetXLabel() + p->GetYLabel() + p->GetZLabel(), "XYZ") << name;
    }
    const auto* size = dynamic_cast<const PLib::PropertyVector2KeyFrame*>(
        emitter->FindProperty("Particle min/max size"));
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->IsNormalised());
    EXPECT_EQ(size->GetXLabel().str(), "Min size");
    EXPECT_EQ(size->GetYLabel().str(), "Max size");

    // The default is false, so a new emitter shows "paused" here.
    const auto* aging =
        dynamic_cast<const PLib::PropertyBool*>(emitter->FindProperty("Preview aging"));
    ASSERT_NE(aging, nullptr);
    EXPECT_EQ(aging->GetTrueText().str(), "yes");
    EXPECT_EQ(aging->GetFalseText().str(), "paused");

    const auto* type =
        dynamic_cast<const PLib::PropertyEnum*>(emitter->FindProperty("Particle Type"));
    ASSERT_NE(type, nullptr);
    // Asserted before the loop, which asks for entries 0 to 3 by index.
    ASSERT_EQ(type->GetEntryCount(), 4);
    const char* names[] = {"Face Camera", "Face Motion", "Face Down", "Face Horizontal"};
    // The values are single bits and skip 8, so an entry's value cannot be worked out from its
    // index: entry 3 has the value 16.
    const uint32_t values[] = {1, 2, 4, 16};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(type->GetEntryName(i), names[i]);
        EXPECT_EQ(type->GetEntryValue(i), values[i]);
    }
}

// First the graph settings of each track in the table, then three sampled values that show how
// keys are blended.
TEST_F(EmitterPropertiesTest, TracksInterpolateLinearlyWithTheirGraphSettings)
{
    struct Graph
    {
        float xScale, yMin, yMax;
        bool autoScale;
    };
    // Gives the expected settings for a track type. "Rate", a FloatKeyFrame, gets an automatic Y
    // scale with both limits 0, while "Emitter size", a Vector3KeyFrame, gets a fixed scale from
    // -1 to 1.
    const auto graphFor = [](const std::string& typeName)
    {
        if (typeName == "FloatKeyFrame")
            return Graph{1, 0, 0, true};
        if (typeName == "ColourKeyFrame")
            return Graph{1, 0, 1, false};
        // What remains here is the vector tracks. Plain types such as Vector2 do not get this far,
        // because the loop below skips whatever is not a track before it calls this.
        return Graph{1, -1, 1, false};
    };
    for (const PropertyRow& row : kProperties)
    {
        const auto* p =
            dynamic_cast<const PLib::PropertyKeyFrameBase*>(emitter->FindProperty(row.name));
        // The cast serves as a filter: rows such as "Offset" are not tracks and have no graph. A
        // property that is missing altogether is skipped here too, and it is TypesTextsAndDefaults
        // that reports it.
        if (!p)
            continue;
        SCOPED_TRACE(row.name);
        const Graph g = graphFor(row.typeName);
        EXPECT_EQ(p->GetXScale(), g.xScale);
        EXPECT_EQ(p->GetYScaleMin(), g.yMin);
        EXPECT_EQ(p->GetYScaleMax(), g.yMax);
        EXPECT_EQ(p->IsYAutoScale(), g.autoScale);
    }

    // Starts outside the track's 0 to 1, so the result must have been written by GetValue. The
    // default keys are 0 at time 0 and 1 at time 1, so a quarter of the way along the value is
    // 0.25.
    float control = -1;
    ASSERT_TRUE(emitter->GetParticleSizeControl().GetValue(0.25f, control));
    EXPECT_FLOAT_EQ(control, 0.25f);
    // Halfway from FFFFFFFF to 00FFFFFF only the top byte changes. It goes from 255 to 0, giving
    // 127.5, and the expected 7F is 127, so the fraction is dropped and not rounded up.
    Colour colour;
    ASSERT_TRUE(emitter->GetParticleColour().GetValue(0.5f, colour));
    EXPECT_EQ(colour.GetValue(), 0x7FFFFFFFu);
    // Both default keys hold (0, 0, 1), so a time between them must give that same vector.
    // Comparing the text leaves room for a tiny rounding error in the blend.
    Vector3 cone;
    ASSERT_TRUE(emitter->GetVelocityCone().GetValue(0.7f, cone));
    EXPECT_EQ(Describe(cone), "(0, 0, 1)");
}

TEST_F(EmitterPropertiesTest, IdentityHandleAndMaterial)
{
    EXPECT_EQ(emitter->GetFxType().str(), "Emitter");
    EXPECT_EQ(emitter->GetPluginName().str(), "Railix Fx");
    EXPECT_EQ(emitter->GetName().str(), "Emitter");
    // The emitter itself cannot be selected; its handle can, as checked below, and the handle
    // gives the emitter's properties as its own.
    EXPECT_FALSE(emitter->IsSelectionEnabled());

    // Particle life is 1 second with a variance of 0, so the longest life is 1 and its reciprocal
    // is 1 as well. The emitter's own life time of 1 gives the third value.
    EXPECT_EQ(emitter->GetMaxParticleLife(), 1.0f);
    EXPECT_EQ(emitter->GetInverseMaxParticleLife(), 1.0f);
    EXPECT_EQ(emitter->GetInverseLifeTime(), 1.0f);
    // Update has not been called yet, so no time has passed and no particle has been emitted.
    EXPECT_EQ(emitter->GetAge(), 0.0f);
    EXPECT_EQ(emitter->GetLifeFraction(), 0.0f);
    EXPECT_EQ(emitter->GetEmissionAccumulator(), 0.0f);
    EXPECT_FALSE(emitter->IsFinished());
    EXPECT_EQ(emitter->GetParticleCount(), 0);

    EmitterHandle* handle = emitter->GetHandle();
    ASSERT_NE(handle, nullptr);
    // The same emitter is seen through two of its base types: as the Body the handle hangs from,
    // and as the owner of the properties the handle shows.
    EXPECT_EQ(handle->GetParent(), static_cast<Flarion::Body*>(emitter.get()));
    EXPECT_EQ(handle->GetProperties(), static_cast<PLib::PropertyOwner*>(emitter.get()));
    EXPECT_EQ(handle->GetRadius(), 0.5f);
    EXPECT_TRUE(handle->IsSelectionEnabled());
    // The handle is registered already because FacadeFixture's constructor publishes the facade
    // before EmitterFixture makes the emitter. With the order reversed, the emitter would find no
    // selection manager.
    EXPECT_TRUE(facade.GetSelection3D()->HasObject(handle));
    EXPECT_EQ(handle->GetSelectionManager(), facade.GetSelection3D());

    RailixMaterial* material = emitter->GetRailixMaterial();
    ASSERT_NE(material, nullptr);
    // GetMaterial and GetRailixMaterial must lead to one object, so settings made through the
    // second apply to the material returned by the first.
    EXPECT_EQ(static_cast<Flarion::Material*>(material), emitter->GetMaterial());
    EXPECT_EQ(material->GetName().str(), "Railix Material");
    EXPECT_EQ(material->GetParent(), static_cast<PLib::PropertyOwner*>(emitter.get()));

    // From here on the test does not read through `handle` or `material`. It passes the old
    // address to the lookup only to see that the registration is gone.
    emitter.reset();
    EXPECT_FALSE(facade.GetSelection3D()->HasObject(handle)) << "the handle left with its emitter";
}

// A plain TEST, so no fixture publishes a facade. FacadeFixture clears flarxAPI again when a test
// ends, which lets this one run in the same program as the others.
TEST(EmitterWithoutFacadeTest, WorksWithoutASelectionManager)
{
    // The precondition of the whole test: with a facade still published, the checks below would
    // prove nothing about working without one.
    ASSERT_EQ(flarxAPI, nullptr);
    Emitter emitter("Emitter");
    EXPECT_EQ(emitter.GetHandle()->GetSelectionManager(), nullptr);
    // Three different values, none of them the default 0, so a position left unchanged or with
    // swapped axes would show. The new offset must reach the handle even though no selection
    // manager exists.
    Vector3 offset{1, 2, 3};
    EXPECT_TRUE(emitter.FindProperty("Offset")->SetValue(&offset, nullptr));
    EXPECT_EQ(emitter.GetHandle()->GetPosition(), offset);
}

} // namespace
