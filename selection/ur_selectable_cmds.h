#pragma once

#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/export.h"
#include "selection/undo_redo.h"

namespace Flarion
{
class Selectable3D;
}

// Puts an object back where it was. The object is not owned: whoever removes
// it clears the stacks first.
class FLARX_API URMoveSelectable : public UndoRedo::Command
{
public:
    URMoveSelectable(Flarion::Selectable3D* object, const Vector3& position);

    // Stores the saved position (the object and its descendants recompute
    // their transformations) and calls OnTranslate; the inverse holds the
    // position replaced. Null only without an object.
    Command* Execute() override;

    Flarion::Selectable3D* GetObject() const { return object_; }
    const Vector3& GetSavedPosition() const { return position_; }

private:
    Flarion::Selectable3D* object_;
    Vector3 position_;
};

// Turns an object back to the orientation it had.
class FLARX_API URRotateSelectable : public UndoRedo::Command
{
public:
    URRotateSelectable(Flarion::Selectable3D* object, const Quaternion& orientation);

    // As URMoveSelectable, for the orientation, with OnRotate.
    Command* Execute() override;

    Flarion::Selectable3D* GetObject() const { return object_; }
    const Quaternion& GetSavedOrientation() const { return orientation_; }

private:
    Flarion::Selectable3D* object_;
    Quaternion orientation_;
};
