/*
 * Adds a second texture pass to the one-texture material. The constructor registers the pass's
 * settings as properties; changing the texture name drops the loaded textures, and the next
 * Activate loads them again from their files. Activate drops stale textures, reloads what is
 * missing, then sets up stage 0 and, if wanted and available, stage 1.
 */
#include "render/texture2_material.h"

#include "foundation/properties/property.h"
#include "platform/gfx/device.h"
#include "render/d3d.h"
#include "render/material_properties.h"

namespace Flarion
{

using Gfx::StageState;

// The bit is OR-ed in, so a derived class passing its own typeId still carries 4.
Texture2Material::Texture2Material(const CString& name, unsigned typeId)
    : TextureMaterial(name, typeId | 4u)
{
    MaterialProperties add(*this);
    add.Group("Texture1");
    texture1NameProperty_ =
        add.FileName("Texture 1", &texture1Name_, s_textureFileFilter, "Second pass texture.",
                     "The file name of the second pass texture to use.");
    add.Bool("Use Texture State 1", &useStage1_, "Enable/disable second pass.",
             "Whether to enable the second texture pass.", "yes", "no");
    static const StageText kTexts[kStageProperties] = {
        {"Colour op 1", "Second pass colour op.", "Colour operation for the second pass."},
        {"Colour arg1 1", "Second pass colour arg 1", "First colour argument for the second pass."},
        {"Colour arg2 1", "Second pass colour arg 2",
         "Second colour argument for the second pass."},
        {"Alpha op 1", "Second pass alpha op.", "Alpha operation for the second pass."},
        {"Alpha arg1 1", "Second pass alpha arg 1", "First alpha argument for the second pass."},
        {"Alpha arg2 1", "Second pass alpha arg 2", "Second alpha argument for the second pass."},
        {"Mag filter 1", "Second pass mag filter", "Mag filter for the second pass texture."},
        {"Min filter 1", "Second pass min filter", "Min filter for the second pass texture."},
        {"Mip filter 1", "Second pass mip filter", "Mip filter for the second pass texture."},
    };
    AddStageProperties(add, kTexts, stage1_);
}

Texture2Material::~Texture2Material()
{
    DestroyTexture(texture1_, texture1Serial_);
}

void Texture2Material::InvalidateTexture()
{
    TextureMaterial::InvalidateTexture();
    DestroyTexture(texture1_, texture1Serial_);
}

void Texture2Material::OnChange(const PLib::Property& property)
{
    // Compared by address: only the property object registered in the constructor matches,
    // whatever its name.
    if (&property == texture1NameProperty_)
        InvalidateTexture();
    else
        TextureMaterial::OnChange(property);
}

void Texture2Material::SetTexture1Name(const CString& path)
{
    // This writes the name directly, so the textures are invalidated here explicitly.
    texture1Name_.SetAbsolute(path, false);
    InvalidateTexture();
}

void Texture2Material::InitialiseTexture(D3D* d3d) const
{
    // Each texture is tested separately, so a missing one loads without remaking the other.
    if (NeedsTexture())
        TextureMaterial::InitialiseTexture(d3d);
    if (!texture1_)
        texture1_ = LoadTextureFile(d3d, texture1Name_, texture1Serial_);
}

void Texture2Material::Activate(D3D* d3d) const
{
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    RememberD3D(d3d);
    if (!device)
        return;
    // Stale textures go before the test for missing ones, so they are replaced within this same
    // call.
    DropStaleTexture();
    DropStale(texture1_, texture1Serial_);
    ActivateExplicit(d3d);
    // An empty second name alone starts no load. While a named second texture stays null, each
    // Activate tries again.
    if (NeedsTexture() || (!texture1_ && !texture1Name_.GetAbsolute().IsEmpty()))
        InitialiseTexture(d3d);
    // Stage 1 combines with the result of stage 0, so without the first texture neither pass is
    // set up.
    if (!GetTexture())
    {
        DisableStage(device, 0);
        return;
    }
    ApplyStage(device, 0, GetTexture(), GetStage0());
    ApplyStageArguments(device, 0, GetStage0());
    if (!useStage1_ || !texture1_)
    {
        DisableStage(device, 1);
        return;
    }
    ApplyStage(device, 1, texture1_, stage1_);
    ApplyStageArguments(device, 1, stage1_);
    // Ends the chain after two passes, so stage 2 settings left by earlier drawing have no effect.
    DisableStage(device, 2);
}

} // namespace Flarion
