#pragma once

#include <cstdint>

#include "foundation/properties/relative_file_name.h"
#include "platform/cstring.h"
#include "railixfx/kuid.h"
#include "render/texture2_material.h"

class PropertyKUID;

// The game material of an emitter. Either one of the game's three built-in
// particle materials ("Steam", "Smoke", "Spark"), each with its own game
// KUID and a texture shipped in the Textures folder beside the program, or
// a custom material: a game texture's config.txt (its KUID, its image and
// possibly a turning second-pass alpha mask are read from the content
// folder) or a plain TGA file with a KUID the user types in.
//
// The properties of the base materials are all hidden but "Name"; the user
// sees "Material type", then either "Material" or "Custom material" and
// "Custom material KUID". Particles blend by their alpha over the scene.
class RailixMaterial : public Flarion::Texture2Material
{
public:
    // The built-in materials, in the order of the "Material" entries.
    static constexpr uint32_t kDefaultMaterialCount = 3;

    explicit RailixMaterial(const CString& name);
    ~RailixMaterial() override;

    // Reacts to the material's own properties; the rest as the base does.
    void OnChange(const PLib::Property& property) override;

    // The KUID the game draws the particles with: the custom KUID, or
    // -1 : the built-in material's content id : 0.
    void GetKUID(KUID& out) const;
    // Turns the second-pass texture by its rotation speed; called once per
    // emitter update, whether or not the second pass is in use.
    void Update(float seconds);

    bool IsCustom() const { return custom_; }
    uint32_t GetMaterialIndex() const { return materialIndex_; }
    const PLib::RelativeFileName& GetCustomFile() const { return customFile_; }
    const KUID& GetCustomKUID() const { return kuid_; }
    bool GetSubBlend() const { return subBlend_; }
    // Radians, and radians per second.
    float GetSubAngle() const { return subAngle_; }
    float GetSubRate() const { return subRate_; }

    // The folder the built-in materials take their textures from: Textures
    // beside the program.
    static CString GetDefaultTextureFolder();
    // The texture file of a built-in material ("steam.tga" ...), or null.
    static const char* GetDefaultTextureFile(uint32_t index);

protected:
    // Applies a built-in material; the index already applied does nothing.
    void ApplyDefaultMaterial(uint32_t index);
    void SetMaterialType(bool custom);
    // An image file, or a config.txt (by its name, in any case) to read.
    void LoadCustom(const CString& path);
    void ParseConfig(const CString& path);
    // The images of the texture whose config.txt is `configPath`: the
    // primary image of the folder's own description and, while subBlend is
    // set, that of its "_sub" description. False when there is no primary
    // image; otherwise subBlend says whether a second image was found, and
    // `second` is that image or empty.
    bool FindTextures(const CString& configPath, CString& texture, CString& second);
    // The image the "Primary" line of the description `descriptionPath`
    // names, looked for in `folder`; true when that file exists.
    static bool FindPrimary(const CString& folder, const CString& descriptionPath,
                            CString& image);

private:
    // Applies the built-in material materialIndex names even when it is
    // the one applied already; an index outside the table is refused with
    // a warning and "Steam" is used.
    void ReapplyDefaultMaterial();
    // Empties the custom material after a config file could not be used,
    // then tells the user.
    void FailCustom(const CString& message, const char* caption);
    void NotifyKUID();

    bool custom_ = false;
    uint32_t materialIndex_ = 0;
    PLib::RelativeFileName customFile_;
    bool subBlend_ = false;
    float subAngle_ = 0.0f;
    float subRate_ = 0.0f;
    KUID kuid_;
    PropertyKUID* kuidProperty_ = nullptr;
};
