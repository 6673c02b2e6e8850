#pragma once

#include "platform/export.h"

namespace Flarion
{

class D3D;

// The textures made for materials on the device of one D3D object, which
// owns the manager from Init to Kill.
class FLARX_API TextureManager
{
public:
    explicit TextureManager(D3D* d3d);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    D3D* GetD3D() const { return d3d_; }

private:
    D3D* d3d_;
};

} // namespace Flarion
