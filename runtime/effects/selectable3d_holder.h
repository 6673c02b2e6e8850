#pragma once

#include "platform/export.h"

namespace Flarion
{

class Selectable3D;
class SelectionManager3D;

// What the effect model needs of the 3D selection manager, which lives in
// the selection layer above it: SelectionManager3D implements this. A
// Selectable3D reaches the manager holding it through here when it is
// destroyed, and the effect manager registers effects through here.
class FLARX_API Selectable3DHolder
{
public:
    // Holds the object unless it already does; either way the object is
    // told, through SetSelectionManager, that it is held here.
    virtual void AddObject(Selectable3D* object) = 0;
    // False when the object is not held; otherwise it leaves and is told so.
    virtual bool RemoveObject(Selectable3D* object) = 0;
    virtual bool HasObject(const Selectable3D* object) const = 0;
    // The manager this holder is, as Selectable3D::SetSelectionManager takes it.
    virtual SelectionManager3D* GetSelectionManager3D() = 0;

protected:
    Selectable3DHolder() = default;
    virtual ~Selectable3DHolder() = default;
    Selectable3DHolder(const Selectable3DHolder&) = delete;
    Selectable3DHolder& operator=(const Selectable3DHolder&) = delete;

    // A holder calls these beside SetSelectionManager when it takes an
    // object in (Hold) and when it lets go of it (Release): they keep the
    // link through which a destroyed object leaves the manager set as its
    // selection manager.
    void Hold(Selectable3D& object);
    void Release(Selectable3D& object);
};

} // namespace Flarion
