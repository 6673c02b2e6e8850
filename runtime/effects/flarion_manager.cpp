/*
 * Keeps a list of effects that it does not own, and updates and draws them in list order.
 * Membership is recorded in the list and in the effect's manager_ pointer, and adding or removing
 * changes both together, along with the 3D selection when effect services are published. Update
 * and Render share one walk, which is told of a removal before it happens.
 */
#include "runtime/effects/flarion_manager.h"

#include "runtime/effects/effect_services.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/selectable3d_holder.h"

namespace Flarion
{

namespace
{

Selectable3DHolder* FacadeSelection()
{
    EffectServices* services = EffectServices::Published();
    return services ? services->GetSelection3DHolder() : nullptr;
}

} // namespace

FlarionManager::~FlarionManager()
{
    // Cleared so that an effect destroyed later does not call RemoveFlarion on a manager that is
    // gone.
    for (FlarionFx* fx : flarions_)
        fx->manager_ = nullptr;
    flarions_.Clear();
}

bool FlarionManager::AddFlarion(FlarionFx* fx, int, int)
{
    // A second entry would update the effect twice per frame and outlive
    // its removal.
    if (!fx || fx->manager_ == this)
        return false;
    // Must come before manager_ is set below, since RemoveFlarion leaves it null.
    if (fx->manager_)
        fx->manager_->RemoveFlarion(fx);
    flarions_.PushBack(fx);
    fx->manager_ = this;
    if (Selectable3DHolder* selection = FacadeSelection())
    {
        if (!selection->HasObject(fx))
            selection->AddObject(fx);
        fx->SetSelectionManager(selection->GetSelectionManager3D());
    }
    return true;
}

bool FlarionManager::RemoveFlarion(FlarionFx* fx)
{
    if (!fx)
        return false;
    FlarionList::Iter it = flarions_.Find(fx);
    if (!it)
        return false;
    // Told while the iterator still stands on an entry of the list, which Remove then takes out.
    walk_.BeforeRemove(it);
    flarions_.Remove(it);
    fx->manager_ = nullptr;
    if (Selectable3DHolder* selection = FacadeSelection())
        selection->RemoveObject(fx);
    return true;
}

bool FlarionManager::HasFlarion(const FlarionFx* fx) const
{
    return fx && fx->manager_ == this;
}

TaskManager::UpdateResult FlarionManager::Update(float dt)
{
    // A dt of 0.02 at a time scale of 0.5 gives the effects 0.01.
    const float effectDt = dt * timeScale_;
    walk_.Run(flarions_,
              [effectDt](FlarionFx* fx)
              {
                  fx->Update(effectDt);
                  return false;
              });
    return TaskManager::TaskKeep;
}

void FlarionManager::Render(Render3D* render, Camera& camera, View& view)
{
    walk_.Run(flarions_,
              [&](FlarionFx* fx)
              {
                  fx->Render(render, camera, view);
                  return false;
              });
}

} // namespace Flarion
