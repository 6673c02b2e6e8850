#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"
#include "runtime/effects/selectable3d_holder.h"

namespace Flarion
{

class Selectable3D;

// The objects the user can pick in the 3D view. The manager tells every
// object it holds (SetSelectionManager), and a held object that is destroyed
// removes itself. Objects are not owned.
//
// The effect model below reaches the manager through Selectable3DHolder:
// whatever takes an object in or lets it go also calls Hold or Release.
class FLARX_API SelectionManager3D : public Selectable3DHolder
{
public:
    using ObjectList = ChunkList<Selectable3D*, 10>;

    SelectionManager3D() = default;
    // Tells every object it is no longer held.
    ~SelectionManager3D() override;
    SelectionManager3D(const SelectionManager3D&) = delete;
    SelectionManager3D& operator=(const SelectionManager3D&) = delete;

    // Appends the object unless it is already held; either way the object is
    // told it is held here.
    void AddObject(Selectable3D* object) override;
    // False when the object is not held; otherwise it leaves and is told so.
    bool RemoveObject(Selectable3D* object) override;
    bool HasObject(const Selectable3D* object) const override;

    SelectionManager3D* GetSelectionManager3D() override { return this; }

private:
    ObjectList objects_;
};

} // namespace Flarion
