/*
 * Each command exchanges its saved position or orientation for the object's current one. Execute
 * returns a command of the same kind holding the replaced value, so running that one reverses the
 * step.
 */
#include "selection/ur_selectable_cmds.h"

#include "runtime/effects/selectable3d.h"

URMoveSelectable::URMoveSelectable(Flarion::Selectable3D* object, const Vector3& position)
    : object_(object), position_(position)
{
}

UndoRedo::Command* URMoveSelectable::Execute()
{
    if (!object_)
        return nullptr;
    // Reads the position before SetPosition replaces it.
    auto* inverse = new URMoveSelectable(object_, object_->GetPosition());
    object_->SetPosition(position_);
    return inverse;
}

URRotateSelectable::URRotateSelectable(Flarion::Selectable3D* object, const Quaternion& orientation)
    : object_(object), orientation_(orientation)
{
}

UndoRedo::Command* URRotateSelectable::Execute()
{
    if (!object_)
        return nullptr;
    auto* inverse = new URRotateSelectable(object_, object_->GetOrientation());
    object_->SetOrientation(orientation_);
    return inverse;
}
