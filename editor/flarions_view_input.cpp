/*
 * Turns button, move, wheel and key events into camera motion, a pick, or a drag of the primary
 * object. ButtonPress starts a drag when the pointer is over an axis arrow, MouseMove feeds it,
 * and ButtonRelease, EndDrags or SyncButtons end it, with the changes of mode going through
 * SetDragMode. The events share the set of held buttons, the last mouse position, the hovered axis
 * and the current drag. ButtonPress does no hit test on the arrows itself: it relies on the axis
 * found by the last MouseMove.
 */
#include <cstdint>

#include "editor/axis_arrows.h"
#include "editor/flarions_view_core.h"
#include "foundation/properties/po_selection_manager.h"
#include "render/camera.h"
#include "runtime/effects/selectable3d.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"

// The view's mouse, wheel and keyboard: camera steering, picking, and the
// drags of the primary object along its axis arrows.

namespace
{

// A drag starts with the button's kind.
int DragKindOf(ViewMouseButton button)
{
    switch (button)
    {
    case kViewLeftButton:
        return FlarionsViewCore::MoveDrag;
    case kViewMiddleButton:
        return FlarionsViewCore::MiddleDrag;
    default:
        return FlarionsViewCore::TurnDrag;
    }
}

// Ten pixels to the right give 0.2 * 10 = 2 as the amount of a move or a turn.
constexpr float kDragPerPixel = 0.2f;
constexpr float kWheelPerUnit = 0.1f;

} // namespace

Flarion::Selectable3D* FlarionsViewCore::GetPrimary() const
{
    return selection_ ? selection_->GetPrimary() : nullptr;
}

void FlarionsViewCore::ButtonPress(ViewMouseButton button, int x, int y)
{
    mouseButtons_ |= button;
    lastX_ = x;
    lastY_ = y;
    // Equality means that no other button is held, so a second button cannot start a drag or
    // replace the running one.
    if (mouseButtons_ == button && GetPrimary() && hoverAxis_ != -1)
    {
        SetDragMode(DragKindOf(button), hoverAxis_);
        // The left button also picks. Returning here keeps the grab of an arrow from changing the
        // selection.
        if (button == kViewLeftButton)
            return;
    }
    // No pick in the middle of another button's drag: the object dragged
    // stays the primary one until its drag ends.
    if (button == kViewLeftButton && dragKind_ == NoDrag && pickFlags_ != 0 && selection_)
        Pick(x, y);
}

void FlarionsViewCore::Pick(int x, int y)
{
    if (!flarxAPI)
        return;
    Vector3 origin;
    Vector3 direction;
    flarxAPI->ScreenToRay(x, y, origin, direction);
    Flarion::Selectable3D* hit = selection_->TestSelect(origin, direction, nullptr);
    // A miss therefore leaves the 3D selection empty, while this function touches the property
    // selection only after a hit that has an owner.
    selection_->ClearSelection();
    if (hit)
    {
        selection_->Select(hit);
        // The property views show what the object stands for (its effect).
        if (PLib::PropertyOwner* owner = hit->GetProperties())
        {
            PLib::POSelectionManager& properties = flarxAPI->GetPCSelection();
            properties.ClearSelection();
            properties.Select(owner, false);
        }
    }
    // An armed single pick is used up, hit or miss.
    pickFlags_ &= ~kSinglePick;
}

void FlarionsViewCore::ButtonRelease(ViewMouseButton button)
{
    mouseButtons_ &= ~static_cast<unsigned>(button);
    // Only the button that started a drag ends it: during a left-button MoveDrag, letting go of
    // the right button compares MoveDrag with TurnDrag and leaves the drag running.
    if (dragKind_ == DragKindOf(button))
        SetDragMode(NoDrag, -1);
}

void FlarionsViewCore::MouseMove(int x, int y)
{
    // ButtonPress stores the position too, so the first move of a drag is measured from the press.
    const float dx = static_cast<float>(x - lastX_);
    const float dy = static_cast<float>(y - lastY_);
    if (dragKind_ == NoDrag)
    {
        if (mouseButtons_ && camera_ && flarxAPI)
            ControlCamera(*camera_, mouseButtons_, dx, dy, 0.0f,
                          flarxAPI->GetOptions().GetCameraControlType(), orbitDistance_);
    }
    else if (Flarion::Selectable3D* primary = GetPrimary())
    {
        DragPrimary(dragKind_, dragAxis_, dx, primary);
    }
    // The hovered axis goes on changing during a drag, but the drag keeps dragAxis_ from its
    // start, so leaving the arrow does not switch axes.
    hoverAxis_ = camera_ && flarxAPI ? HitTestAxes(GetPrimary(), *camera_, *flarxAPI, x, y) : -1;
    lastX_ = x;
    lastY_ = y;
}

void FlarionsViewCore::Wheel(int delta)
{
    // The cast to int16_t reads the low 16 bits as a signed number: 65416 becomes -120, which
    // gives the camera -12.
    if (camera_ && flarxAPI)
        ControlCamera(*camera_, 0, 0.0f, 0.0f,
                      static_cast<float>(static_cast<int16_t>(delta)) * kWheelPerUnit,
                      flarxAPI->GetOptions().GetCameraControlType(), orbitDistance_);
}

void FlarionsViewCore::KeyDown(CameraKey key, int repeatCount)
{
    // A held key acts once, because its repeats come with a count other than 1.
    if (repeatCount == 1 && camera_)
        ApplyCameraKey(*camera_, key);
}

void FlarionsViewCore::EndDrags()
{
    for (ViewMouseButton button : {kViewLeftButton, kViewMiddleButton, kViewRightButton})
    {
        if (mouseButtons_ & button)
            ButtonRelease(button);
    }
    // A drag whose button was never seen held ends too.
    SetDragMode(NoDrag, -1);
}

void FlarionsViewCore::SyncButtons(unsigned held)
{
    for (ViewMouseButton button : {kViewLeftButton, kViewMiddleButton, kViewRightButton})
    {
        // Catches up on releases the view did not see. A button in `held` that the view does not
        // know of is not pressed here.
        if ((mouseButtons_ & button) && !(held & button))
            ButtonRelease(button);
    }
}

void FlarionsViewCore::SetDragMode(int kind, int axis)
{
    // Asking for the current mode again must not send a second Begin or Done; EndDrags counts on
    // this for its last call.
    if (kind == dragKind_ && axis == dragAxis_)
        return;
    // The old drag is finished before the new one begins, both on the same object. A MiddleDrag
    // has neither a Begin nor a Done call.
    Flarion::Selectable3D* primary = GetPrimary();
    if (primary)
    {
        if (dragKind_ == MoveDrag)
            primary->MoveDone();
        else if (dragKind_ == TurnDrag)
            primary->RotateDone();
    }
    dragKind_ = kind;
    dragAxis_ = axis;
    if (primary)
    {
        if (kind == MoveDrag)
            primary->MoveBegin();
        else if (kind == TurnDrag)
            primary->RotateBegin();
    }
}

void FlarionsViewCore::DragPrimary(int kind, int axis, float dx, Flarion::Selectable3D* object)
{
    if (!object || axis < 0 || axis > 2)
        return;
    // Only the mouse's horizontal motion counts.
    const float amount = kDragPerPixel * dx;
    // A MiddleDrag matches neither branch, so it leaves the object as it is.
    if (kind == MoveDrag)
    {
        Vector3 along;
        (axis == 0 ? along.x : axis == 1 ? along.y : along.z) = amount;
        object->MoveLocal(along, 1.0f);
    }
    else if (kind == TurnDrag)
    {
        if (axis == 0)
            object->RotateLocalX(amount);
        else if (axis == 1)
            object->RotateLocalY(amount);
        else
            object->RotateLocalZ(amount);
    }
}
