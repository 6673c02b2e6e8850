/*
 * Records observer registrations so that Release can undo them all, which needs the recorded
 * owners and manager to be still alive.
 */
#include "attrview/owner_view_links.h"

#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

void OwnerViewLinks::Observe(PropertyOwner* owner)
{
    if (owner && owner->AddObserver(&ownerObserver_))
        owners_.PushBack(owner);
}

void OwnerViewLinks::Forget(PropertyOwner* owner)
{
    // The list is asked first, so a null or unrecorded owner is not dereferenced.
    if (owners_.RemoveValue(owner))
        owner->RemoveObserver(&ownerObserver_);
}

void OwnerViewLinks::Release()
{
    for (PropertyOwner* owner : owners_)
        owner->RemoveObserver(&ownerObserver_);
    owners_.Clear();
    if (manager_)
        manager_->RemoveObserver(&managerObserver_);
    manager_ = nullptr;
}

void OwnerViewLinks::Attach(POSelectionManager* manager)
{
    // Attaching the same manager again also drops the observed owners.
    Release();
    manager_ = manager;
    if (manager_)
        manager_->AddObserver(&managerObserver_);
}

} // namespace PLib
