/*
 * Keeps the held objects and the selected ones in two lists and tells the observers about each
 * change. The selection stays a subset of the held objects because Select refuses others and
 * RemoveObject unselects first. Holding is recorded on both sides, in objects_ and in the object's
 * selectionManagers_, and the two must change together.
 */
#include "foundation/properties/po_selection_manager.h"

#include "foundation/properties/observers.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

POSelectionManager::POSelectionManager(bool multipleSelection)
    : multipleSelection_(multipleSelection)
{
}

POSelectionManager::~POSelectionManager()
{
    // Qualified: a derived manager's overrides are gone by now.
    POSelectionManager::RemoveAllObjects();
    observers_.ForEachNewestFirst([this](POSelectionObserver* o) { o->OnShutdown(this); });
}

bool POSelectionManager::IsSelected(const PropertyOwner* object) const
{
    return object && selection_.Contains(const_cast<PropertyOwner*>(object));
}

bool POSelectionManager::IsHeld(const PropertyOwner* object) const
{
    return object && objects_.Contains(const_cast<PropertyOwner*>(object));
}

bool POSelectionManager::Select(PropertyOwner* object, bool add)
{
    // With A and B selected, Select(A, false) gets past this test, clears both and selects A
    // alone, while Select(A, true) returns here if multiple selection is on. Either way no object
    // enters the selection twice.
    if (IsSelected(object) && (selection_.GetCount() == 1 || (add && multipleSelection_)))
        return true;
    if (!IsHeld(object))
        return false;
    // Observers hear one OnSelectionCleared for the replaced selection, not an OnUnselect per
    // object, and then OnSelect.
    if (!selection_.IsEmpty() && (!add || !multipleSelection_))
        ClearSelection();
    // The list changes before the notification, so an observer that asks IsSelected sees the new
    // state.
    selection_.PushBack(object);
    observers_.ForEachNewestFirst([&](POSelectionObserver* o) { o->OnSelect(this, object); });
    return true;
}

bool POSelectionManager::Unselect(PropertyOwner* object)
{
    if (!object || !selection_.RemoveValue(object))
        return false;
    observers_.ForEachNewestFirst([&](POSelectionObserver* o) { o->OnUnselect(this, object); });
    return true;
}

void POSelectionManager::ClearSelection()
{
    selection_.Clear();
    observers_.ForEachNewestFirst([this](POSelectionObserver* o) { o->OnSelectionCleared(this); });
}

void POSelectionManager::RemoveAllObjects()
{
    ClearSelection();
    while (!objects_.IsEmpty())
    {
        const int before = objects_.GetCount();
        RemoveObject(*objects_.Last());
        // An override that keeps the object must not make this loop forever.
        if (objects_.GetCount() >= before)
            break;
    }
}

void POSelectionManager::AddObject(PropertyOwner* object, bool withChildren)
{
    // This also ends the recursion: the children of an object already held are not visited, even
    // when withChildren is set.
    if (!object || IsHeld(object))
        return;
    objects_.PushBack(object);
    object->selectionManagers_.Add(this);
    observers_.ForEachNewestFirst([&](POSelectionObserver* o) { o->OnObjectAdded(this, object); });
    // Children land behind their parent in objects_, so RemoveAllObjects, working from the end,
    // reaches them before the parent.
    if (withChildren)
        for (PropertyOwner* child : object->GetChildren())
            AddObject(child, true);
}

bool POSelectionManager::RemoveObject(PropertyOwner* object)
{
    if (!IsHeld(object))
        return false;
    // Must come before the removal, so that observers hear OnUnselect ahead of OnObjectRemoved and
    // the selection never names an object no longer held.
    Unselect(object);
    observers_.ForEachNewestFirst([&](POSelectionObserver* o)
                                  { o->OnObjectRemoved(this, object); });
    // Unlinked only after the notification: during OnObjectRemoved the object still counts as
    // held.
    objects_.RemoveValue(object);
    object->selectionManagers_.Remove(this);
    return true;
}

bool POSelectionManager::AddObserver(POSelectionObserver* observer)
{
    return observers_.Add(observer);
}

bool POSelectionManager::RemoveObserver(POSelectionObserver* observer)
{
    return observers_.Remove(observer);
}

bool POSelectionManager::HasObserver(const POSelectionObserver* observer) const
{
    return observers_.Contains(observer);
}

} // namespace PLib
