#pragma once

#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "runtime/effects/selectable3d.h"

class Emitter;

// The emission point of an emitter in the 3D view: a child body of the
// emitter whose position and orientation are the emitter's "Offset" and
// "Orientation". While the user drags or turns it the emitter follows at
// once; when the drag ends the whole drag becomes one change of the
// property, from the value at its start to the value at its end, for undo
// to record. Selecting it shows the emitter's properties.
class EmitterHandle : public Flarion::Selectable3D
{
public:
    // `offset` and `orientation` are the emitter's fields.
    EmitterHandle(Emitter* emitter, Vector3* offset, Quaternion* orientation);
    ~EmitterHandle() override;

    // Copy the body's orientation and position into the emitter's fields.
    void OnRotate() override;
    void OnTranslate() override;
    // Remember where a drag starts.
    void MoveBegin() override;
    void RotateBegin() override;
    // Commit the drag as one change of "Offset" or "Orientation".
    void MoveDone() override;
    void RotateDone() override;

    Emitter* GetEmitter() const { return emitter_; }
    const Vector3& GetMoveStart() const { return moveStart_; }
    const Quaternion& GetRotateStart() const { return rotateStart_; }

private:
    template <typename T>
    void CommitDrag(const char* propertyName, T* field, const T& start, const T& current);

    Emitter* emitter_;
    Vector3* offset_;
    Quaternion* orientation_;
    Vector3 moveStart_;
    Quaternion rotateStart_;
};
