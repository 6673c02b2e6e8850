/*
 * Keeps a tree of bodies whose global matrices are worked out lazily. A change of position,
 * orientation or parent only clears the valid flag on the body and its subtree. The matrix is
 * rebuilt when GetTransformation next finds the flag cleared, and that call climbs through the
 * stale ancestors first.
 */
#include "runtime/core/body.h"

#include "foundation/math/rotation.h"

namespace Flarion
{

Body::~Body()
{
    if (parent_)
        parent_->RemoveChild(this);
    // The children become roots: none may keep pointing at a body that is
    // gone, and their cached transforms no longer have this body above them.
    for (Body* child : children_)
    {
        // Cleared directly, since SetParent(nullptr) would take the child out of children_ while
        // this loop walks it.
        child->parent_ = nullptr;
        child->InvalidateTransform();
    }
    children_.Clear();
}

void Body::SetPosition(const Vector3& position)
{
    InvalidateTransform();
    position_ = position;
}

void Body::SetOrientation(const Quaternion& orientation)
{
    InvalidateTransform();
    orientation_ = orientation;
}

void Body::InvalidateTransform()
{
    transformValid_ = false;
    InvalidateChildren();
}

void Body::InvalidateChildren()
{
    // The walk does not stop at a child already marked, because SetCachedTransformation can leave
    // a valid body beneath a stale one.
    for (Body* child : children_)
    {
        child->transformValid_ = false;
        child->InvalidateChildren();
    }
}

// The mark is set before the caller writes. A GetTransformation between the two would cache the
// old value as valid.
Vector3& Body::GetPositionRef(bool invalidate)
{
    if (invalidate)
        InvalidateTransform();
    return position_;
}

Quaternion& Body::GetOrientationRef(bool invalidate)
{
    if (invalidate)
        InvalidateTransform();
    return orientation_;
}

const Matrix4& Body::GetTransformation() const
{
    if (!transformValid_)
        CalculateTransformation();
    return transformation_;
}

void Body::CalculateTransformation() const
{
    const Matrix4 local = Matrix4FromRotationTranslation(orientation_, position_);
    // The parent's getter recurses up to the nearest valid ancestor or the root, so every ancestor
    // is valid afterwards too.
    if (parent_)
        transformation_ = local * parent_->GetTransformation();
    else
        transformation_ = local;
    transformValid_ = true;
}

void Body::TurnLocal(const Matrix4& rotation)
{
    const Quaternion r = QuaternionFromMatrix4(rotation, true);
    Quaternion& orientation = GetOrientationRef(true);
    orientation = HamiltonProduct(orientation, r);
}

void Body::TurnGlobal(const Quaternion& rotation)
{
    Quaternion& orientation = GetOrientationRef(true);
    orientation = HamiltonProduct(rotation, orientation);
}

void Body::TransformBy(const Matrix4& transform)
{
    Vector3& position = GetPositionRef(true);
    position = TransformPoint(position, transform);
    // No second mark is needed: the one made for the position still stands.
    Quaternion& orientation = GetOrientationRef(false);
    orientation = HamiltonProduct(QuaternionFromMatrix4(transform, true), orientation);
}

void Body::SetCachedTransformation(const Matrix4& transformation)
{
    InvalidateChildren();
    transformation_ = transformation;
    transformValid_ = true;
}

bool Body::IsSelfOrAncestor(const Body* body) const
{
    for (const Body* b = this; b; b = b->parent_)
        if (b == body)
            return true;
    return false;
}

bool Body::SetParent(Body* parent)
{
    // With B a child of A, A.SetParent(B) climbs from B, meets A and is refused; A.SetParent(A) is
    // refused at the first step.
    if (parent && parent->IsSelfOrAncestor(this))
        return false;
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_)
        parent_->AddChild(this);
    // Position and orientation keep their values but now count from the new parent, so the body
    // may move in the world.
    InvalidateTransform();
    return true;
}

void Body::AddChild(Body* child)
{
    children_.PushBack(child);
}

void Body::RemoveChild(Body* child)
{
    children_.RemoveValue(child);
}

void Body::LocalToGlobal(Vector3& v) const
{
    v = TransformPoint(v, GetTransformation());
}

void Body::LocalToGlobal(Quaternion& q) const
{
    const Quaternion g = QuaternionFromMatrix4(GetTransformation(), true);
    q = HamiltonProduct(q, g);
}

void Body::GlobalToLocal(Vector3& v) const
{
    // The inverse is computed anew on every call.
    v = TransformPoint(v, Matrix4Inverse(GetTransformation()));
}

} // namespace Flarion
