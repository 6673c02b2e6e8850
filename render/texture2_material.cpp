#include "render/texture2_material.h"

#include "foundation/properties/property.h"
#include "platform/gfx/device.h"
#include "render/d3d.h"
#include "render/material_properties.h"

namespace Flarion
{

using Gfx::StageState;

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
    add.Enum("Colour op 1", &colourOp1_, s_numTextureOps, s_textureOpNames, s_textureOpValues,
             "Second pass colour op.", "Colour operation for the second pass.");
    add.Enum("Colour arg1 1", &colourArg11_, s_numTextureArgs, s_textureArgNames, s_textureArgs,
             "Second pass colour arg 1", "First colour argument for the second pass.");
    add.Enum("Colour arg2 1", &colourArg21_, s_numTextureArgs, s_textureArgNames, s_textureArgs,
             "Second pass colour arg 2", "Second colour argument for the second pass.");
    add.Enum("Alpha op 1", &alphaOp1_, s_numTextureOps, s_textureOpNames, s_textureOpValues,
             "Second pass alpha op.", "Alpha operation for the second pass.");
    add.Enum("Alpha arg1 1", &alphaArg11_, s_numTextureArgs, s_textureArgNames, s_textureArgs,
             "Second pass alpha arg 1", "First alpha argument for the second pass.");
    add.Enum("Alpha arg2 1", &alphaArg21_, s_numTextureArgs, s_textureArgNames, s_textureArgs,
             "Second pass alpha arg 2", "Second alpha argument for the second pass.");
    add.Enum("Mag filter 1", &magFilter1_, s_numTextureFilters, s_textureFilterNames,
             s_textureFilterValues, "Second pass mag filter", "Mag filter for the second pass texture.");
    add.Enum("Min filter 1", &minFilter1_, s_numTextureFilters, s_textureFilterNames,
             s_textureFilterValues, "Second pass min filter", "Min filter for the second pass texture.");
    add.Enum("Mip filter 1", &mipFilter1_, s_numTextureFilters, s_textureFilterNames,
             s_textureFilterValues, "Second pass mip filter", "Mip filter for the second pass texture.");
}

Texture2Material::~Texture2Material()
{
    DestroyTexture(texture1_);
}

void Texture2Material::InvalidateTexture()
{
    TextureMaterial::InvalidateTexture();
    DestroyTexture(texture1_);
}

void Texture2Material::OnChange(const PLib::Property& property)
{
    if (&property == texture1NameProperty_)
        InvalidateTexture();
    else
        TextureMaterial::OnChange(property);
}

void Texture2Material::SetTexture1Name(const CString& path)
{
    texture1Name_.SetAbsolute(path, false);
    InvalidateTexture();
}

void Texture2Material::InitialiseTexture(D3D* d3d) const
{
    if (NeedsTexture())
        TextureMaterial::InitialiseTexture(d3d);
    if (!texture1_)
        texture1_ = LoadTextureFile(d3d, texture1Name_);
}

void Texture2Material::Activate(D3D* d3d) const
{
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    RememberD3D(d3d);
    if (!device)
        return;
    ActivateExplicit(d3d);
    if (NeedsTexture() || (!texture1_ && !texture1Name_.GetAbsolute().IsEmpty()))
        InitialiseTexture(d3d);
    if (!GetTexture())
    {
        DisableStage(device, 0);
        return;
    }
    ApplyStage0(device);
    ApplyStage0Arguments(device);
    if (!useStage1_ || !texture1_)
    {
        DisableStage(device, 1);
        return;
    }
    BindStage(device, 1, texture1_, magFilter1_, minFilter1_, mipFilter1_);
    device->SetTextureStageState(1, StageState::ColourOp, colourOp1_);
    device->SetTextureStageState(1, StageState::AlphaOp, alphaOp1_);
    device->SetTextureStageState(1, StageState::ColourArg1, colourArg11_);
    device->SetTextureStageState(1, StageState::ColourArg2, colourArg21_);
    device->SetTextureStageState(1, StageState::AlphaArg1, alphaArg11_);
    device->SetTextureStageState(1, StageState::AlphaArg2, alphaArg21_);
    device->SetTextureStageState(1, StageState::TextureTransformFlags,
                                 Gfx::TextureTransform::Count2);
    device->SetTransform(Gfx::TransformState::Texture1, Gfx::Matrix::FromFloats(textureMatrix1_.m));
    DisableStage(device, 2);
}

} // namespace Flarion
