/*
 * Turns a material's stored depth, blend, cull, fog and colour settings into device render states,
 * and offers the same fields for editing as named properties. The constructor binds each property
 * to a field, with tables that pair a menu name with the number stored. Activate then sends those
 * numbers to the device unchanged, so the tables, the fields and the device share one numbering.
 * After the fields come fixed texture states for drawing without a texture.
 */
#include "render/no_tex_material.h"

#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_int.h"
#include "platform/gfx/device.h"
#include "render/d3d.h"
#include "render/material_properties.h"

namespace Flarion
{

using Gfx::RenderState;
using Gfx::StageState;

// Names and values pair by position, and the counts are separate constants in the class, so an
// added entry needs a name, a value and a higher count together.
const char* const NoTexMaterial::s_zFuncNames[] = {
    "Never", "Less", "Equal", "Less or equal", "Greater", "Not equal", "Greater or equal",
    "Always"};
const uint32_t NoTexMaterial::s_zFuncValues[] = {1, 2, 3, 4, 5, 6, 7, 8};
const char* const NoTexMaterial::s_cullNames[] = {"None", "Clockwise", "Counter clockwise"};
const uint32_t NoTexMaterial::s_cullValues[] = {1, 2, 3};
const char* const NoTexMaterial::s_fogNames[] = {"None", "Exp", "Exp2", "Linear"};
const uint32_t NoTexMaterial::s_fogValues[] = {0, 1, 2, 3};
const char* const NoTexMaterial::s_srcBlendNames[] = {"Zero",
                                                      "One",
                                                      "Dst Colour",
                                                      "One - Dst Colour",
                                                      "Src Alpha",
                                                      "One - Src Alpha",
                                                      "Dst Alpha",
                                                      "One - Dst Alpha",
                                                      "Src Alpha Saturate"};
// Not in rising order: the third name, Dst Colour, pairs with 9 and the fourth with 10, while Src
// Alpha, the fifth, pairs with 5. Sorting the values alone would break the pairing.
const uint32_t NoTexMaterial::s_srcBlendValues[] = {1, 2, 9, 10, 5, 6, 7, 8, 11};
const char* const NoTexMaterial::s_dstBlendNames[] = {"Zero",       "One",
                                                      "Src Colour", "One - Src Colour",
                                                      "Src Alpha",  "One - Src Alpha",
                                                      "Dst Alpha",  "One - Dst Alpha"};
const uint32_t NoTexMaterial::s_dstBlendValues[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Bit 0 of the type id is set whatever the caller passes, so an id of 2 reaches Material as 3.
NoTexMaterial::NoTexMaterial(const CString& name, unsigned typeId) : Material(name, typeId | 1u)
{
    // The properties receive the addresses of this object's own fields, so an edit made through
    // one takes effect at the next Activate, with no copying step between.
    MaterialProperties add(*this);
    add.Group("General");
    add.Bool("Z write", &zWrite_, "Z write.", "Controls writing to Z buffer.");
    add.Enum("Z test function", &zFunc_, s_numZFuncs, s_zFuncNames, s_zFuncValues,
             "Z test function.", "The Z test function to use.");
    add.Enum("Cull mode", &cullMode_, s_numCullModes, s_cullNames, s_cullValues, "Cull mode.",
             "The cull mode of rendered triangles.");
    add.Enum("Fog mode", &fogMode_, s_numFogModes, s_fogNames, s_fogValues, "Fog mode.",
             "Effect of fog.");
    add.Add(new PLib::PropertyInt("Z bias", &zBias_, 0, 0, 16), "Z bias.", "Z rendering bias.");
    add.Bool("Lighting", &lighting_, "Lighting control.", "Whether lighting is enabled.");
    add.Bool("Vertex colour", &perVertexColour_, "Per-vertex colour.",
             "Whether to use per-vertex colour.");
    add.Group("Alpha control");
    add.Bool("Alpha test", &alphaTest_, "Alpha test.",
             "Whether to alpha test rendered primitives.");
    add.Bool("Alpha blend", &alphaBlend_, "Alpha blend.", "Whether to use alpha blend functions.");
    add.Enum("Source blend mode", &srcBlend_, s_numSrcBlends, s_srcBlendNames, s_srcBlendValues,
             "Source blend mode.", "The source blend mode for the alpha blend function.");
    add.Enum("Destination blend mode", &dstBlend_, s_numDstBlends, s_dstBlendNames,
             s_dstBlendValues, "Destination blend mode.",
             "The destination blend mode for the alpha blend function.");
}

NoTexMaterial::~NoTexMaterial() = default;

void NoTexMaterial::Activate(D3D* d3d) const
{
    ActivateExplicit(d3d);
    ActivateDefault(d3d);
}

// Nothing is put back: the states stay on the device until something else overwrites them.
void NoTexMaterial::Restore(D3D*) const
{
}

void NoTexMaterial::ActivateExplicit(D3D* d3d) const
{
    // A null owner or a missing device makes this a no-op, so activating before the device exists
    // changes nothing.
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    if (!device)
        return;
    device->SetRenderState(RenderState::ZFunc, zFunc_);
    device->SetRenderState(RenderState::ZWriteEnable, zWrite_);
    device->SetRenderState(RenderState::AlphaTestEnable, alphaTest_);
    device->SetRenderState(RenderState::AlphaBlendEnable, alphaBlend_);
    device->SetRenderState(RenderState::SrcBlend, srcBlend_);
    device->SetRenderState(RenderState::DestBlend, dstBlend_);
    device->SetRenderState(RenderState::CullMode, cullMode_);
    device->SetRenderState(RenderState::FogTableMode, fogMode_);
    // The setter stores any int; a negative one would arrive here as a huge unsigned number, -1 as
    // 4294967295, so the bias must be zero or more.
    device->SetRenderState(RenderState::ZBias, static_cast<uint32_t>(zBias_));
    // With lighting off the fixed-function pipeline takes the vertex colours as given, needing no
    // lights or normals.
    device->SetRenderState(RenderState::Lighting, 0u);
    device->SetRenderState(RenderState::ColourVertex, perVertexColour_);
}

void NoTexMaterial::ActivateDefault(D3D* d3d) const
{
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    if (!device)
        return;
    device->SetTextureStageState(0, StageState::AddressU, Gfx::TextureAddress::Wrap);
    device->SetTextureStageState(0, StageState::AddressV, Gfx::TextureAddress::Wrap);
    device->SetTextureStageState(0, StageState::MagFilter, Gfx::TextureFilter::Point);
    device->SetTextureStageState(0, StageState::MinFilter, Gfx::TextureFilter::Point);
    device->SetTextureStageState(0, StageState::MipFilter, Gfx::TextureFilter::None);
    // Textures left by an earlier draw would tint this one, so both stages are emptied.
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    // Direct3D reads an unset texture as opaque white, so modulating leaves the diffuse value: 1
    // times 0.5 gives 0.5. Alpha below works the same way.
    device->SetTextureStageState(0, StageState::ColourOp, Gfx::TextureOp::Modulate);
    device->SetTextureStageState(0, StageState::ColourArg1, Gfx::TextureArg::Texture);
    device->SetTextureStageState(0, StageState::ColourArg2, Gfx::TextureArg::Diffuse);
    device->SetTextureStageState(0, StageState::AlphaOp, Gfx::TextureOp::Modulate);
    device->SetTextureStageState(0, StageState::AlphaArg1, Gfx::TextureArg::Texture);
    device->SetTextureStageState(0, StageState::AlphaArg2, Gfx::TextureArg::Diffuse);
    device->SetTextureStageState(0, StageState::TextureTransformFlags,
                                 Gfx::TextureTransform::Disable);
    device->SetTextureStageState(0, StageState::TexCoordIndex, 0u);
}

} // namespace Flarion
