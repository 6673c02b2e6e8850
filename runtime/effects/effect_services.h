#pragma once

#include "platform/export.h"
#include "platform/published_lookup.h"

namespace Flarion
{

class Selectable3DHolder;

// What the effect model uses of the library facade, which sits above it
// (runtime/facade/). The facade implements this and hands it down: Published
// answers the facade the program has published as flarxAPI, and null while
// there is none, so code here does without the services exactly where a test
// of flarxAPI would.
class FLARX_API EffectServices : public Platform::PublishedLookup<EffectServices>
{
public:
    // The 3D selection manager effects are registered with, or null.
    virtual Selectable3DHolder* GetSelection3DHolder() = 0;

protected:
    EffectServices() = default;
    virtual ~EffectServices() = default;
};

} // namespace Flarion
