/*
 * Changes a body's position and orientation through Body, then calls the matching hook so that
 * derived types can react. Local turns meet in RotateByMatrix and global turns in the quaternion
 * overload of Rotate, so each turn calls OnRotate once. The link between an object and its
 * selection holder is also kept here, and the destructor uses it to leave the holder.
 */
#include "runtime/effects/selectable3d.h"

#include "foundation/math/rotation.h"
#include "render/render3d.h"
#include "runtime/effects/selectable3d_holder.h"

namespace Flarion
{

Selectable3D::~Selectable3D()
{
    // The holder is used only while its manager is still the one set here. Derived parts are
    // already destroyed, so virtual calls made on this object during RemoveObject do not reach
    // their overrides.
    if (selectionManager_ && holder_ && holder_->GetSelectionManager3D() == selectionManager_)
        holder_->RemoveObject(this);
}

void Selectable3DHolder::Hold(Selectable3D& object)
{
    object.holder_ = this;
}

void Selectable3DHolder::Release(Selectable3D& object)
{
    // If a second holder has taken the object in, a late release by the first leaves the newer
    // link alone.
    if (object.holder_ == this)
        object.holder_ = nullptr;
}

void Selectable3D::RenderSelectionHighlight(Render3D& render, const Mesh* mesh)
{
    Matrix4 world = GetTransformation();
    // A radius of 2 gives 4.2, slightly more than the sphere's diameter of 4.
    const float scale = 2.1f * radius_;
    // The first 12 entries are the three axis rows; scaling the translation after them would shift
    // the highlight off the body.
    for (int i = 0; i < 12; ++i)
        world.m[i] *= scale;
    render.PlotMesh(world, mesh);
}

void Selectable3D::SetSelectionManager(SelectionManager3D* manager)
{
    selectionManager_ = manager;
}

void Selectable3D::SetPosition(const Vector3& position)
{
    Body::SetPosition(position);
    OnTranslate();
}

void Selectable3D::SetOrientation(const Quaternion& orientation)
{
    Body::SetOrientation(orientation);
    OnRotate();
}

void Selectable3D::MoveGlobal(const Vector3& v, float scale)
{
    GetPositionRef(true) += scale * v;
    OnTranslate();
}

void Selectable3D::MoveLocal(const Vector3& v, float scale)
{
    const Matrix4& m = GetTransformation();
    // If row 0 is (0, 1, 0), v = (2, 0, 0) with scale 3 moves the position by (0, 6, 0).
    const Vector3 offset = v.x * m.GetRow(0) + v.y * m.GetRow(1) + v.z * m.GetRow(2);
    GetPositionRef(true) += scale * offset;
    OnTranslate();
}

void Selectable3D::RotateByMatrix(const Matrix4& m)
{
    TurnLocal(m);
    OnRotate();
}

void Selectable3D::RotateLocalX(float angle)
{
    RotateByMatrix(Matrix4RotationX(angle));
}

void Selectable3D::RotateLocalY(float angle)
{
    RotateByMatrix(Matrix4RotationY(angle));
}

void Selectable3D::RotateLocalZ(float angle)
{
    RotateByMatrix(Matrix4RotationZ(angle));
}

void Selectable3D::RotateGlobal(const Vector3& a, float angle)
{
    Rotate(Matrix3FromAxisAngle(a, angle));
}

void Selectable3D::RotateGlobalX(float angle)
{
    RotateGlobal(Vector3::UnitX, angle);
}

void Selectable3D::RotateGlobalY(float angle)
{
    RotateGlobal(Vector3::UnitY, angle);
}

void Selectable3D::RotateGlobalZ(float angle)
{
    RotateGlobal(Vector3::UnitZ, angle);
}

void Selectable3D::Rotate(const Matrix3& m)
{
    Rotate(QuaternionFromMatrix3(m, true));
}

void Selectable3D::Rotate(const Quaternion& r)
{
    TurnGlobal(r);
    OnRotate();
}

void Selectable3D::Transform(const Matrix4& m)
{
    // Both hooks run after the whole change, so OnTranslate already sees the new orientation; they
    // run even when m only moves or only turns.
    TransformBy(m);
    OnTranslate();
    OnRotate();
}

} // namespace Flarion
