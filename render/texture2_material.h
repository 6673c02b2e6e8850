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
    void SetTextureMatrix1(const Matrix4& matrix) { textureMatrix1_ = matrix; }
    const Matrix4& GetTextureMatrix1() const { return textureMatrix1_; }

    Gfx::TextureOp GetColourOp1() const { return static_cast<Gfx::TextureOp>(colourOp1_); }
    void SetColourOp1(Gfx::TextureOp op) { colourOp1_ = static_cast<uint32_t>(op); }
    uint32_t GetColourArg11() const { return colourArg11_; }
    void SetColourArg11(uint32_t arg) { colourArg11_ = arg; }
    uint32_t GetColourArg21() const { return colourArg21_; }
    void SetColourArg21(uint32_t arg) { colourArg21_ = arg; }
    Gfx::TextureOp GetAlphaOp1() const { return static_cast<Gfx::TextureOp>(alphaOp1_); }
    void SetAlphaOp1(Gfx::TextureOp op) { alphaOp1_ = static_cast<uint32_t>(op); }
    uint32_t GetAlphaArg11() const { return alphaArg11_; }
    void SetAlphaArg11(uint32_t arg) { alphaArg11_ = arg; }
    uint32_t GetAlphaArg21() const { return alphaArg21_; }
    void SetAlphaArg21(uint32_t arg) { alphaArg21_ = arg; }
    Gfx::TextureFilter GetMagFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(magFilter1_);
    }
    void SetMagFilter1(Gfx::TextureFilter f) { magFilter1_ = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMinFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(minFilter1_);
    }
    void SetMinFilter1(Gfx::TextureFilter f) { minFilter1_ = static_cast<uint32_t>(f); }
    Gfx::TextureFilter GetMipFilter1() const
    {
        return static_cast<Gfx::TextureFilter>(mipFilter1_);
    }
    void SetMipFilter1(Gfx::TextureFilter f) { mipFilter1_ = static_cast<uint32_t>(f); }

private:
    mutable Texture* texture1_ = nullptr;
    mutable uint64_t texture1Serial_ = 0;
    mutable PLib::RelativeFileName texture1Name_;
    PLib::Property* texture1NameProperty_ = nullptr;
    bool useStage1_ = false;
    uint32_t colourOp1_ = static_cast<uint32_t>(Gfx::TextureOp::Modulate);
    uint32_t colourArg11_ = Gfx::TextureArg::Texture;
    uint32_t colourArg21_ = Gfx::TextureArg::Current;
    uint32_t alphaOp1_ = static_cast<uint32_t>(Gfx::TextureOp::Modulate);
    uint32_t alphaArg11_ = Gfx::TextureArg::Texture;
    uint32_t alphaArg21_ = Gfx::TextureArg::Current;
    uint32_t magFilter1_ = static_cast<uint32_t>(Gfx::TextureFilter::Point);
    uint32_t minFilter1_ = static_cast<uint32_t>(Gfx::TextureFilter::Point);
    uint32_t mipFilter1_ = static_cast<uint32_t>(Gfx::TextureFilter::None);
    Matrix4 textureMatrix1_;
};

} // namespace Flarion
