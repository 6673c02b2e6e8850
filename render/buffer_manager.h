#pragma once

#include <cstdint>

#include "platform/export.h"

namespace Flarion
{
class D3D;
}

// Space in shared vertex and index buffers of the device, handed out to the
// frame's draws. Owned by Flarion::D3D, which creates it with the device and
// releases its buffers before every reset.
class FLARX_API BufferManager
{
public:
    // Capacities of the buffers the manager creates.
    struct Params
    {
        uint32_t staticVertexCapacity = 0x4000;
        uint32_t dynamicVertexCapacity = 0x4000;
        uint32_t staticIndexCapacity = 0xFFFF;
        uint32_t dynamicIndexCapacity = 0xFFFF;
    };

    BufferManager();
    ~BufferManager();
    BufferManager(const BufferManager&) = delete;
    BufferManager& operator=(const BufferManager&) = delete;

    // Starts afresh for the device of `d3d`; null params keep the capacities.
    bool Init(Flarion::D3D* d3d, Params* params);
    // Destroys every buffer record.
    void Done();
    // Releases every device buffer (they must not outlive a reset); the
    // next locks create new ones.
    void ReleaseAll();

    Flarion::D3D* GetD3D() const { return d3d_; }
    const Params& GetParams() const { return params_; }

private:
    Flarion::D3D* d3d_ = nullptr;
    Params params_;
};
