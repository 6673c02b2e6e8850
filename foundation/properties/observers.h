#pragma once

#include <cstdint>

#include "platform/export.h"

namespace PLib
{

class Property;
class PropertyOwner;
class POSelectionManager;
struct PropertyError;

// Hears about one property owner (or, through AddTreeObserver, a whole tree
// of them). Every operation has an empty default; validation accepts.
// Observers are never owned by what they observe: an observer removes itself
// before it goes away, and may do so (or remove others) while notified.
class FOUNDATION_API PropertyOwnerObserver
{
public:
    virtual ~PropertyOwnerObserver();

    // The owner's "Name" property changed (sent instead of OnChange).
    virtual void OnNameChange(PropertyOwner*) {}
    virtual void OnPropertyAdded(PropertyOwner*, Property*) {}
    virtual void OnPropertyRemoved(PropertyOwner*, Property*) {}
    // May veto a proposed value, recording why in `error`.
    virtual bool ValidateChange(PropertyOwner*, const Property&, const void* /*current*/,
                                const void* /*proposed*/, PropertyError&)
    {
        return true;
    }
    virtual void OnBeginChange(PropertyOwner*, const Property&, const void* /*proposed*/) {}
    virtual void OnChange(PropertyOwner*, const Property&) {}
    virtual void OnCancelChange(PropertyOwner*, const Property&) {}
    virtual void OnFlagsChange(PropertyOwner*, const Property&, uint32_t /*oldFlags*/) {}
    // The owner is being destroyed.
    virtual void OnShutdown(PropertyOwner*) {}
    virtual void OnChildAdded(PropertyOwner*, PropertyOwner* /*child*/) {}
    virtual void OnChildRemoved(PropertyOwner*, PropertyOwner* /*child*/) {}
};

// Hears about a selection manager's objects and selection.
class FOUNDATION_API POSelectionObserver
{
public:
    virtual ~POSelectionObserver();

    virtual void OnObjectAdded(POSelectionManager*, PropertyOwner*) {}
    virtual void OnObjectRemoved(POSelectionManager*, PropertyOwner*) {}
    virtual void OnSelect(POSelectionManager*, PropertyOwner*) {}
    virtual void OnUnselect(POSelectionManager*, PropertyOwner*) {}
    virtual void OnSelectionCleared(POSelectionManager*) {}
    // The manager is being destroyed.
    virtual void OnShutdown(POSelectionManager*) {}
};

} // namespace PLib
