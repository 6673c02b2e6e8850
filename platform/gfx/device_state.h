#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/basic_types.h"
#include "platform/gfx/device.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/stage_states.h"

namespace Gfx
{

// Slots of the transform table: world, view, projection, textures 0 to 7.
constexpr uint32_t kTransformSlots = 11;
// -1 for a transform that does not exist.
PLATFORM_API int TransformSlot(TransformState state);

// Everything a draw depends on, as the caller last set it.
struct PLATFORM_API DeviceState
{
    uint32_t renderStates[kRenderStateCount];
    uint32_t stageStates[kMaxTextureStages][kStageStateCount];
    Texture* textures[kMaxTextureStages];
    Matrix transforms[kTransformSlots];
    Viewport viewport;
    uint32_t fvf;
    VertexBuffer* streamSource;
    uint32_t streamStride;
    IndexBuffer* indices;
    uint32_t baseVertexIndex;

    uint32_t Get(RenderState state) const { return renderStates[static_cast<uint32_t>(state)]; }
    uint32_t Get(uint32_t stage, StageState type) const
    {
        return stageStates[stage][static_cast<uint32_t>(type)];
    }
    const Matrix& Transform(TransformState state) const { return transforms[TransformSlot(state)]; }

    // The state of a freshly created or reset device: depth testing on when
    // the device has a depth buffer, the viewport over the whole back buffer.
    void SetDefaults(bool depthBuffer, uint32_t width, uint32_t height);
};

} // namespace Gfx
