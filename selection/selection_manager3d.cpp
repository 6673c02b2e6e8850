#include "selection/selection_manager3d.h"

#include "runtime/effects/selectable3d.h"

namespace Flarion
{

SelectionManager3D::~SelectionManager3D()
{
    for (Selectable3D* object : objects_)
    {
        Release(*object);
        object->SetSelectionManager(nullptr);
    }
    objects_.Clear();
}

void SelectionManager3D::AddObject(Selectable3D* object)
{
    if (!object)
        return;
    if (!objects_.Contains(object))
        objects_.PushBack(object);
    Hold(*object);
    object->SetSelectionManager(this);
}

bool SelectionManager3D::RemoveObject(Selectable3D* object)
{
    if (!object || !objects_.RemoveValue(object))
        return false;
    Release(*object);
    object->SetSelectionManager(nullptr);
    return true;
}

bool SelectionManager3D::HasObject(const Selectable3D* object) const
{
    return object && objects_.Contains(const_cast<Selectable3D*>(object));
}

} // namespace Flarion
