/*
 * Checks materials from two sides: the device calls that Activate makes and the properties each
 * material class offers. For the first, a recording device logs the calls, Transcript turns the
 * state calls into short text lines, and a test compares them with the expected list, order
 * included. For the second, the properties are read through their owner and compared with tables
 * of texts and entries. The material classes build on one another, so the expected lists are put
 * together the same way, from the untextured material up to the one with two textures.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_int.h"
#include "foundation/properties/property_relative_file_name.h"
#include "render/texture.h"
#include "render/texture2_material.h"
#include "render/texture_manager.h"
#include "tests/render/image_files.h"
#include "tests/render/recording_d3d.h"
#include "tests/support/temp_folder.h"

using namespace Flarion;
using Gfx::RecordingDevice;
using Call = Gfx::RecordingDevice::Call;

namespace
{

// The state calls of the log in a compact form: "rs state value",
// "ts stage type value", "tex stage set|null", "xf state". Making
// textures (creating and filling them) is left out.
std::vector<std::string> Transcript(const RecordingDevice& device)
{
    std::vector<std::string> out;
    for (const RecordingDevice::Record& r : device.GetLog())
    {
        // Turns one recorded argument into decimal text, so enumeration values appear as their
        // numbers.
        const auto n = [&](int i)
        {
            return std::to_string(r.args[i]);
        };
        switch (r.call)
        {
        case Call::SetRenderState:
            out.push_back("rs " + n(0) + " " + n(1));
            break;
        case Call::SetTextureStageState:
            out.push_back("ts " + n(0) + " " + n(1) + " " + n(2));
            break;
        case Call::SetTexture:
            // The texture itself is reduced to set or null; a test that cares which one is bound
            // asks the device state.
            out.push_back("tex " + n(0) + (r.object ? " set" : " null"));
            break;
        case Call::SetTransform:
            // The matrix is left out as well, so its values have to be read from the device state.
            out.push_back("xf " + n(0));
            break;
        default:
            break;
        }
    }
    return out;
}

using Lines = std::vector<std::string>;

// Joins the parts in the order given, since the comparisons depend on order.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The render states of a new material, in the order they are set
// (numbers of the render state table).
const Lines kDefaultRenderStates = {
    "rs 23 4",  // Z function less or equal
    "rs 14 0",  // no Z write
    "rs 15 1",  // alpha test
    "rs 27 1",  // alpha blend
    "rs 19 2",  // one
    "rs 20 2",  // one
    "rs 22 3",  // counter-clockwise culling
    "rs 35 0",  // no fog
    "rs 47 0",  // no Z bias
    "rs 137 0", // unlit
    "rs 141 1", // vertex colour
};

class MaterialActivation : public RenderTest::RecordingD3D
{
protected:
    // Clearing the log first keeps calls from setup or an earlier activation out of the result.
    // Textures named by file are loaded inside Activate, but their creation does not show in the
    // transcript.
    Lines Activate(const Material& material)
    {
        Device()->ClearLog();
        material.Activate(&d3d_);
        return Transcript(*Device());
    }

    // A 2 x 2 file in the temporary folder.
    std::string WriteTexture(const char* name, uint32_t colour)
    {
        const auto path = folder_ / name;
        // All four texels are alike, as these tests look at bindings and states and not at pixels.
        RenderTest::WriteImage(path, RenderTest::ImageKind::Png, 2, 2,
                               {colour, colour, colour, colour});
        return path.string();
    }

    TestSupport::TempFolder folder_;
};

TEST_F(MaterialActivation, ANewUntexturedMaterialSetsItsStatesThenTheDefaultStage)
{
    NoTexMaterial m;
    // A stage line reads stage, state, value. Here stage 0 modulates with the texture argument
    // first and the vertex colour second, although no texture is bound.
    const Lines expected = Join({kDefaultRenderStates,
                                 {"ts 0 13 1", "ts 0 14 1", "ts 0 16 1", "ts 0 17 1", "ts 0 18 0",
                                  "tex 0 null", "tex 1 null", "ts 0 1 4", "ts 0 2 2", "ts 0 3 0",
                                  "ts 0 4 4", "ts 0 5 2", "ts 0 6 0", "ts 0 24 0", "ts 0 11 0"}});
    EXPECT_EQ(Activate(m), expected);
}

TEST_F(MaterialActivation, FieldsReachTheirRenderStates)
{
    NoTexMaterial m;
    // Each setter gets a value other than the default, so a field that never reaches the device
    // shows up.
    m.SetZWrite(true);
    m.SetAlphaTest(false);
    m.SetAlphaBlend(false);
    m.SetSrcBlend(Gfx::Blend::SrcAlpha);
    m.SetDstBlend(Gfx::Blend::InvSrcAlpha);
    m.SetCullMode(Gfx::Cull::None);
    m.SetZFuncion(Gfx::Cmp::Always);
    m.SetFogMode(Gfx::FogMode::Linear);
    m.SetZBias(3);
    m.SetLighting(true);
    m.SetPerVertexColour(false);
    const Lines states = Activate(m);
    // The order is that of the default list and not of the setter calls above: the Z function
    // comes first though it was set seventh.
    const Lines expected = {"rs 23 8", "rs 14 1", "rs 15 0", "rs 27 0",  "rs 19 5", "rs 20 6",
                            "rs 22 1", "rs 35 3", "rs 47 3", "rs 137 0", "rs 141 0"};
    // The first eleven lines are the render states; the stage states behind them are not compared.
    // The range needs at least that many lines to exist.
    EXPECT_EQ(Lines(states.begin(), states.begin() + 11), expected)
        << "lighting is stored but drawing stays unlit";
}

TEST_F(MaterialActivation, ATextureMaterialWithoutATextureDisablesStageZeroButSetsItsArguments)
{
    TextureMaterial m;
    // States 1 and 4 are the colour and alpha operations, and the value 1 disables them. The
    // material's own operations must not follow, or they would switch the stage on again.
    const Lines expected = Join({kDefaultRenderStates,
                                 {"tex 0 null", "ts 0 1 1", "ts 0 4 1", "ts 0 2 2", "ts 0 3 0",
                                  "ts 0 5 2", "ts 0 6 0", "ts 0 24 2", "xf 16"}});
    EXPECT_EQ(Activate(m), expected);
    EXPECT_EQ(m.GetTexture(), nullptr);
}

TEST_F(MaterialActivation, ATextureMaterialBindsItsTextureWithItsFieldsAndDisablesStageOne)
{
    TextureMaterial m;
    std::vector<uint32_t> texels(4, 0xFF336699u);
    m.SetMemoryTexture(reinterpret_cast<unsigned char*>(texels.data()), 2, 2, 1, false);
    // The four arguments, two operations and three filters each differ from their defaults, and
    // the arguments also from one another, so a swapped pair would change the lines below.
    m.SetColourOp(Gfx::TextureOp::Add);
    m.SetAlphaOp(Gfx::TextureOp::SelectArg1);
    m.SetColourArg1(Gfx::TextureArg::Current);
    m.SetColourArg2(Gfx::TextureArg::TFactor);
    m.SetAlphaArg1(Gfx::TextureArg::Specular);
    m.SetAlphaArg2(Gfx::TextureArg::Temp);
    m.SetMagFilter(Gfx::TextureFilter::Linear);
    m.SetMinFilter(Gfx::TextureFilter::Anisotropic);
    m.SetMipFilter(Gfx::TextureFilter::Point);
    Matrix4 scale;
    scale(0, 0) = 2;
    m.SetTextureMatrix(scale);

    // Stage 1 is switched off in the middle, between the operations of stage 0 and its arguments.
    // The arguments 1, 3, 4 and 5 are current, factor, specular and temp, in the order they were
    // set.
    const Lines expected =
        Join({kDefaultRenderStates,
              {"ts 0 11 0", "ts 0 13 1", "ts 0 14 1", "ts 0 16 2", "ts 0 17 3", "ts 0 18 1",
               "tex 0 set", "ts 0 1 7", "ts 0 4 2", "tex 1 null", "ts 1 1 1", "ts 1 4 1",
               "ts 0 2 1", "ts 0 3 3", "ts 0 5 4", "ts 0 6 5", "ts 0 24 2", "xf 16"}});
    EXPECT_EQ(Activate(m), expected);
    ASSERT_NE(m.GetTexture(), nullptr);
    EXPECT_EQ(Device()->GetState().textures[0], m.GetTexture()->GetD3DTexture());
    // The transcript shows only that transform 16 was set; this proves that it carried the scale
    // of 2.
    EXPECT_EQ(Device()->GetState().Transform(Gfx::TransformState::Texture0).m[0], 2.0f);
}

TEST_F(MaterialActivation, ATwoTextureMaterialRunsBothStagesThenDisablesTheThird)
{
    Texture2Material m;
    // Setting a name loads nothing yet; the files are read when the material is activated.
    m.SetTextureName(WriteTexture("a.png", 0xFF0000FFu).c_str());
    m.SetTexture1Name(WriteTexture("b.png", 0xFFFF0000u).c_str());
    m.SetUseStage1(true);
    m.SetColourOp1(Gfx::TextureOp::Modulate2x);
    m.SetAlphaOp1(Gfx::TextureOp::SelectArg2);
    m.SetMagFilter1(Gfx::TextureFilter::Linear);
    // The first texture keeps its default fields, so these lines also serve for the second
    // activation below.
    const Lines stage0 = {"ts 0 11 0", "ts 0 13 1", "ts 0 14 1", "ts 0 16 1", "ts 0 17 1",
                          "ts 0 18 0", "tex 0 set", "ts 0 1 4",  "ts 0 4 4",  "ts 0 2 2",
                          "ts 0 3 0",  "ts 0 5 2",  "ts 0 6 0",  "ts 0 24 2", "xf 16"};
    // Stage 1 takes coordinate set 1 and has the current colour, value 1, as its second argument,
    // so it works on the result of stage 0. The values 5 and 3 are the two operations set above.
    // Stage 2 is then disabled to end the chain.
    const Lines stage1 = {"ts 1 11 1",  "ts 1 13 1", "ts 1 14 1", "ts 1 16 2", "ts 1 17 1",
                          "ts 1 18 0",  "tex 1 set", "ts 1 1 5",  "ts 1 4 3",  "ts 1 2 2",
                          "ts 1 3 1",   "ts 1 5 2",  "ts 1 6 1",  "ts 1 24 2", "xf 17",
                          "tex 2 null", "ts 2 1 1",  "ts 2 4 1"};
    EXPECT_EQ(Activate(m), Join({kDefaultRenderStates, stage0, stage1}));
    ASSERT_NE(m.GetTexture(), nullptr);
    ASSERT_NE(m.GetTexture1(), nullptr);
    EXPECT_NE(m.GetTexture(), m.GetTexture1());
    EXPECT_EQ(m.GetTypeId(), 7u);

    // Without the second pass, stage 1 is switched off.
    m.SetUseStage1(false);
    EXPECT_EQ(Activate(m),
              Join({kDefaultRenderStates, stage0, {"tex 1 null", "ts 1 1 1", "ts 1 4 1"}}));
}

TEST_F(MaterialActivation, ASecondPassWithoutATextureDrawsOnlyStageZero)
{
    Texture2Material m;
    m.SetTextureName(WriteTexture("a.png", 0xFF0000FFu).c_str());
    m.SetUseStage1(true);
    const Lines lines = Activate(m);
    // Guards the step back from the end in the next line.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"tex 1 null", "ts 1 1 1", "ts 1 4 1"}));
    EXPECT_NE(m.GetTexture(), nullptr);
    // A second pass without a texture counts as normal use and is not reported to the user.
    EXPECT_TRUE(messages_.Messages().empty());

    // Without a first texture nothing of stage 0 but its disabling is set.
    Texture2Material bare;
    // This differs from TextureMaterial, which sends its arguments and matrix even without a
    // texture.
    EXPECT_EQ(Activate(bare), Join({kDefaultRenderStates, {"tex 0 null", "ts 0 1 1", "ts 0 4 1"}}));
}

TEST_F(MaterialActivation, WithoutADeviceNothingIsSetAndNothingLoaded)
{
    TextureMaterial m;
    // The file exists, so a null texture below cannot be put down to a failed load.
    m.SetTextureName(WriteTexture("a.png", 0xFF0000FFu).c_str());
    m.Activate(nullptr);
    EXPECT_EQ(m.GetTexture(), nullptr);
    // The name survives the call, so a later activation with a device can still load the file.
    EXPECT_FALSE(m.GetTextureName().GetAbsolute().IsEmpty());
}

// Name, group, tool tip, description and default of every property, in
// the order the properties are made.
struct PropertyRow
{
    const char* group;
    const char* name;
    const char* toolTip;
    const char* description;
};

// Rows follow the order of the groups and then of the properties within a group, because
// OwnProperties walks them that way. A new property needs its row at the matching place.
const PropertyRow kNoTexRows[] = {
    {"General", "Z write", "Z write.", "Controls writing to Z buffer."},
    {"General", "Z test function", "Z test function.", "The Z test function to use."},
    {"General", "Cull mode", "Cull mode.", "The cull mode of rendered triangles."},
    {"General", "Fog mode", "Fog mode.", "Effect of fog."},
    {"General", "Z bias", "Z bias.", "Z rendering bias."},
    {"General", "Lighting", "Lighting control.", "Whether lighting is enabled."},
    {"General", "Vertex colour", "Per-vertex colour.", "Whether to use per-vertex colour."},
    {"Alpha control", "Alpha test", "Alpha test.", "Whether to alpha test rendered primitives."},
    {"Alpha control", "Alpha blend", "Alpha blend.", "Whether to use alpha blend functions."},
    {"Alpha control", "Source blend mode", "Source blend mode.",
     "The source blend mode for the alpha blend function."},
    {"Alpha control", "Destination blend mode", "Destination blend mode.",
     "The destination blend mode for the alpha blend function."},
};

// The texts are compared character by character, down to the full stop that some tool tips have
// and others lack.
const PropertyRow kTextureRows[] = {
    {"Texture0", "Texture", "Texture.", "The file name of the texture to use."},
    {"Texture0", "Colour op", "Colour op.", "Colour operation."},
    {"Texture0", "Colour arg1", "Colour arg 1", "First colour argument."},
    {"Texture0", "Colour arg2", "Colour arg 2", "Second colour argument."},
    {"Texture0", "Alpha op", "Alpha op.", "Alpha operation."},
    {"Texture0", "Alpha arg1", "Alpha arg 1", "First alpha argument."},
    {"Texture0", "Alpha arg2", "Alpha arg 2", "Second alpha argument."},
    {"Texture0", "Mag filter", "Mag filter", "Mag filter for the texture."},
    {"Texture0", "Min filter", "Min filter", "Min filter for the texture."},
    {"Texture0", "Mip filter", "Mip filter", "Mip filter for the texture."},
};

// These come after the rows of both base classes and carry the number 1, so each name stays unique
// within the material and FindProperty can tell the two stages apart.
const PropertyRow kTexture2Rows[] = {
    {"Texture1", "Texture 1", "Second pass texture.",
     "The file name of the second pass texture to use."},
    {"Texture1", "Use Texture State 1", "Enable/disable second pass.",
     "Whether to enable the second texture pass."},
    {"Texture1", "Colour op 1", "Second pass colour op.", "Colour operation for the second pass."},
    {"Texture1", "Colour arg1 1", "Second pass colour arg 1",
     "First colour argument for the second pass."},
    {"Texture1", "Colour arg2 1", "Second pass colour arg 2",
     "Second colour argument for the second pass."},
    {"Texture1", "Alpha op 1", "Second pass alpha op.", "Alpha operation for the second pass."},
    {"Texture1", "Alpha arg1 1", "Second pass alpha arg 1",
     "First alpha argument for the second pass."},
    {"Texture1", "Alpha arg2 1", "Second pass alpha arg 2",
     "Second alpha argument for the second pass."},
    {"Texture1", "Mag filter 1", "Second pass mag filter",
     "Mag filter for the second pass texture."},
    {"Texture1", "Min filter 1", "Second pass min filter",
     "Min filter for the second pass texture."},
    {"Texture1", "Mip filter 1", "Second pass mip filter",
     "Mip filter for the second pass texture."},
};

// Every property of the owner but "Name", in group order.
std::vector<const PLib::Property*> OwnProperties(const PLib::PropertyOwner& owner)
{
    std::vector<const PLib::Property*> out;
    for (const PLib::PropertyGroup* group : owner.GetGroups())
        for (const PLib::Property* p : group->GetProperties())
            if (p != owner.GetNameProperty())
                out.push_back(p);
    return out;
}

TEST(MaterialProperties, EachKindMakesItsPropertiesInOrderWithTheirTexts)
{
    // Base class first: 11 rows, then 10 for the first texture and 11 for the second, 32 in all.
    std::vector<PropertyRow> rows(std::begin(kNoTexRows), std::end(kNoTexRows));
    Texture2Material m;
    rows.insert(rows.end(), std::begin(kTextureRows), std::end(kTextureRows));
    rows.insert(rows.end(), std::begin(kTexture2Rows), std::end(kTexture2Rows));
    const auto props = OwnProperties(m);
    // Stops here on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(props.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(props[i]->GetGroup()->GetName(), rows[i].group) << i;
        EXPECT_EQ(props[i]->GetName(), rows[i].name) << i;
        EXPECT_EQ(props[i]->GetToolTip(), rows[i].toolTip) << i;
        EXPECT_EQ(props[i]->GetDescription(), rows[i].description) << i;
    }
    // The cast checks the kind of the property too: it gives null both for an unknown name and for
    // a property of another class.
    auto* use = dynamic_cast<const PLib::PropertyBool*>(m.FindProperty("Use Texture State 1"));
    ASSERT_NE(use, nullptr);
    // This switch has its own wording, while Z write below keeps true and false.
    EXPECT_EQ(use->GetTrueText(), "yes");
    EXPECT_EQ(use->GetFalseText(), "no");
    auto* zWrite = dynamic_cast<const PLib::PropertyBool*>(m.FindProperty("Z write"));
    ASSERT_NE(zWrite, nullptr);
    EXPECT_EQ(zWrite->GetTrueText(), "true");
    auto* bias = dynamic_cast<const PLib::PropertyInt*>(m.FindProperty("Z bias"));
    ASSERT_NE(bias, nullptr);
    // The property limits the bias to 0 through 16.
    EXPECT_EQ(bias->GetMinimum(), 0);
    EXPECT_EQ(bias->GetMaximum(), 16);
    for (const char* name : {"Texture", "Texture 1"})
    {
        auto* file = dynamic_cast<const PLib::PropertyRelativeFileName*>(m.FindProperty(name));
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(file->GetFilter(), "Bitmap files (*.bmp)|*.bmp|TGA files (*.tga)|*.tga|Texture "
                                     "files(*.bmp;*.tga|*.bmp;*.tga|All files(*.*)|*.*||");
    }
}

// The entries of an enumeration property as "name=value" pairs.
std::string Entries(const PLib::PropertyOwner& owner, const char* name)
{
    auto* e = dynamic_cast<const PLib::PropertyEnum*>(owner.FindProperty(name));
    if (!e)
        return "missing";
    std::string out;
    for (int i = 0; i < e->GetEntryCount(); ++i)
        out += std::string(i ? "," : "") + e->GetEntryName(i) + "=" +
               std::to_string(e->GetEntryValue(i));
    return out + " [" + std::to_string(e->GetValue()) + "]";
}

TEST(MaterialProperties, EnumerationsOfferTheirEntriesAndStartAtTheDefaults)
{
    Texture2Material m;
    // Entries stand in the order the property lists them, which need not be that of their values:
    // the arguments begin with 1, 0 and 15. Names must match exactly as the property spells them.
    const std::string ops =
        "Disable=1,Select arg1=2,Select arg2=3,Modulate=4,Modulate 2x=5,Modulate 4x=6,Add=7,"
        "Add signed=8,Add signed 2x=9,Subtract=10,Add smooth=11,Blend diffuse alpha=12,"
        "Blend texture alpha=13,Blend factor alpha=14,Blned textureAlpha PM=15,"
        "Blend current alpha=16,Pre-modulate=17,Modulate Alpha - add colour=18,"
        "Modulate colour - add alpha=19,Modulate inverse alpha - add colour=20,"
        "Modulate inverse colour - add alpha=21,Bump evironment map=22,"
        "Bump environment map luminance=23,Dot product 3=24,Multiply and add=25,LERP=26";
    const std::string args =
        "Current=1,Diffuse=0,Select mask=15,Specular=4,Temp=5,Texture=2,T Factor=3";
    const std::string filters =
        "None=0,Point=1,Linear=2,Ansiotripic=3,Flat cubic=4,Gaussian cubic=5";
    // A fresh material has had no setter called, so the number in brackets is the default. The two
    // blend lists differ: the source offers the destination colour and the saturate mode, the
    // destination offers the source colour. The second argument starts as diffuse, 0, on the first
    // stage and as current, 1, on the second, which makes the second pass build on the first.
    const struct
    {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Z test function",
         "Never=1,Less=2,Equal=3,Less or equal=4,Greater=5,Not equal=6,Greater or equal=7,"
         "Always=8 [4]"},
        {"Cull mode", "None=1,Clockwise=2,Counter clockwise=3 [3]"},
        {"Fog mode", "None=0,Exp=1,Exp2=2,Linear=3 [0]"},
        {"Source blend mode",
         "Zero=1,One=2,Dst Colour=9,One - Dst Colour=10,Src Alpha=5,One - Src Alpha=6,"
         "Dst Alpha=7,One - Dst Alpha=8,Src Alpha Saturate=11 [2]"},
        {"Destination blend mode",
         "Zero=1,One=2,Src Colour=3,One - Src Colour=4,Src Alpha=5,One - Src Alpha=6,"
         "Dst Alpha=7,One - Dst Alpha=8 [2]"},
        {"Colour op", ops + " [4]"},
        {"Colour arg1", args + " [2]"},
        {"Colour arg2", args + " [0]"},
        {"Alpha op", ops + " [4]"},
        {"Alpha arg1", args + " [2]"},
        {"Alpha arg2", args + " [0]"},
        {"Mag filter", filters + " [1]"},
        {"Min filter", filters + " [1]"},
        {"Mip filter", filters + " [0]"},
        {"Colour op 1", ops + " [4]"},
        {"Colour arg1 1", args + " [2]"},
        {"Colour arg2 1", args + " [1]"},
        {"Alpha op 1", ops + " [4]"},
        {"Alpha arg1 1", args + " [2]"},
        {"Alpha arg2 1", args + " [1]"},
        {"Mag filter 1", filters + " [1]"},
        {"Min filter 1", filters + " [1]"},
        {"Mip filter 1", filters + " [0]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entries(m, c.name), c.expected) << c.name;
}

TEST(MaterialProperties, TypeIdsAddEachClassBitAndNamesDefault)
{
    // Each class sets its own bit on top of its base: 1, then 1 + 2 = 3, then 1 + 2 + 4 = 7.
    EXPECT_EQ(NoTexMaterial().GetTypeId(), 1u);
    EXPECT_EQ(TextureMaterial().GetTypeId(), 3u);
    EXPECT_EQ(Texture2Material().GetTypeId(), 7u);
    EXPECT_EQ(Texture2Material("x", 0).GetTypeId(), 7u);
    // Bits are combined and not summed: passing 2, which the class sets anyway, still gives 3,
    // where a sum would give 5.
    EXPECT_EQ(TextureMaterial("x", 2).GetTypeId(), 3u);
    // A derived class passes its bit up through the constructor: 8 joined with 1 gives 9.
    EXPECT_EQ(NoTexMaterial("x", 8).GetTypeId(), 9u) << "a derived class's own bits stay";
    EXPECT_EQ(NoTexMaterial().GetName(), "No Texture Material");
    EXPECT_EQ(TextureMaterial().GetName(), "Texture Material");
    EXPECT_EQ(Texture2Material().GetName(), "2 Texture Material");
}

} // namespace
