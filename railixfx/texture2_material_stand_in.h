/*
 * Holds the settings of a material with two texture stages and hands them back unchanged. State
 * common to the whole material sits in plain fields, while the operations, arguments and filters
 * of each stage sit in one of two Stage records. The setters are independent of one another and
 * may be called in any order: none checks its value, opens a file or alters another setting. A
 * user must therefore set the second texture, its matrix and the second-stage switch separately.
 */
#pragma once

// TEMPORARY: the two-texture material of the rendering layer is being
// written beside this folder. Until it is merged, this stand-in offers the
// part of its interface the game material uses, storing the values only.
// It goes when the real class arrives.

#include <cstdint>

#include "foundation/math/colour.h"
#include "foundation/math/matrix.h"
#include "foundation/math/vector.h"
#include "foundation/properties/relative_file_name.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/stage_states.h"
#include "render/material.h"

namespace Flarion
{

// The layout of the vertices the particles are drawn with.
struct VertexPCT2
{
    // The order of the members is the order in memory, so moving or inserting one shifts the
    // offsets of those after it.
    Vector3 position;
    Colour colour;
    Vector2 uv[2];
};

class Texture2MaterialStandIn : public Material
{
public:
    // The low three bits of the id are set whatever the caller passes: 4 becomes 7, and 8 becomes
    // 15. GetTypeId can therefore differ from the constructor's argument.
    Texture2MaterialStandIn(const CString& name, unsigned typeId)
        : Material(name), typeId_(typeId | 7u)
    {
    }

    unsigned GetTypeId() const { return typeId_; }

    bool GetZWrite() const { return zWrite_; }
    void SetZWrite(bool on) { zWrite_ = on; }
    bool GetAlphaTest() const { return alphaTest_; }
    void SetAlphaTest(bool on) { alphaTest_ = on; }
    bool GetAlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool on) { alphaBlend_ = on; }
    Gfx::Blend GetSrcBlend() const { return srcBlend_; }
    void SetSrcBlend(Gfx::Blend blend) { srcBlend_ = blend; }
    Gfx::Blend GetDstBlend() const { return dstBlend_; }
    void SetDstBlend(Gfx::Blend blend) { dstBlend_ = blend; }
    Gfx::Cull GetCullMode() const { return cull_; }
    void SetCullMode(Gfx::Cull cull) { cull_ = cull; }
    // RailixMaterial calls the setter by this spelling, so a rename has to cover the callers too.
    Gfx::Cmp GetZFuncion() const { return zFunc_; }
    void SetZFuncion(Gfx::Cmp cmp) { zFunc_ = cmp; }
    Gfx::FogMode GetFogMode() const { return fog_; }
    void SetFogMode(Gfx::FogMode fog) { fog_ = fog; }
    int GetZBias() const { return zBias_; }
    void SetZBias(int bias) { zBias_ = bias; }
    bool GetLighting() const { return lighting_; }
    void SetLighting(bool on) { lighting_ = on; }
    bool GetPerVertexColour() const { return perVertexColour_; }
    void SetPerVertexColour(bool on) { perVertexColour_ = on; }

    // Accessors without a trailing 1 work on the first stage, stage_[0].
    Gfx::TextureOp GetColourOp() const { return stage_[0].colourOp; }
    void SetColourOp(Gfx::TextureOp op) { stage_[0].colourOp = op; }
    // Arguments are plain integers, so the compiler accepts any number here, whereas the operation
    // and filter setters take their own Gfx types.
    uint32_t GetColourArg1() const { return stage_[0].colourArg1; }
    void SetColourArg1(uint32_t arg) { stage_[0].colourArg1 = arg; }
    uint32_t GetColourArg2() const { return stage_[0].colourArg2; }
    void SetColourArg2(uint32_t arg) { stage_[0].colourArg2 = arg; }
    Gfx::TextureOp GetAlphaOp() const { return stage_[0].alphaOp; }
    void SetAlphaOp(Gfx::TextureOp op) { stage_[0].alphaOp = op; }
    uint32_t GetAlphaArg1() const { return stage_[0].alphaArg1; }
    void SetAlphaArg1(uint32_t arg) { stage_[0].alphaArg1 = arg; }
    uint32_t GetAlphaArg2() const { return stage_[0].alphaArg2; }
    void SetAlphaArg2(uint32_t arg) { stage_[0].alphaArg2 = arg; }
    Gfx::TextureFilter GetMagFilter() const { return stage_[0].mag; }
    void SetMagFilter(Gfx::TextureFilter f) { stage_[0].mag = f; }
    Gfx::TextureFilter GetMinFilter() const { return stage_[0].min; }
    void SetMinFilter(Gfx::TextureFilter f) { stage_[0].min = f; }
    Gfx::TextureFilter GetMipFilter() const { return stage_[0].mip; }
    void SetMipFilter(Gfx::TextureFilter f) { stage_[0].mip = f; }

    // A trailing 1 selects the second stage, stage_[1]. For the arguments the digit before it is
    // the argument's number, so SetColourArg21 writes colourArg2 of stage_[1], not an argument 21.
    Gfx::TextureOp GetColourOp1() const { return stage_[1].colourOp; }
    void SetColourOp1(Gfx::TextureOp op) { stage_[1].colourOp = op; }
    uint32_t GetColourArg11() const { return stage_[1].colourArg1; }
    void SetColourArg11(uint32_t arg) { stage_[1].colourArg1 = arg; }
    uint32_t GetColourArg21() const { return stage_[1].colourArg2; }
    void SetColourArg21(uint32_t arg) { stage_[1].colourArg2 = arg; }
    Gfx::TextureOp GetAlphaOp1() const { return stage_[1].alphaOp; }
    void SetAlphaOp1(Gfx::TextureOp op) { stage_[1].alphaOp = op; }
    uint32_t GetAlphaArg11() const { return stage_[1].alphaArg1; }
    void SetAlphaArg11(uint32_t arg) { stage_[1].alphaArg1 = arg; }
    uint32_t GetAlphaArg21() const { return stage_[1].alphaArg2; }
    void SetAlphaArg21(uint32_t arg) { stage_[1].alphaArg2 = arg; }
    Gfx::TextureFilter GetMagFilter1() const { return stage_[1].mag; }
    void SetMagFilter1(Gfx::TextureFilter f) { stage_[1].mag = f; }
    Gfx::TextureFilter GetMinFilter1() const { return stage_[1].min; }
    void SetMinFilter1(Gfx::TextureFilter f) { stage_[1].min = f; }
    Gfx::TextureFilter GetMipFilter1() const { return stage_[1].mip; }
    void SetMipFilter1(Gfx::TextureFilter f) { stage_[1].mip = f; }

    // The path goes in as a string and comes back as a RelativeFileName. RailixMaterial passes an
    // empty string to take a texture away.
    void SetTextureName(const CString& path) { textureName_.SetAbsolute(path, false); }
    const PLib::RelativeFileName& GetTextureName() const { return textureName_; }
    void SetTexture1Name(const CString& path) { texture1Name_.SetAbsolute(path, false); }
    const PLib::RelativeFileName& GetTexture1Name() const { return texture1Name_; }
    // Naming a second texture does not switch its stage on; RailixMaterial sets both each time it
    // changes textures.
    void SetUseStage1(bool on) { useStage1_ = on; }
    // Reads the flag that SetUseStage1 writes, although the two names differ by a letter.
    bool GetUseState1() const { return useStage1_; }
    void SetTextureMatrix1(const Matrix4& matrix) { textureMatrix1_ = matrix; }
    const Matrix4& GetTextureMatrix1() const { return textureMatrix1_; }

private:
    // Both stages start alike: multiply, point filtering and no mip filter. A material that wants
    // smooth scaling has to set the filters of each stage itself.
    struct Stage
    {
        Gfx::TextureOp colourOp = Gfx::TextureOp::Modulate;
        uint32_t colourArg1 = 0;
        uint32_t colourArg2 = 0;
        Gfx::TextureOp alphaOp = Gfx::TextureOp::Modulate;
        uint32_t alphaArg1 = 0;
        uint32_t alphaArg2 = 0;
        Gfx::TextureFilter mag = Gfx::TextureFilter::Point;
        Gfx::TextureFilter min = Gfx::TextureFilter::Point;
        Gfx::TextureFilter mip = Gfx::TextureFilter::None;
    };

    // Has no default of its own; the constructor is what gives it a value.
    unsigned typeId_;
    bool zWrite_ = false;
    bool alphaTest_ = true;
    bool alphaBlend_ = true;
    // One and One add the particle to the scene: 0.4 over 0.5 gives 0.9. Blending by alpha needs
    // both factors set, as RailixMaterial does.
    Gfx::Blend srcBlend_ = Gfx::Blend::One;
    Gfx::Blend dstBlend_ = Gfx::Blend::One;
    Gfx::Cull cull_ = Gfx::Cull::CCW;
    Gfx::Cmp zFunc_ = Gfx::Cmp::LessEqual;
    Gfx::FogMode fog_ = Gfx::FogMode::None;
    int zBias_ = 0;
    bool lighting_ = false;
    bool perVertexColour_ = true;
    // Index 0 belongs to the accessors without a suffix, index 1 to those ending in 1.
    Stage stage_[2];
    PLib::RelativeFileName textureName_;
    PLib::RelativeFileName texture1Name_;
    // Off by default, so a material that never mentions the second stage uses one texture.
    bool useStage1_ = false;
    Matrix4 textureMatrix1_;
};

} // namespace Flarion
