#pragma once

#include <cstdint>

#include "foundation/math/matrix.h"
#include "foundation/properties/relative_file_name.h"
#include "platform/cstring.h"
#include "platform/export.h"
#include "render/texture_material.h"

namespace Flarion
{

// A texture material with a second pass: texture stage 1 combines its own
// texture ("Texture 1") with the result of stage 0 while "Use Texture State
// 1" is on. Vertices with two coordinate pairs (VertexPCT2) feed the second
// pass its own coordinates.
class FLARX_API Texture2Material : public TextureMaterial
{
public:
    explicit Texture2Material(const CString& name = "2 Texture Material", unsigned typeId = 4);
    ~Texture2Material() override;

    void Activate(D3D* d3d) const override;
    // A new second texture name releases the textures at once; everything
    // else as in TextureMaterial.
    void OnChange(const PLib::Property& property) override;
    void InvalidateTexture() override;
    // Makes whichever of the two textures is missing.
    void InitialiseTexture(D3D* d3d) const override;

    void SetTexture1Name(const CString& path);
    Texture* GetTexture1() const { return texture1_; }
    const PLib::RelativeFileName& GetTexture1Name() const { return texture1Name_; }
    const PLib::Property* GetTexture1NameProperty() const { return texture1NameProperty_; }

    void SetUseStage1(bool on) { useStage1_ = on; }
    bool GetUseState1() const { return useStage1_; }
    void SetTextureMatrix1(const Matrix4& matrix) { stage1_.matrix = matrix; }
    const Matrix4& GetTextureMatrix1() const { return stage1_.matrix; }

    Gfx::TextureOp GetColourOp1() const { return static_cast<Gfx::TextureOp>(stage1_.colourOp); }
    void SetColourOp1(Gfx::TextureOp op) { stage1_.colourOp = static_cast<uint32_t>(op); }
    uint32_t GetColourArg11() const { return stage1_.colourArg1; }
    void SetColourArg11(uint32_t arg) { stage1_.colourArg1 = arg; }
    uint32_t GetColourArg21() const { return stage1_.colourArg2; }
    void SetColourArg21(uint32_t arg) { stage1_.colourArg2 = arg; }
    Gfx::TextureOp GetAlphaOp1() const { return static_cast<Gfx::TextureOp>(stage1_.alphaOp); }
    void SetAlphaOp1(Gfx::TextureOp op) { stage1_.alphaOp = static_cast<uint32_t>(op); }
    uint32_t GetAlphaArg11() const { return stage1_.alphaArg1; }
    void SetAlphaArg11(uint32_t arg) { stage1_.alphaArg1 = arg; }
    uint32_t GetAlphaArg21() const { return stage1_.alphaArg2; }
    void SetAlphaArg21(uint32_t arg) { stage1_.alphaArg2 = arg; }
    Gfx::TextureFilter GetMagFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(stage1_.magFilter);
    }
    void SetMagFilter1(Gfx::TextureFilter f) { stage1_.magFilter = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMinFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(stage1_.minFilter);
    }
    void SetMinFilter1(Gfx::TextureFilter f) { stage1_.minFilter = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMipFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(stage1_.mipFilter);
    }
    void SetMipFilter1(Gfx::TextureFilter f) { stage1_.mipFilter = static_cast<uint32_t>(f); }

private:
    mutable Texture* texture1_ = nullptr;
    mutable uint64_t texture1Serial_ = 0;
    mutable PLib::RelativeFileName texture1Name_;
    PLib::Property* texture1NameProperty_ = nullptr;
    bool useStage1_ = false;
    // The second pass combines with what stage 0 made.
    StageSettings stage1_{Gfx::TextureArg::Current};
};

} // namespace Flarion
