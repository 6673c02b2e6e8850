#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

namespace Flarion
{

// A node of the transform hierarchy. Position and orientation are relative to
// the parent; the global transformation (the local one times the parent's
// global one) is cached and recomputed on demand after any change above or at
// this body. Children are not owned.
class FLARX_API Body
{
public:
    using BodyList = ChunkList<Body*, 10>;

    Body() = default;
    // Leaves the parent. The children live on as roots.
    virtual ~Body();

    // A copy would share the parent and children without either knowing.
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    void SetPosition(const Vector3& position);
    void SetOrientation(const Quaternion& orientation);
    // Marks this body and every descendant for recalculation.
    void InvalidateTransform();
    // Marks every descendant (not this body) for recalculation.
    void InvalidateChildren();

    // Writable access; with `invalidate` the body and its descendants are
    // marked first, otherwise the caller takes care of it.
    Vector3& GetPositionRef(bool invalidate);
    Quaternion& GetOrientationRef(bool invalidate);

    const Vector3& GetPosition() const { return position_; }
    const Quaternion& GetOrientation() const { return orientation_; }
    bool IsTransformValid() const { return transformValid_; }
    Body* GetParent() const { return parent_; }
    const BodyList& GetChildren() const { return children_; }

    // The global transformation, brought up to date first.
    const Matrix4& GetTransformation() const;

    // Moves this body under `parent` (null: a root) at the end of its
    // children. A body cannot become its own ancestor: that is refused
    // (false) and nothing changes.
    bool SetParent(Body* parent);

    // Points and orientations between this body's space and the world.
    void LocalToGlobal(Vector3& v) const;
    void LocalToGlobal(Quaternion& q) const;
    void GlobalToLocal(Vector3& v) const;

protected:
    void CalculateTransformation() const;
    // Turns by a rotation matrix about the body's own axes: orientation ←
    // orientation ⊗ the matrix's (normalised) quaternion.
    void TurnLocal(const Matrix4& rotation);
    // Turns about the parent's axes: orientation ← rotation ⊗ orientation.
    void TurnGlobal(const Quaternion& rotation);
    // Moves the position through the transform (translation included) and
    // turns by the transform's rotation about the parent's axes.
    void TransformBy(const Matrix4& transform);
    // Takes `transformation` as this body's up-to-date global
    // transformation, for a caller that has set the position and
    // orientation to match it; the descendants are marked for recalculation.
    void SetCachedTransformation(const Matrix4& transformation);
    void AddChild(Body* child);
    void RemoveChild(Body* child);

private:
    bool IsSelfOrAncestor(const Body* body) const;

    Body* parent_ = nullptr;
    Vector3 position_;
    Quaternion orientation_;
    // The cache is refreshed by the const getters.
    mutable Matrix4 transformation_;
    mutable bool transformValid_ = true;
    BodyList children_;
};

} // namespace Flarion
