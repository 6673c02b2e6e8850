/*
 * Drives an emitter's particle material from its editable properties. An edit reaches OnChange,
 * which tells the fields apart by address and takes either the built-in path
 * (ReapplyDefaultMaterial, ApplyDefaultMaterial) or the custom path (LoadCustom, ParseConfig).
 * Both paths set the base material's two texture names and its second-stage switch, so the one
 * that runs last decides what is drawn. A config file that cannot be used goes through FailCustom,
 * which empties the custom state. Update and GetKUID work from the state these paths leave behind.
 */
#include "railixfx/railix_material.h"

#include <cmath>
#include <cstdint>

#include "foundation/math/matrix.h"
#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_relative_file_name.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "railixfx/property_kuid.h"
#include "railixfx/texture_config.h"
#include "railixfx/texture_description.h"
#include "render/texture_file.h"

namespace
{

struct DefaultMaterial
{
    const char* name;
    const char* textureFile;
    int32_t contentId;
};

// An entry's position is the number held in materialIndex_, which documents can store, so moving
// an entry changes the material a stored index selects.
constexpr DefaultMaterial kDefaultMaterials[RailixMaterial::kDefaultMaterialCount] = {
    {"Steam", "steam.tga", 6329},
    {"Smoke", "smoke.tga", 6330},
    {"Spark", "spark.tga", 6339},
};

constexpr const char* kMaterialNames[] = {kDefaultMaterials[0].name, kDefaultMaterials[1].name,
                                          kDefaultMaterials[2].name};
// Each value must equal its position in kDefaultMaterials, because ApplyDefaultMaterial uses it as
// a subscript.
constexpr uint32_t kMaterialValues[] = {0, 1, 2};

// Held by materialIndex while a built-in material is applied again although
// it is the one applied already.
constexpr uint32_t kNoMaterial = INT32_MAX;

constexpr const char* kMaterialGroup = "Material";
constexpr const char* kMaterialTypeName = "Material type";
// This name and the two below are also the keys by which SetMaterialType shows and hides the
// properties, so registration and lookup must share them.
constexpr const char* kMaterialName = "Material";
constexpr const char* kCustomFileName = "Custom material";
constexpr const char* kCustomKUIDName = "Custom material KUID";

constexpr const char* kCustomFileFilter =
    "Texture config files (Config.txt)|Config.txt|TGA files (*.tga)|*.tga|Material "
    "files(Config.txt;*.tga)|Config.txt;*.tga|All files(*.*)|*.*||";

constexpr const char* kConfigFileName = "Config.txt";

// Degrees per second to radians per second, in single precision.
float DegreesToRadians(float degrees)
{
    // The last factor is 1/180 in single precision: 90 degrees gives about 1.5708.
    return degrees * 3.1415927f * 0.0055555557f;
}

} // namespace

RailixMaterial::RailixMaterial(const CString& name) : Texture2Material(name, 4)
{
    // Depth is tested but not written, so nearer scene geometry hides the particles while
    // overlapping translucent quads do not cut each other out.
    SetZWrite(false);
    SetAlphaTest(true);
    SetAlphaBlend(true);
    SetSrcBlend(Gfx::Blend::SrcAlpha);
    SetDstBlend(Gfx::Blend::InvSrcAlpha);
    SetCullMode(Gfx::Cull::CCW);
    SetZFuncion(Gfx::Cmp::LessEqual);
    SetFogMode(Gfx::FogMode::None);
    SetZBias(0);
    SetLighting(false);
    SetPerVertexColour(true);

    // The first pass multiplies the texture by the vertex colour, alpha included: a texture alpha
    // of 0.5 with a vertex alpha of 0.5 gives 0.25.
    SetColourOp(Gfx::TextureOp::Modulate);
    SetColourArg1(Gfx::TextureArg::Texture);
    SetColourArg2(Gfx::TextureArg::Diffuse);
    SetAlphaOp(Gfx::TextureOp::Modulate);
    SetAlphaArg1(Gfx::TextureArg::Texture);
    SetAlphaArg2(Gfx::TextureArg::Diffuse);
    SetMagFilter(Gfx::TextureFilter::Linear);
    SetMinFilter(Gfx::TextureFilter::Linear);
    SetMipFilter(Gfx::TextureFilter::Linear);

    // The second pass keeps the first pass's colour and multiplies its
    // alpha by the second texture's: a turning alpha mask.
    SetColourOp1(Gfx::TextureOp::SelectArg1);
    SetColourArg11(Gfx::TextureArg::Current);
    SetColourArg21(Gfx::TextureArg::Texture);
    SetAlphaOp1(Gfx::TextureOp::Modulate);
    SetAlphaArg11(Gfx::TextureArg::Current);
    SetAlphaArg21(Gfx::TextureArg::Texture);
    SetMagFilter1(Gfx::TextureFilter::Linear);
    SetMinFilter1(Gfx::TextureFilter::Linear);
    SetMipFilter1(Gfx::TextureFilter::Linear);

    // Must run before the properties below are added, or it would hide "Material type" and
    // "Material" as well.
    for (PLib::PropertyGroup* group : GetGroups())
        for (PLib::Property* property : group->GetProperties())
            property->SetFlags(property->GetFlags() | PLib::PropertyFlagHidden);
    ClearPropertyFlags(NamePropertyName, PLib::PropertyFlagHidden);
    SetPropertyFlags(NamePropertyName, 0);

    const auto add = [this](PLib::Property* property, const char* toolTip, const char* description)
    {
        AddProperty(property, kMaterialGroup);
        property->SetToolTip(toolTip);
        property->SetDescription(description);
    };
    add(new PLib::PropertyBool(kMaterialTypeName, &custom_, 0, "custom", "default"),
        "Material type.",
        "The type of material, default or custom. Default materials are build in to Railix. "
        "Custom materials require unique KUIDs.");
    add(new PLib::PropertyEnum(kMaterialName, &materialIndex_, 0, kDefaultMaterialCount,
                               kMaterialNames, kMaterialValues),
        "Material name.", "Name of the material.");
    // Both custom entries start hidden to match custom_ being false; SetMaterialType swaps them
    // with "Material".
    add(new PLib::PropertyRelativeFileName(kCustomFileName, &customFile_, PLib::PropertyFlagHidden,
                                           kCustomFileFilter),
        "Cutom material file.",
        "File name of the custom material to used. This may refer to a TGA file or to a config.txt "
        "file. KUID is automatically extracted when using a config.txt file. Selecting a TGA "
        "requires manual entry of a KUID.");
    // The pointer is kept because NotifyKUID has to pass the property object itself.
    kuidProperty_ = new PropertyKUID(kCustomKUIDName, &kuid_, PLib::PropertyFlagHidden);
    add(kuidProperty_, "Custom texture KUID.",
        "The custom texture's KUID. Used in game to identify the texture. Railix will fail to "
        "correctly identify the texture if this value is not correct.");

    // materialIndex_ starts at 0, so without this sentinel ApplyDefaultMaterial(0) would return at
    // once and set no texture.
    materialIndex_ = kNoMaterial;
    ApplyDefaultMaterial(0);
}

RailixMaterial::~RailixMaterial() = default;

CString RailixMaterial::GetDefaultTextureFolder()
{
    CString folder = Platform::ProgramDirectory();
    Platform::PathAppend(folder, "Textures");
    return folder;
}

const char* RailixMaterial::GetDefaultTextureFile(uint32_t index)
{
    return index < kDefaultMaterialCount ? kDefaultMaterials[index].textureFile : nullptr;
}

void RailixMaterial::ApplyDefaultMaterial(uint32_t index)
{
    if (index == materialIndex_)
        return;
    // An index outside the table becomes "Steam" silently here; the warning belongs to
    // ReapplyDefaultMaterial.
    if (index >= kDefaultMaterialCount)
        index = 0;
    materialIndex_ = index;
    CString texture = GetDefaultTextureFolder();
    Platform::PathAppend(texture, kDefaultMaterials[index].textureFile);
    SetTextureName(texture);
    // The second stage is cleared too, since a custom texture may have left its mask switched on.
    SetTexture1Name(CString());
    SetUseStage1(false);
}

// Goes through kNoMaterial because materialIndex_ may already hold the wanted index, for which
// ApplyDefaultMaterial would do nothing. An index of 7, for example, brings up the warning,
// becomes 0 and selects steam.tga.
void RailixMaterial::ReapplyDefaultMaterial()
{
    uint32_t index = materialIndex_;
    if (index >= kDefaultMaterialCount)
    {
        // A hand-edited document can hold any number here.
        Platform::ShowMessage(
            Platform::Format("Unknown default material %u. The material 'Steam' is used instead.",
                             index),
            "Invalid material", Platform::MsgOk | Platform::MsgIconWarning);
        index = 0;
    }
    materialIndex_ = kNoMaterial;
    ApplyDefaultMaterial(index);
}

void RailixMaterial::OnChange(const PLib::Property& property)
{
    // Each property is bound to the field it edits, so the address identifies it without comparing
    // names.
    const void* field = property.GetData();
    if (field == &materialIndex_)
    {
        ReapplyDefaultMaterial();
    }
    else if (field == &custom_)
    {
        SetMaterialType(custom_);
    }
    else if (field == &customFile_)
    {
        // LoadCustom leaves subBlend_ alone for an image, so a flag from an earlier config file
        // has to be dropped first.
        subBlend_ = false;
        LoadCustom(customFile_.GetAbsolute());
        // LoadCustom has replaced the textures even though a built-in material is selected; this
        // puts the built-in ones back and keeps whatever the load left in customFile_ and kuid_.
        if (!custom_)
            SetMaterialType(false);
    }
    else
    {
        Texture2Material::OnChange(property);
    }
}

// Switching to custom loads the chosen file again, so a config file's KUID overwrites kuid_. With
// no file chosen the textures are emptied but kuid_ stays as it was.
void RailixMaterial::SetMaterialType(bool custom)
{
    custom_ = custom;
    if (custom)
    {
        SetPropertyFlags(kMaterialName, PLib::PropertyFlagHidden);
        ClearPropertyFlags(kCustomFileName, PLib::PropertyFlagHidden);
        ClearPropertyFlags(kCustomKUIDName, PLib::PropertyFlagHidden);
        if (!customFile_.GetAbsolute().IsEmpty())
        {
            LoadCustom(customFile_.GetAbsolute());
        }
        else
        {
            SetTextureName(CString());
            SetUseStage1(false);
            SetTexture1Name(CString());
            subBlend_ = false;
        }
    }
    else
    {
        ClearPropertyFlags(kMaterialName, PLib::PropertyFlagHidden);
        SetPropertyFlags(kCustomFileName, PLib::PropertyFlagHidden);
        SetPropertyFlags(kCustomKUIDName, PLib::PropertyFlagHidden);
        ReapplyDefaultMaterial();
    }
}

void RailixMaterial::LoadCustom(const CString& path)
{
    const CString fileName = Platform::PathFindFileName(path);
    // A config file is accepted only with a folder in front, since FindTextures derives the
    // description's name from that folder. "smoke/config.txt" has a 10-character name in a
    // 16-character path and is parsed; a bare "config.txt" is 10 against 10 and is handled as an
    // image.
    const bool hasFolder = fileName.GetLength() < path.GetLength();
    if (!hasFolder || fileName.CompareNoCase(kConfigFileName) != 0)
    {
        // An image; its KUID is the user's to type.
        SetTextureName(path);
        SetUseStage1(false);
        SetTexture1Name(CString());
        return;
    }
    ParseConfig(path);
}

void RailixMaterial::ParseConfig(const CString& path)
{
    const char* file = path.GetString();
    // A document written on Windows names the file with '\' and in any case.
    const CString resolved = Flarion::ResolveFilePathNoCase(path);
    TextureConfig config;
    switch (ReadTextureConfig(resolved, config))
    {
    case TextureConfigResult::CannotOpen:
        FailCustom(Platform::Format("Unable to open config file '%s'.", file), "Invalid file");
        return;
    case TextureConfigResult::NotATexture:
        FailCustom(Platform::Format("File '%s' does not describe a texture.", file),
                   "Invalid config file");
        return;
    case TextureConfigResult::NoKUID:
        FailCustom(Platform::Format("KUID tag not found in file '%s'.", file),
                   "Invalid config file");
        return;
    case TextureConfigResult::InvalidKUID:
        FailCustom(Platform::Format("Invalid KUID in file '%s'.", file), "Invalid KUID");
        return;
    case TextureConfigResult::Read:
        break;
    }
    // Set and announced before the images are looked for; if that search fails, FailCustom resets
    // the KUID and announces it again.
    kuid_ = config.kuid;
    NotifyKUID();
    subBlend_ = config.subBlend;
    // Each successful read of a config restarts the mask unturned, and a config without a rotation
    // speed keeps it still.
    subAngle_ = 0.0f;
    subRate_ = config.hasSubRotation ? DegreesToRadians(config.subRotation) : 0.0f;

    CString texture;
    CString second;
    // subBlend_ goes in as the config's request and comes back false when no mask image exists, so
    // SetUseStage1 must read it after this call.
    if (!FindTextures(resolved, texture, second))
    {
        FailCustom(
            Platform::Format("Unable to find texture associated with config file '%s'.", file),
            "Invalid config file");
        return;
    }
    SetTextureName(texture);
    SetTexture1Name(second);
    SetUseStage1(subBlend_);
}

bool RailixMaterial::FindTextures(const CString& configPath, CString& texture, CString& second)
{
    // The :: is required because the member's name hides the free function of the same name.
    return ::FindTextures(configPath, subBlend_, texture, second);
}

bool RailixMaterial::FindPrimary(const CString& folder, const CString& descriptionPath,
                                 CString& image)
{
    // Without the :: this would call itself endlessly, as the member takes the same parameters as
    // the free function.
    return ::FindPrimary(folder, descriptionPath, image);
}

void RailixMaterial::FailCustom(const CString& message, const char* caption)
{
    // Emptied before the message box appears: the preview keeps drawing
    // while the box is open, and must not draw a half-set material.
    kuid_ = KUID{};
    // With the path cleared, a later SetMaterialType(true) takes its empty branch instead of
    // reporting the same file again.
    customFile_.Clear();
    subBlend_ = false;
    SetTextureName(CString());
    SetTexture1Name(CString());
    SetUseStage1(false);
    NotifyKUID();
    Platform::ShowMessage(message, caption, Platform::MsgOk | Platform::MsgIconError);
}

void RailixMaterial::NotifyKUID()
{
    // Needed because kuid_ is assigned directly by ParseConfig and FailCustom, not through its
    // property.
    SendChange(*kuidProperty_);
}

void RailixMaterial::GetKUID(KUID& out) const
{
    if (custom_)
    {
        out = kuid_;
        return;
    }
    // materialIndex_ can lie outside the table until ReapplyDefaultMaterial has corrected it, so
    // it is checked before use and falls back to "Steam". Index 1 gives -1:6330:0.
    const uint32_t index = materialIndex_ < kDefaultMaterialCount ? materialIndex_ : 0;
    out = KUID{-1, kDefaultMaterials[index].contentId, 0};
}

void RailixMaterial::Update(float seconds)
{
    // The angle accumulates, so `seconds` must be the time since the previous call, not a running
    // total.
    subAngle_ = subAngle_ + seconds * subRate_;
    const float c = std::cos(subAngle_);
    const float s = std::sin(subAngle_);
    // T(-0.5, -0.5) · Rz · T(0.5, 0.5): a turn of texture space about the
    // texture's centre. The translation goes into row 2 as well, where the
    // device takes it for two-component coordinates.
    const float tx = 0.5f - 0.5f * c + 0.5f * s;
    // These offsets keep (0.5, 0.5) in place at every angle. For a quarter turn c is 0 and s is 1,
    // so tx is 1 and ty is 0: the corner (0, 0) moves to (1, 0), and (1, 0) to (1, 1).
    const float ty = 0.5f - 0.5f * s - 0.5f * c;
    const Matrix4 matrix{{c, s, 0, 0, -s, c, 0, 0, tx, ty, 1, 0, tx, ty, 0, 1}};
    SetTextureMatrix1(matrix);
}
