#include "railixfx/emitter_handle.h"

#include "foundation/properties/property.h"
#include "railixfx/emitter.h"

namespace
{

// How far from the emission point a pick still hits the handle.
constexpr float kPickRadius = 0.5f;

} // namespace

EmitterHandle::EmitterHandle(Emitter* emitter, Vector3* offset, Quaternion* orientation)
    : emitter_(emitter),
      offset_(offset),
      orientation_(orientation),
      rotateStart_(Normalise(Quaternion::Identity))
{
    SetRadius(kPickRadius);
}

EmitterHandle::~EmitterHandle() = default;

void EmitterHandle::OnRotate()
{
    *orientation_ = GetOrientation();
}

void EmitterHandle::OnTranslate()
{
    *offset_ = GetPosition();
}

void EmitterHandle::MoveBegin()
{
    moveStart_ = GetPosition();
}

void EmitterHandle::RotateBegin()
{
    rotateStart_ = GetOrientation();
}

void EmitterHandle::MoveDone()
{
    CommitDrag("Offset", offset_, moveStart_, GetPosition());
}

void EmitterHandle::RotateDone()
{
    CommitDrag("Orientation", orientation_, rotateStart_, GetOrientation());
}

template <typename T>
void EmitterHandle::CommitDrag(const char* propertyName, T* field, const T& start, const T& current)
{
    PLib::Property* property = emitter_->FindProperty(propertyName);
    if (!property)
        return;
    // The field followed the drag; put the start back, so that whoever
    // records the change (undo) sees the value the drag started from. The
    // value goes in without validation, as it did during the drag.
    const T end = current;
    *field = start;
    InvalidateTransform();
    emitter_->SendBeginChange(*property, &end);
    *field = end;
    emitter_->handleGuard_ = true;
    emitter_->SendChange(*property);
    emitter_->handleGuard_ = false;
}
