/*
 * Reads and changes the pose of a steerable body whose position and orientation are held by Body,
 * taking the axes from the rows of its world matrix. Moves add to the position, local turns go
 * through TurnLocal and world turns through TurnGlobal. PointAt works out three axes and hands
 * them to SetAxes, which writes both the orientation and the cached world matrix.
 */
#include "render/camera.h"

#include "foundation/math/rotation.h"

namespace Flarion
{

namespace
{

// Below this squared length a sideways axis has no direction worth keeping.
constexpr float kDegenerateSquared = 1e-12f;

} // namespace

// Body is default-constructed instead of copied, so only the pose and the flag follow and the new
// camera takes no place in the other's hierarchy.
Camera::Camera(const Camera& other) : Body(), userControl_(other.userControl_)
{
    SetPosition(other.GetPosition());
    SetOrientation(other.GetOrientation());
}

Camera& Camera::operator=(const Camera& other)
{
    if (this != &other)
    {
        SetPosition(other.GetPosition());
        SetOrientation(other.GetOrientation());
        userControl_ = other.userControl_;
    }
    return *this;
}

Camera::~Camera() = default;

void Camera::GetViewMatrix(Matrix4& result) const
{
    result = Matrix4Inverse(GetTransformation());
}

void Camera::GetTranslate(Vector3& result) const
{
    result = GetTransformation().GetRow(3);
}

void Camera::GetRight(Vector3& result) const
{
    result = GetTransformation().GetRow(0);
}

void Camera::GetUp(Vector3& result) const
{
    result = GetTransformation().GetRow(1);
}

void Camera::GetForward(Vector3& result) const
{
    result = -GetTransformation().GetRow(2);
}

void Camera::Translate(const Vector3& offset)
{
    GetPositionRef(true) += offset;
}

void Camera::Move(const Vector3& direction, float distance)
{
    // The axes are copied out before the position changes, so all three steps use one frame. For a
    // new camera, direction (0, 1, 0) with distance 5 adds 5 x (0, 0, -1) and ends at (0, 0, -5).
    Vector3 right;
    Vector3 forward;
    Vector3 up;
    GetRight(right);
    GetForward(forward);
    GetUp(up);
    Vector3& position = GetPositionRef(true);
    position += distance * direction.x * right;
    position += distance * direction.y * forward;
    position += distance * direction.z * up;
}

void Camera::RotateX(float angle)
{
    TurnLocal(Matrix4RotationX(angle));
}

void Camera::RotateY(float angle)
{
    TurnLocal(Matrix4RotationY(angle));
}

void Camera::RotateZ(float angle)
{
    TurnLocal(Matrix4RotationZ(angle));
}

void Camera::Rotate(const Quaternion& rotation)
{
    TurnGlobal(rotation);
}

void Camera::Rotate(const Matrix3& rotation)
{
    TurnGlobal(QuaternionFromMatrix3(rotation, true));
}

void Camera::Transform(const Matrix4& transform)
{
    TransformBy(transform);
}

void Camera::PointAt(const Vector3& target)
{
    const Vector3 towards = target - GetPosition();
    if (LengthSquared(towards) == 0.0f)
        return;
    const Vector3 forward = Normalise(towards);
    // For unit vectors the squared length of the cross product is the squared sine of the angle
    // between them, so 1e-12 sends targets within about a millionth of a radian of the vertical to
    // the fallback below.
    if (LengthSquared(Cross(forward, Vector3::UnitZ)) > kDegenerateSquared)
    {
        const Matrix4 look = Matrix4LookAt(Vector3::Zero, towards, Vector3::UnitZ);
        SetAxes(look.GetRow(1), look.GetRow(2), look.GetRow(0));
        return;
    }
    // Straight up or down: the right axis of now, less its part along the
    // new forward; failing that (the camera was rolled onto it), world X.
    Vector3 right;
    GetRight(right);
    right -= Dot(right, forward) * forward;
    // World X can stand in because forward is all but vertical on this path, so taking out the
    // part along forward leaves nearly the whole axis to normalise.
    if (LengthSquared(right) <= kDegenerateSquared)
        right = Vector3::UnitX - Dot(Vector3::UnitX, forward) * forward;
    right = Normalise(right);
    SetAxes(forward, Cross(right, forward), right);
}

void Camera::SetAxes(const Vector3& forward, const Vector3& up, const Vector3& right)
{
    // Row 2 is the back axis, hence the negated forward; row 3 repeats the present position, so
    // the camera turns on the spot.
    Matrix4 world;
    world.SetRow(0, right);
    world.SetRow(1, up);
    world.SetRow(2, -forward);
    world.SetRow(3, GetPosition());
    GetOrientationRef(false) = QuaternionFromMatrix4(world, true);
    // The axes stand as given, not as rebuilt from the quaternion.
    SetCachedTransformation(world);
}

} // namespace Flarion
