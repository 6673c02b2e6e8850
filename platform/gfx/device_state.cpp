/*
 * Maps transform names to places in the matrix table and fills a device's state with its starting
 * values. SetDefaults overwrites every field of DeviceState, from render and stage states to the
 * bound vertex and index input, so nothing set earlier survives it. TransformSlot supplies the
 * index with which DeviceState::Transform reads a matrix, so its numbering and the size of the
 * table have to change together.
 */
#include "platform/gfx/device_state.h"

#include <cstring>

namespace Gfx
{

int TransformSlot(TransformState state)
{
    const uint32_t n = static_cast<uint32_t>(state);
    switch (state)
    {
    case TransformState::World:
        return 0;
    case TransformState::View:
        return 1;
    case TransformState::Projection:
        return 2;
    default:
        break;
    }
    // Texture transforms follow the three fixed slots: Texture0 gives 3 and Texture7 gives 10, the
    // last of the kTransformSlots entries. The range is tested before the unsigned subtraction.
    if (n >= static_cast<uint32_t>(TransformState::Texture0) &&
        n <= static_cast<uint32_t>(TransformState::Texture7))
        return static_cast<int>(3 + n - static_cast<uint32_t>(TransformState::Texture0));
    // DeviceState::Transform indexes with the result unchecked, so a caller has to rule out -1
    // first.
    return -1;
}

void DeviceState::SetDefaults(bool depthBuffer, uint32_t width, uint32_t height)
{
    // Render states not listed below stay at zero; AlphaBlendEnable, for one, starts off that way.
    std::memset(renderStates, 0, sizeof(renderStates));
    auto rs = [this](RenderState s, uint32_t v)
    {
        renderStates[static_cast<uint32_t>(s)] = v;
    };
    rs(RenderState::ZEnable, depthBuffer ? 1 : 0);
    rs(RenderState::FillMode, static_cast<uint32_t>(FillMode::Solid));
    rs(RenderState::ShadeMode, static_cast<uint32_t>(ShadeMode::Gouraud));
    rs(RenderState::ZWriteEnable, 1);
    rs(RenderState::AlphaTestEnable, 0);
    rs(RenderState::SrcBlend, static_cast<uint32_t>(Blend::One));
    rs(RenderState::DestBlend, static_cast<uint32_t>(Blend::Zero));
    rs(RenderState::CullMode, static_cast<uint32_t>(Cull::CCW));
    rs(RenderState::ZFunc, static_cast<uint32_t>(Cmp::LessEqual));
    rs(RenderState::AlphaRef, 0);
    rs(RenderState::AlphaFunc, static_cast<uint32_t>(Cmp::Always));
    rs(RenderState::TextureFactor, 0xFFFFFFFFu);
    rs(RenderState::Lighting, 1);
    rs(RenderState::ColourVertex, 1);
    rs(RenderState::LocalViewer, 1);
    rs(RenderState::DiffuseMaterialSource, static_cast<uint32_t>(MaterialSource::Colour1));
    rs(RenderState::SpecularMaterialSource, static_cast<uint32_t>(MaterialSource::Colour2));
    rs(RenderState::ColourWriteEnable, ColourWrite::All);
    rs(RenderState::BlendOp, static_cast<uint32_t>(BlendOp::Add));

    std::memset(stageStates, 0, sizeof(stageStates));
    for (uint32_t s = 0; s < kMaxTextureStages; ++s)
    {
        auto ss = [this, s](StageState t, uint32_t v)
        {
            stageStates[s][static_cast<uint32_t>(t)] = v;
        };
        // Stage 0 alone starts active: it multiplies the texture with the current colour and takes
        // alpha from the texture.
        const bool first = s == 0;
        ss(StageState::ColourOp,
           static_cast<uint32_t>(first ? TextureOp::Modulate : TextureOp::Disable));
        ss(StageState::ColourArg1, TextureArg::Texture);
        ss(StageState::ColourArg2, TextureArg::Current);
        ss(StageState::AlphaOp,
           static_cast<uint32_t>(first ? TextureOp::SelectArg1 : TextureOp::Disable));
        ss(StageState::AlphaArg1, TextureArg::Texture);
        ss(StageState::AlphaArg2, TextureArg::Current);
        ss(StageState::ColourArg0, TextureArg::Current);
        ss(StageState::AlphaArg0, TextureArg::Current);
        ss(StageState::ResultArg, TextureArg::Current);
        // Stage s starts with coordinate set s, so stage 2 reads set 2.
        ss(StageState::TexCoordIndex, s);
        ss(StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
        ss(StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));
        ss(StageState::AddressW, static_cast<uint32_t>(TextureAddress::Wrap));
        ss(StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point));
        ss(StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Point));
        ss(StageState::MipFilter, static_cast<uint32_t>(TextureFilter::None));
        ss(StageState::MaxAnisotropy, 1);
        ss(StageState::TextureTransformFlags, TextureTransform::Disable);
        // The pointer is only forgotten, not released; the same holds for streamSource and indices
        // below.
        textures[s] = nullptr;
    }
    for (Matrix& m : transforms)
        m = Matrix::Identity();
    // A 640 by 480 back buffer gives a viewport at 0, 0 of that size with depths from 0 to 1.
    viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    fvf = 0;
    streamSource = nullptr;
    streamStride = 0;
    indices = nullptr;
    baseVertexIndex = 0;
}

} // namespace Gfx
