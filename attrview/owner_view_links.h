#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"

namespace PLib
{

class POSelectionManager;
class POSelectionObserver;
class PropertyOwner;
class PropertyOwnerObserver;

// The registrations of a view that lists a selection manager's owners (the
// owner combo, the owner tree): the manager it observes and every owner it
// observes, so that it can let go of all of them at once, whatever the
// manager holds by then.
class ATTRVIEW_API OwnerViewLinks
{
public:
    OwnerViewLinks(PropertyOwnerObserver& ownerObserver, POSelectionObserver& managerObserver)
        : ownerObserver_(ownerObserver), managerObserver_(managerObserver)
    {
    }
    ~OwnerViewLinks() { Release(); }
    OwnerViewLinks(const OwnerViewLinks&) = delete;
    OwnerViewLinks& operator=(const OwnerViewLinks&) = delete;

    // Observes the owner (once).
    void Observe(PropertyOwner* owner);
    void Forget(PropertyOwner* owner);
    // Lets go of every owner and of the manager.
    void Release();
    // Releases everything, then observes the new manager (when not null).
    void Attach(POSelectionManager* manager);
    POSelectionManager* GetManager() const { return manager_; }

private:
    PropertyOwnerObserver& ownerObserver_;
    POSelectionObserver& managerObserver_;
    POSelectionManager* manager_ = nullptr;
    ChunkList<PropertyOwner*, 10> owners_;
};

} // namespace PLib
