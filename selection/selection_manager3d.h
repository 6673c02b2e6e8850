#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"

namespace Flarion
{

class Selectable3D;

// The objects the user can pick in the 3D view. The manager tells every
// object it holds (SetSelectionManager), and a held object that is destroyed
// removes itself. Objects are not owned.
class FLARX_API SelectionManager3D
{
public:
    using ObjectList = ChunkList<Selectable3D*, 10>;

    SelectionManager3D() = default;
    // Tells every object it is no longer held.
    ~SelectionManager3D();
    SelectionManager3D(const SelectionManager3D&) = delete;
    SelectionManager3D& operator=(const SelectionManager3D&) = delete;

    // Appends the object unless it is already held; either way the object is
    // told it is held here.
    void AddObject(Selectable3D* object);
    // False when the object is not held; otherwise it leaves and is told so.
    bool RemoveObject(Selectable3D* object);
    bool HasObject(const Selectable3D* object) const;

private:
    ObjectList objects_;
};

} // namespace Flarion
