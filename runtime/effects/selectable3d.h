#pragma once

#include "runtime/core/body.h"

namespace PLib
{
class PropertyOwner;
}

namespace Flarion
{

class Mesh;
class Render3D;
class Selectable3DHolder;
class SelectionManager3D;

// A body the user can pick, move and turn in the 3D view. Every change of
// position or orientation marks the body and its descendants for
// recalculation, then calls OnTranslate or OnRotate.
class FLARX_API Selectable3D : public Body
{
public:
    Selectable3D() = default;
    // Leaves the selection manager that holds it.
    ~Selectable3D() override;

    // Plots `mesh` at the global transformation with its axes scaled by
    // 2.1 × radius: a unit cube then encloses the picking sphere.
    virtual void RenderSelectionHighlight(Render3D& render, const Mesh* mesh);
    // Stores the manager now holding this object (null: none).
    virtual void SetSelectionManager(SelectionManager3D* manager);
    virtual void OnSelect() {}
    virtual void OnUnselect() {}
    // After the orientation changed.
    virtual void OnRotate() {}
    // After the position changed.
    virtual void OnTranslate() {}
    virtual void MoveBegin() {}
    virtual void RotateBegin() {}
    virtual void MoveDone() {}
    virtual void RotateDone() {}

    void SetPosition(const Vector3& position);
    void SetOrientation(const Quaternion& orientation);

    // position += scale · v, v in the parent's axes.
    void MoveGlobal(const Vector3& v, float scale);
    // position += scale · v, v along the axes of the global transformation.
    void MoveLocal(const Vector3& v, float scale);

    // Turns about the body's own axes: orientation ⊗ r.
    void RotateLocalX(float angle);
    void RotateLocalY(float angle);
    void RotateLocalZ(float angle);
    // Turns by the axis-angle matrix of a unit axis: r ⊗ orientation. For
    // the same angle these turn the other way round from RotateLocal.
    void RotateGlobalX(float angle);
    void RotateGlobalY(float angle);
    void RotateGlobalZ(float angle);
    void Rotate(const Matrix3& m);
    // orientation = r ⊗ orientation.
    void Rotate(const Quaternion& r);
    // Moves the position by m (translation included) and turns by its rotation.
    void Transform(const Matrix4& m);

    void SetRadius(float radius) { radius_ = radius; }
    float GetRadius() const { return radius_; }
    void SetSelectionEnabled(bool enabled) { selectionEnabled_ = enabled; }
    bool IsSelectionEnabled() const { return selectionEnabled_; }
    // The owner the property window shows for this object; it may be another
    // object, such as the effect a helper body belongs to.
    void SetProperties(PLib::PropertyOwner* properties) { properties_ = properties; }
    PLib::PropertyOwner* GetProperties() const { return properties_; }
    SelectionManager3D* GetSelectionManager() const { return selectionManager_; }

private:
    friend class Selectable3DHolder;

    void RotateByMatrix(const Matrix4& m);
    void RotateGlobal(const Vector3& axis, float angle);

    SelectionManager3D* selectionManager_ = nullptr;
    // The manager that last took this object in and still holds it, seen
    // through the interface the selection layer implements: the way to
    // selectionManager_ when this object is destroyed.
    Selectable3DHolder* holder_ = nullptr;
    PLib::PropertyOwner* properties_ = nullptr;
    bool selectionEnabled_ = true;
    float radius_ = 0.0f;
};

} // namespace Flarion
