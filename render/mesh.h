#pragma once

#include "platform/export.h"

namespace Flarion
{

// Immutable geometry that the draw queue plots at a world matrix. Whoever
// receives a mesh owns it.
class FLARX_API Mesh
{
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
};

} // namespace Flarion
