#pragma once

#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/export.h"
#include "runtime/core/body.h"

namespace Flarion
{

// The body the user steers through the scene. Its world matrix holds the
// camera's right axis in row 0, up in row 1, back in row 2 (it looks along
// −row 2) and its position in row 3; the inverse of that matrix is the view
// matrix. A new camera stands at the origin with the identity orientation,
// looking down world −Z.
//
// The getters bring the cached world matrix up to date first; every change
// marks it and those of the camera's children for recalculation.
class FLARX_API Camera : public Body
{
public:
    Camera() = default;
    // Copies the pose and the user-control flag; the copy is a root of its
    // own, without children.
    Camera(const Camera& other);
    Camera& operator=(const Camera& other);
    ~Camera() override;

    void GetViewMatrix(Matrix4& result) const;
    void GetTranslate(Vector3& result) const;
    void GetRight(Vector3& result) const;
    void GetUp(Vector3& result) const;
    void GetForward(Vector3& result) const;

    bool IsUserControl() const { return userControl_; }
    void SetUserControl(bool userControl) { userControl_ = userControl; }

    // Moves by the offset along the world axes.
    void Translate(const Vector3& offset);
    // Moves `distance` times direction.x along the camera's right axis,
    // direction.y along its forward axis and direction.z along its up axis,
    // all three read before the move.
    void Move(const Vector3& direction, float distance);
    // Turns by the angle (radians) about the camera's own right, up or back
    // axis: pitch, yaw, roll.
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    // Turns by the rotation about the world axes.
    void Rotate(const Quaternion& rotation);
    void Rotate(const Matrix3& rotation);
    // Moves and turns the camera by a world transform.
    void Transform(const Matrix4& transform);
    // Turns to look at the target with world +Z up. Straight above or below
    // the camera, where "up" says nothing about the sideways axis, it keeps
    // its right axis as far as it can; at its own position it stays as it is.
    void PointAt(const Vector3& target);
    // The orientation from three axes; the world matrix takes them as they
    // are.
    void SetAxes(const Vector3& forward, const Vector3& up, const Vector3& right);

private:
    bool userControl_ = false;
};

} // namespace Flarion
