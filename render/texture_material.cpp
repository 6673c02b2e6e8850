/*
 * Draws with one texture on stage 0, made lazily from an image in memory or from a named file.
 * Setters and property changes only store the new source and release the old texture; the next
 * Activate finds that one is needed, makes it through the texture manager of the D3D and sends the
 * stage settings to the device. The D3D of the last Activate is remembered, because releasing a
 * texture later goes through its manager. A serial stored beside the texture pointer tells whether
 * the manager that made it still exists, and it has to be checked before the pointer is used.
 */
#include "render/texture_material.h"

#include <array>
#include <vector>

#include "foundation/properties/property.h"
#include "platform/gfx/device.h"
#include "platform/message_box.h"
#include "render/d3d.h"
#include "render/material_properties.h"
#include "render/texture.h"
#include "render/texture_file.h"
#include "render/texture_manager.h"

namespace Flarion
{

using Gfx::StageState;

// Names and values are paired by index, here and in the argument and filter tables below, so an
// entry must be added to both arrays at the same place. For example, "Modulate" at index 3 stands
// for 4, and in the argument tables "Texture" at index 5 stands for 2.
const char* const TextureMaterial::s_textureOpNames[] = {"Disable",
                                                         "Select arg1",
                                                         "Select arg2",
                                                         "Modulate",
                                                         "Modulate 2x",
                                                         "Modulate 4x",
                                                         "Add",
                                                         "Add signed",
                                                         "Add signed 2x",
                                                         "Subtract",
                                                         "Add smooth",
                                                         "Blend diffuse alpha",
                                                         "Blend texture alpha",
                                                         "Blend factor alpha",
                                                         "Blned textureAlpha PM",
                                                         "Blend current alpha",
                                                         "Pre-modulate",
                                                         "Modulate Alpha - add colour",
                                                         "Modulate colour - add alpha",
                                                         "Modulate inverse alpha - add colour",
                                                         "Modulate inverse colour - add alpha",
                                                         "Bump evironment map",
                                                         "Bump environment map luminance",
                                                         "Dot product 3",
                                                         "Multiply and add",
                                                         "LERP"};
const uint32_t TextureMaterial::s_textureOpValues[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
const char* const TextureMaterial::s_textureArgNames[] = {
    "Current", "Diffuse", "Select mask", "Specular", "Temp", "Texture", "T Factor"};
const uint32_t TextureMaterial::s_textureArgs[] = {1, 0, 15, 4, 5, 2, 3};
const char* const TextureMaterial::s_textureFilterNames[] = {
    "None", "Point", "Linear", "Ansiotripic", "Flat cubic", "Gaussian cubic"};
const uint32_t TextureMaterial::s_textureFilterValues[] = {0, 1, 2, 3, 4, 5};
const char* const TextureMaterial::s_textureFileFilter =
    "Bitmap files (*.bmp)|*.bmp|TGA files (*.tga)|*.tga|Texture files(*.bmp;*.tga|*.bmp;*.tga|"
    "All files(*.*)|*.*||";

// The header declares these arrays without a length and gives the counts separately; the asserts
// keep each value table in step with its count. The name tables are not covered, so their lengths
// must be matched by hand.
static_assert(sizeof(TextureMaterial::s_textureOpValues) / sizeof(uint32_t) ==
              TextureMaterial::s_numTextureOps);
static_assert(sizeof(TextureMaterial::s_textureArgs) / sizeof(uint32_t) ==
              TextureMaterial::s_numTextureArgs);
static_assert(sizeof(TextureMaterial::s_textureFilterValues) / sizeof(uint32_t) ==
              TextureMaterial::s_numTextureFilters);

// Bit 2 is set in the type id whatever a derived class passes: 4 becomes 6, while the default 2
// stays 2.
TextureMaterial::TextureMaterial(const CString& name, unsigned typeId)
    : NoTexMaterial(name, typeId | 2u)
{
    MaterialProperties add(*this);
    add.Group("Texture0");
    // The returned property is kept because OnChange recognises a new file name by comparing
    // addresses.
    textureNameProperty_ = add.FileName("Texture", &textureName_, s_textureFileFilter, "Texture.",
                                        "The file name of the texture to use.");
    // The order must be that of the field list in AddStageProperties, which joins text and field
    // by index.
    static const StageText kTexts[kStageProperties] = {
        {"Colour op", "Colour op.", "Colour operation."},
        {"Colour arg1", "Colour arg 1", "First colour argument."},
        {"Colour arg2", "Colour arg 2", "Second colour argument."},
        {"Alpha op", "Alpha op.", "Alpha operation."},
        {"Alpha arg1", "Alpha arg 1", "First alpha argument."},
        {"Alpha arg2", "Alpha arg 2", "Second alpha argument."},
        {"Mag filter", "Mag filter", "Mag filter for the texture."},
        {"Min filter", "Min filter", "Min filter for the texture."},
        {"Mip filter", "Mip filter", "Mip filter for the texture."},
    };
    AddStageProperties(add, kTexts, stage0_);
}

void TextureMaterial::AddStageProperties(MaterialProperties& add,
                                         const StageText (&texts)[kStageProperties],
                                         StageSettings& stage)
{
    uint32_t* const fields[kStageProperties] = {
        &stage.colourOp,  &stage.colourArg1, &stage.colourArg2, &stage.alphaOp,   &stage.alphaArg1,
        &stage.alphaArg2, &stage.magFilter,  &stage.minFilter,  &stage.mipFilter,
    };
    // Operation, three arguments, operation, three arguments, three filters.
    for (int i = 0; i < kStageProperties; ++i)
    {
        const StageText& t = texts[i];
        uint32_t* field = fields[i];
        // The index alone picks the table: 0 and 3 are the operations, 1, 2, 4 and 5 the
        // arguments, and 6 to 8 the filters. Reordering the fields means changing these tests too.
        if (i == 0 || i == 3)
            add.Enum(t.name, field, s_numTextureOps, s_textureOpNames, s_textureOpValues, t.toolTip,
                     t.description);
        else if (i < 6)
            add.Enum(t.name, field, s_numTextureArgs, s_textureArgNames, s_textureArgs, t.toolTip,
                     t.description);
        else
            add.Enum(t.name, field, s_numTextureFilters, s_textureFilterNames,
                     s_textureFilterValues, t.toolTip, t.description);
    }
}

TextureMaterial::~TextureMaterial()
{
    DestroyTexture(texture_, textureSerial_);
    FreeMemoryImage();
}

// Only owned pixels are deleted; others are just forgotten. The size fields may keep old values,
// since they are read only while the pixel pointer is set.
void TextureMaterial::FreeMemoryImage()
{
    if (memoryOwned_)
        delete[] memoryPixels_;
    memoryPixels_ = nullptr;
    memoryOwned_ = false;
}

// The D3D of the last Activate must still exist when this runs with a texture, since its manager
// is asked for here. If a manager with serial 3 made the texture and the D3D now has one with
// serial 4, the pointer is only nulled: the destructor of the first manager has already deleted
// the texture, and deleting it again would corrupt memory.
void TextureMaterial::DestroyTexture(Texture*& texture, uint64_t serial) const
{
    if (!texture)
        return;
    TextureManager* manager = d3d_ ? d3d_->GetTextureManager() : nullptr;
    if (manager && manager->GetSerial() == serial)
        manager->DestroyTexture(texture);
    // Otherwise the manager that made it has gone, and the texture with it.
    texture = nullptr;
}

void TextureMaterial::DropStale(Texture*& texture, uint64_t serial) const
{
    const TextureManager* manager = d3d_ ? d3d_->GetTextureManager() : nullptr;
    if (texture && (!manager || manager->GetSerial() != serial))
        texture = nullptr;
}

void TextureMaterial::InvalidateTexture()
{
    DestroyTexture(texture_, textureSerial_);
}

// Only the file name needs a release. The other stage properties are read afresh by each Activate,
// so a change to them shows at the next draw with the same texture.
void TextureMaterial::OnChange(const PLib::Property& property)
{
    NoTexMaterial::OnChange(property);
    if (&property == textureNameProperty_)
        InvalidateTexture();
}

// The texture is released even when the path is the same, so setting it again makes the next
// Activate reload the file. While a memory image is set, that image still takes precedence over
// the path.
void TextureMaterial::SetTextureName(const CString& path)
{
    textureName_.SetAbsolute(path, false);
    InvalidateTexture();
}

// The pixels are not copied here but read when a later Activate makes the texture, and again after
// each release, so a caller that keeps ownership must keep them alive until they are replaced.
// Passing null goes back to the named file.
void TextureMaterial::SetMemoryTexture(unsigned char* pixels, int width, int height, int mipLevels,
                                       bool owned)
{
    InvalidateTexture();
    // Passing the current buffer again, perhaps with a new size or owner, must not free it, or the
    // material would go on to store a pointer to deleted memory.
    if (pixels != memoryPixels_)
        FreeMemoryImage();
    memoryPixels_ = pixels;
    memoryWidth_ = width;
    memoryHeight_ = height;
    memoryMipLevels_ = mipLevels;
    memoryOwned_ = owned && pixels;
}

Texture* TextureMaterial::LoadTextureFile(D3D* d3d, PLib::RelativeFileName& name,
                                          uint64_t& serial) const
{
    TextureManager* manager = d3d ? d3d->GetTextureManager() : nullptr;
    // Without a manager the name is left alone, so a later Activate with a working D3D can still
    // load the file.
    if (!manager || name.GetAbsolute().IsEmpty())
        return nullptr;
    // Written before the outcome is known. This does no harm on failure, because the serial is
    // looked at only together with a texture pointer that is not null.
    serial = manager->GetSerial();
    std::vector<uint8_t> bytes;
    Texture* texture = nullptr;
    const bool read = ReadTextureFile(name.GetAbsolute(), bytes);
    if (read)
        texture = manager->CreateTexture(bytes.data(), static_cast<unsigned>(bytes.size()));
    if (!texture)
    {
        // The property then shows that no texture is in use, and the load
        // is not tried again every frame.
        const CString path = name.GetAbsolute();
        // The path was copied first because the message still needs it. Clearing before the
        // message is shown means that any draw made meanwhile finds no name and does not start the
        // same load again.
        name.Clear();
        Platform::ShowMessage(CString::Formatted(read ? "Unable to read texture: '%s'."
                                                      : "Unable to open file: '%s'.",
                                                 path.GetString()),
                              "Texture", Platform::MsgOk | Platform::MsgIconWarning);
    }
    return texture;
}

// Overwrites the texture pointer without releasing what it held, so it must be null on entry;
// Activate ensures this by asking NeedsTexture first.
void TextureMaterial::InitialiseTexture(D3D* d3d) const
{
    if (memoryPixels_)
    {
        if (TextureManager* manager = d3d ? d3d->GetTextureManager() : nullptr)
        {
            texture_ = manager->CreateTexture(memoryPixels_, memoryWidth_, memoryHeight_,
                                              memoryMipLevels_);
            textureSerial_ = manager->GetSerial();
        }
        // The memory image excludes the file altogether: even when its texture cannot be made, the
        // named file is not tried.
        return;
    }
    texture_ = LoadTextureFile(d3d, textureName_, textureSerial_);
}

void TextureMaterial::ApplyStage(Gfx::Device* device, uint32_t stage, Texture* texture,
                                 const StageSettings& settings)
{
    device->SetTextureStageState(stage, StageState::TexCoordIndex, stage);
    device->SetTextureStageState(stage, StageState::AddressU, Gfx::TextureAddress::Wrap);
    device->SetTextureStageState(stage, StageState::AddressV, Gfx::TextureAddress::Wrap);
    device->SetTextureStageState(stage, StageState::MagFilter, settings.magFilter);
    device->SetTextureStageState(stage, StageState::MinFilter, settings.minFilter);
    device->SetTextureStageState(stage, StageState::MipFilter, settings.mipFilter);
    device->SetTexture(stage, texture ? texture->GetD3DTexture() : nullptr);
    device->SetTextureStageState(stage, StageState::ColourOp, settings.colourOp);
    device->SetTextureStageState(stage, StageState::AlphaOp, settings.alphaOp);
}

void TextureMaterial::DisableStage(Gfx::Device* device, uint32_t stage)
{
    device->SetTexture(stage, nullptr);
    device->SetTextureStageState(stage, StageState::ColourOp, Gfx::TextureOp::Disable);
    device->SetTextureStageState(stage, StageState::AlphaOp, Gfx::TextureOp::Disable);
}

// Kept apart from ApplyStage so that Activate can set the arguments and the matrix whether or not
// stage 0 has a texture.
void TextureMaterial::ApplyStageArguments(Gfx::Device* device, uint32_t stage,
                                          const StageSettings& settings)
{
    device->SetTextureStageState(stage, StageState::ColourArg1, settings.colourArg1);
    device->SetTextureStageState(stage, StageState::ColourArg2, settings.colourArg2);
    device->SetTextureStageState(stage, StageState::AlphaArg1, settings.alphaArg1);
    device->SetTextureStageState(stage, StageState::AlphaArg2, settings.alphaArg2);
    device->SetTextureStageState(stage, StageState::TextureTransformFlags,
                                 Gfx::TextureTransform::Count2);
    // The transform codes of the stages follow one another from Texture0, so the stage number is
    // the offset.
    const auto transform = static_cast<Gfx::TransformState>(
        static_cast<uint32_t>(Gfx::TransformState::Texture0) + stage);
    device->SetTransform(transform, Gfx::Matrix::FromFloats(settings.matrix.m));
}

// A failed file load has cleared the name, so this turns false and the load is not repeated. A
// memory image stays set after a failure, so it is tried again at the next Activate.
bool TextureMaterial::NeedsTexture() const
{
    return !texture_ && (memoryPixels_ || !textureName_.GetAbsolute().IsEmpty());
}

void TextureMaterial::Activate(D3D* d3d) const
{
    // Recorded before anything else, since the stale check below looks up the manager through it.
    d3d_ = d3d;
    Gfx::Device* device = d3d ? d3d->GetD3DDevice() : nullptr;
    if (!device)
        return;
    // Must come before NeedsTexture: a pointer left from a manager that has gone is not null, so
    // it would pass for a usable texture and be bound below.
    DropStaleTexture();
    ActivateExplicit(d3d);
    if (NeedsTexture())
        InitialiseTexture(d3d);
    if (texture_)
    {
        ApplyStage(device, 0, texture_, stage0_);
        // Fixed-function stages run in sequence until one whose colour operation is Disable, so
        // stage 1 is switched off to keep settings left by an earlier material out of this draw.
        DisableStage(device, 1);
    }
    else
    {
        // Disabling stage 0 ends the sequence at once, so stage 1 needs no change here.
        DisableStage(device, 0);
    }
    ApplyStageArguments(device, 0, stage0_);
}

} // namespace Flarion
