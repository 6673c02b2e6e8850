/*
 * Owns one 3D selection manager for the facade's lifetime and clears flarxAPI if it still points
 * here.
 */
#include "runtime/flarx.h"

#include "selection/selection_manager3d.h"

Flarx* flarxAPI = nullptr;

Flarx::Flarx() : selection3D_(new Flarion::SelectionManager3D())
{
}

Flarx::~Flarx()
{
    delete selection3D_;
    selection3D_ = nullptr;
    if (flarxAPI == this)
        flarxAPI = nullptr;
}
