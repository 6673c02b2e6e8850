#pragma once

#include <cstdint>

#include "foundation/math/matrix.h"
#include "foundation/properties/relative_file_name.h"
#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/gfx/device.h"
#include "platform/gfx/stage_states.h"
#include "render/no_tex_material.h"

namespace PLib
{
class Property;
}

namespace Flarion
{

class MaterialProperties;
class Texture;

// A material with texture stage 0: a texture file named by the "Texture"
// property, or an image in memory. The texture is made on the first
// Activate that needs it and released whenever its source changes; a file
// that cannot be loaded clears the name, so the property shows that no
// texture is in use and no further load is tried.
//
// Textures are never shared: every material makes its own, even for a file
// another material has loaded.
class FLARX_API TextureMaterial : public NoTexMaterial
{
public:
    // The entries of the operation, argument and filter properties.
    static const char* const s_textureOpNames[];
    static const uint32_t s_textureOpValues[];
    static constexpr int s_numTextureOps = 26;
    static const char* const s_textureArgNames[];
    static const uint32_t s_textureArgs[];
    static constexpr int s_numTextureArgs = 7;
    static const char* const s_textureFilterNames[];
    static const uint32_t s_textureFilterValues[];
    static constexpr int s_numTextureFilters = 6;
    // The file dialog filter of the texture name properties.
    static const char* const s_textureFileFilter;

    explicit TextureMaterial(const CString& name = "Texture Material", unsigned typeId = 2);
    // Releases the texture and frees an owned in-memory image.
    ~TextureMaterial() override;

    void Activate(D3D* d3d) const override;
    // A new texture name releases the texture at once.
    void OnChange(const PLib::Property& property) override;
    // Needs the device of an earlier Activate; before that there is nothing
    // to release.
    void InvalidateTexture() override;
    void InitialiseTexture(D3D* d3d) const override;

    // Sets the absolute path (the relative one is left as it is) and
    // releases the texture.
    void SetTextureName(const CString& path);
    // An image of width x height 32-bit A8R8G8B8 pixels, rows one after
    // another, used instead of the file; mipLevels 0 makes the full chain.
    // With `owned` the material frees the pixels (allocated with new[]).
    void SetMemoryTexture(unsigned char* pixels, int width, int height, int mipLevels, bool owned);

    // Null until a draw has made it, or when it cannot be made.
    Texture* GetTexture() const { return texture_; }
    const PLib::RelativeFileName& GetTextureName() const { return textureName_; }
    // The property "Texture", to tell it apart in OnChange.
    const PLib::Property* GetTextureNameProperty() const { return textureNameProperty_; }

    // The transform of stage 0's texture coordinates.
    void SetTextureMatrix(const Matrix4& matrix) { stage0_.matrix = matrix; }
    const Matrix4& GetTextureMatrix() const { return stage0_.matrix; }

    Gfx::TextureOp GetColourOp() const { return static_cast<Gfx::TextureOp>(stage0_.colourOp); }
    void SetColourOp(Gfx::TextureOp op) { stage0_.colourOp = static_cast<uint32_t>(op); }
    // Arguments are Gfx::TextureArg codes.
    uint32_t GetColourArg1() const { return stage0_.colourArg1; }
    void SetColourArg1(uint32_t arg) { stage0_.colourArg1 = arg; }
    uint32_t GetColourArg2() const { return stage0_.colourArg2; }
    void SetColourArg2(uint32_t arg) { stage0_.colourArg2 = arg; }
    Gfx::TextureOp GetAlphaOp() const { return static_cast<Gfx::TextureOp>(stage0_.alphaOp); }
    void SetAlphaOp(Gfx::TextureOp op) { stage0_.alphaOp = static_cast<uint32_t>(op); }
    uint32_t GetAlphaArg1() const { return stage0_.alphaArg1; }
    void SetAlphaArg1(uint32_t arg) { stage0_.alphaArg1 = arg; }
    uint32_t GetAlphaArg2() const { return stage0_.alphaArg2; }
    void SetAlphaArg2(uint32_t arg) { stage0_.alphaArg2 = arg; }
    Gfx::TextureFilter GetMagFilter() const
    {
        return static_cast<Gfx::TextureFilter>(stage0_.magFilter);
    }
    void SetMagFilter(Gfx::TextureFilter f) { stage0_.magFilter = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMinFilter() const
    {
        return static_cast<Gfx::TextureFilter>(stage0_.minFilter);
    }
    void SetMinFilter(Gfx::TextureFilter f) { stage0_.minFilter = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMipFilter() const
    {
        return static_cast<Gfx::TextureFilter>(stage0_.mipFilter);
    }
    void SetMipFilter(Gfx::TextureFilter f) { stage0_.mipFilter = static_cast<uint32_t>(f); }

protected:
    // What the nine properties of a texture stage hold (operation,
    // arguments 1 and 2, alpha operation, its arguments 1 and 2, the three
    // filters, as Gfx codes), and the transform of its coordinates.
    struct StageSettings
    {
        // `argument2`, the second argument of both operations: the vertex
        // colour by default; what the stage before made, for a later pass.
        explicit StageSettings(uint32_t argument2 = Gfx::TextureArg::Diffuse)
            : colourArg2(argument2), alphaArg2(argument2)
        {
        }

        uint32_t colourOp = static_cast<uint32_t>(Gfx::TextureOp::Modulate);
        uint32_t colourArg1 = Gfx::TextureArg::Texture;
        uint32_t colourArg2;
        uint32_t alphaOp = static_cast<uint32_t>(Gfx::TextureOp::Modulate);
        uint32_t alphaArg1 = Gfx::TextureArg::Texture;
        uint32_t alphaArg2;
        uint32_t magFilter = static_cast<uint32_t>(Gfx::TextureFilter::Point);
        uint32_t minFilter = static_cast<uint32_t>(Gfx::TextureFilter::Point);
        uint32_t mipFilter = static_cast<uint32_t>(Gfx::TextureFilter::None);
        Matrix4 matrix;
    };
    static constexpr int kStageProperties = 9;
    struct StageText
    {
        const char* name;
        const char* toolTip;
        const char* description;
    };
    static void AddStageProperties(MaterialProperties& add,
                                   const StageText (&texts)[kStageProperties],
                                   StageSettings& stage);
    const StageSettings& GetStage0() const { return stage0_; }

    // The device of the last Activate, or null.
    D3D* GetActivatedD3D() const { return d3d_; }
    void RememberD3D(D3D* d3d) const { d3d_ = d3d; }
    // Releases one texture through the texture manager of the last
    // Activate and nulls the pointer. `serial` is the serial of the manager
    // that made it: when that manager has gone, so has the texture.
    void DestroyTexture(Texture*& texture, uint64_t serial) const;
    // Forgets a texture whose manager has gone (it went with it), so the
    // next draw makes a new one.
    void DropStale(Texture*& texture, uint64_t serial) const;
    void DropStaleTexture() const { DropStale(texture_, textureSerial_); }
    // Loads a texture from the file `name` names, clearing the name (and
    // telling the user) when that fails. Null on failure or without a name;
    // the maker's serial in `serial`.
    Texture* LoadTextureFile(D3D* d3d, PLib::RelativeFileName& name, uint64_t& serial) const;
    // Whether stage 0 has a source but no texture yet.
    bool NeedsTexture() const;
    // Stage `stage` with its texture: it reads coordinate set `stage`,
    // wraps both axes, filters, binds the texture and sets both operations.
    static void ApplyStage(Gfx::Device* device, uint32_t stage, Texture* texture,
                           const StageSettings& settings);
    // The stage's four arguments, its two-coordinate transform and matrix.
    static void ApplyStageArguments(Gfx::Device* device, uint32_t stage,
                                    const StageSettings& settings);
    // No texture on the stage and both of its operations disabled.
    static void DisableStage(Gfx::Device* device, uint32_t stage);

private:
    void FreeMemoryImage();

    mutable Texture* texture_ = nullptr;
    mutable uint64_t textureSerial_ = 0;
    // Written when a load fails, so mutable like the texture it names.
    mutable PLib::RelativeFileName textureName_;
    PLib::Property* textureNameProperty_ = nullptr;
    unsigned char* memoryPixels_ = nullptr;
    int memoryWidth_ = 0;
    int memoryHeight_ = 0;
    int memoryMipLevels_ = 0;
    bool memoryOwned_ = false;
    StageSettings stage0_;
    mutable D3D* d3d_ = nullptr;
};

} // namespace Flarion
