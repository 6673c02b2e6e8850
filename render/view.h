#pragma once

#include "platform/export.h"

namespace Flarion
{

// The viewport and projection that one frame is drawn with.
class FLARX_API View
{
public:
    View() = default;
};

} // namespace Flarion
