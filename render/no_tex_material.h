#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/gfx/render_states.h"
#include "render/material.h"

namespace Flarion
{

// The render states every material has: depth, culling, fog, blending,
// lighting and vertex colour. A new one draws additively (one plus one),
// alpha tested, without writing depth: the settings for glowing particles.
//
// The setters write the field only; they do not notify observers (the
// property window writes through the properties, which do).
class FLARX_API NoTexMaterial : public Material
{
public:
    // Entries of the enumeration properties (name -> stored value).
    static const char* const s_zFuncNames[];
    static const uint32_t s_zFuncValues[];
    static constexpr int s_numZFuncs = 8;
    static const char* const s_cullNames[];
    static const uint32_t s_cullValues[];
    static constexpr int s_numCullModes = 3;
    static const char* const s_fogNames[];
    static const uint32_t s_fogValues[];
    static constexpr int s_numFogModes = 4;
    static const char* const s_srcBlendNames[];
    static const uint32_t s_srcBlendValues[];
    static constexpr int s_numSrcBlends = 9;
    static const char* const s_dstBlendNames[];
    static const uint32_t s_dstBlendValues[];
    static constexpr int s_numDstBlends = 8;

    explicit NoTexMaterial(const CString& name = "No Texture Material", unsigned typeId = 1);
    ~NoTexMaterial() override;

    // ActivateExplicit, then ActivateDefault.
    void Activate(D3D* d3d) const override;
    void Restore(D3D* d3d) const override;

    // The render states of the fields (lighting always off).
    void ActivateExplicit(D3D* d3d) const;
    // Stage 0 modulates an absent texture with the vertex colour; no
    // textures on stages 0 and 1, no texture transform.
    void ActivateDefault(D3D* d3d) const;

    bool GetZWrite() const { return zWrite_; }
    void SetZWrite(bool on) { zWrite_ = on; }
    bool GetAlphaTest() const { return alphaTest_; }
    void SetAlphaTest(bool on) { alphaTest_ = on; }
    bool GetAlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool on) { alphaBlend_ = on; }
    Gfx::Blend GetSrcBlend() const { return static_cast<Gfx::Blend>(srcBlend_); }
    void SetSrcBlend(Gfx::Blend blend) { srcBlend_ = static_cast<uint32_t>(blend); }
    Gfx::Blend GetDstBlend() const { return static_cast<Gfx::Blend>(dstBlend_); }
    void SetDstBlend(Gfx::Blend blend) { dstBlend_ = static_cast<uint32_t>(blend); }
    Gfx::Cull GetCullMode() const { return static_cast<Gfx::Cull>(cullMode_); }
    void SetCullMode(Gfx::Cull cull) { cullMode_ = static_cast<uint32_t>(cull); }
    Gfx::Cmp GetZFuncion() const { return static_cast<Gfx::Cmp>(zFunc_); }
    void SetZFuncion(Gfx::Cmp cmp) { zFunc_ = static_cast<uint32_t>(cmp); }
    Gfx::FogMode GetFogMode() const { return static_cast<Gfx::FogMode>(fogMode_); }
    void SetFogMode(Gfx::FogMode fog) { fogMode_ = static_cast<uint32_t>(fog); }
    int GetZBias() const { return zBias_; }
    void SetZBias(int bias) { zBias_ = bias; }
    // Stored and saved; drawing is always unlit.
    bool GetLighting() const { return lighting_; }
    void SetLighting(bool on) { lighting_ = on; }
    bool GetPerVertexColour() const { return perVertexColour_; }
    void SetPerVertexColour(bool on) { perVertexColour_ = on; }

private:
    bool zWrite_ = false;
    bool alphaTest_ = true;
    bool alphaBlend_ = true;
    uint32_t srcBlend_ = static_cast<uint32_t>(Gfx::Blend::One);
    uint32_t dstBlend_ = static_cast<uint32_t>(Gfx::Blend::One);
    uint32_t cullMode_ = static_cast<uint32_t>(Gfx::Cull::CCW);
    uint32_t zFunc_ = static_cast<uint32_t>(Gfx::Cmp::LessEqual);
    uint32_t fogMode_ = static_cast<uint32_t>(Gfx::FogMode::None);
    int32_t zBias_ = 0;
    bool lighting_ = false;
    bool perVertexColour_ = true;
};

} // namespace Flarion
