#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/properties/observer_list.h"
#include "platform/export.h"

namespace PLib
{

class PropertyOwner;
class POSelectionObserver;

// The objects the user may select (the scene's effects, say) and which of
// them are selected, in order of selection. The property window and the
// tree show what a manager selects. Each held object knows the managers
// holding it, so an object that goes away leaves them by itself.
class FOUNDATION_API POSelectionManager
{
public:
    explicit POSelectionManager(bool multipleSelection);
    // Removes every object, then tells the observers (OnShutdown).
    virtual ~POSelectionManager();

    POSelectionManager(const POSelectionManager&) = delete;
    POSelectionManager& operator=(const POSelectionManager&) = delete;

    // Selects a held object; with `add` (and multiple selection) it joins the
    // selection, otherwise it replaces it. Selecting what is already selected
    // alone, or adding what is already selected, changes nothing. False for
    // an object the manager does not hold.
    virtual bool Select(PropertyOwner* object, bool add);
    // False when the object is not selected.
    virtual bool Unselect(PropertyOwner* object);
    // Empties the selection; observers hear of it even when it was empty.
    virtual void ClearSelection();
    // Clears the selection, then removes every object, last added first.
    virtual void RemoveAllObjects();
    // Holds the object (and with `withChildren` its children, recursively);
    // an object already held is left alone.
    virtual void AddObject(PropertyOwner* object, bool withChildren);
    // Unselects and lets go of the object (not its children); false when not
    // held.
    virtual bool RemoveObject(PropertyOwner* object);

    bool IsMultipleSelection() const { return multipleSelection_; }
    const ChunkList<PropertyOwner*, 10>& GetSelection() const { return selection_; }
    const ChunkList<PropertyOwner*, 10>& GetObjects() const { return objects_; }
    bool IsSelected(const PropertyOwner* object) const;
    bool IsHeld(const PropertyOwner* object) const;

    bool AddObserver(POSelectionObserver* observer);
    bool RemoveObserver(POSelectionObserver* observer);
    bool HasObserver(const POSelectionObserver* observer) const;

private:
    bool multipleSelection_;
    ChunkList<PropertyOwner*, 10> selection_;
    ChunkList<PropertyOwner*, 10> objects_;
    ObserverList<POSelectionObserver> observers_;
};

} // namespace PLib
