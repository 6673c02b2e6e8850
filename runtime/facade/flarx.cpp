#include "runtime/facade/flarx.h"

#include "selection/selection_manager3d.h"

Flarx* flarxAPI = nullptr;

namespace
{

// The layers below find the facade through here, as they would through
// flarxAPI: none while nothing is published.
Flarion::EffectServices* PublishedFacade()
{
    return flarxAPI;
}

} // namespace

Flarx::Flarx() : selection3D_(new Flarion::SelectionManager3D())
{
    Flarion::EffectServices::SetPublishedLookup(&PublishedFacade);
}

Flarx::~Flarx()
{
    delete selection3D_;
    selection3D_ = nullptr;
    if (flarxAPI == this)
        flarxAPI = nullptr;
}

Flarion::Selectable3DHolder* Flarx::GetSelection3DHolder()
{
    return selection3D_;
}
