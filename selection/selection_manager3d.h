#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/vector.h"
#include "platform/export.h"
#include "runtime/effects/selectable3d_holder.h"

namespace Flarion
{

class Material;
class Mesh;
class Render3D;
class Selectable3D;

// The objects the user can pick in the 3D view and the current selection.
// Objects are not owned: the manager tells every object it holds
// (SetSelectionManager), and a held object that is destroyed removes itself.
// The selection is a subset of the objects in the order they were selected;
// the last one is the primary selection. Each object hears OnSelect when it
// enters the selection and OnUnselect when it leaves it, taken out of the
// selection before it is told.
//
// The effect model below reaches the manager through Selectable3DHolder:
// whatever takes an object in or lets it go also calls Hold or Release.
class FLARX_API SelectionManager3D : public Selectable3DHolder
{
public:
    using ObjectList = ChunkList<Selectable3D*, 10>;

    // Builds the highlight: a unit wire cube in opaque white.
    SelectionManager3D();
    // Tells every object it is no longer held.
    ~SelectionManager3D() override;
    SelectionManager3D(const SelectionManager3D&) = delete;
    SelectionManager3D& operator=(const SelectionManager3D&) = delete;

    // Appends the object unless it is already held; either way the object is
    // told it is held here.
    void AddObject(Selectable3D* object) override;
    // False when the object is not held; otherwise it leaves the selection
    // (OnUnselect), then the objects, and is told so.
    bool RemoveObject(Selectable3D* object) override;
    bool HasObject(const Selectable3D* object) const override;
    SelectionManager3D* GetSelectionManager3D() override { return this; }

    bool IsSelected(const Selectable3D* object) const;
    // Oldest first.
    const ObjectList& GetSelection() const { return selection_; }
    // The last object selected, or null.
    Selectable3D* GetPrimary();
    const Selectable3D* GetPrimary() const;

    // Whether the view lets the user hold several objects. Leaving multiple
    // mode unselects all but the primary, oldest first.
    bool IsMultipleMode() const { return multipleMode_; }
    void SetMultipleMode(bool multiple);

    // Adds a held object to the selection, whatever the mode; true when it
    // is selected afterwards (told only when it was not before).
    bool Select(Selectable3D* object);
    // False when the object is not selected.
    bool Unselect(Selectable3D* object);
    // Unselects everything, oldest first.
    void ClearSelection();

    // The nearest object whose picking sphere the ray meets ahead of its
    // origin (or around it), at the objects' global positions; objects whose
    // selection is disabled are passed over. `direction` is a unit vector.
    // With `distance`, only hits strictly farther than *distance count, and
    // the hit's distance is stored there: passing the last result back in
    // steps through overlapping objects from front to back. Null for no hit.
    Selectable3D* TestSelect(const Vector3& origin, const Vector3& direction,
                             float* distance) const;
    // TestSelect; a hit becomes the only selected object. A miss leaves the
    // selection as it was.
    Selectable3D* Select(const Vector3& origin, const Vector3& direction, float* distance);

    // Has every held object (all) or every selected object draw the
    // highlight cube around itself, in list order.
    void RenderSelectionHighlight(Render3D& render, bool all);

    const Mesh* GetHighlightMesh() const { return highlightMesh_; }
    const ObjectList& GetObjects() const { return objects_; }

private:
    bool multipleMode_ = false;
    ObjectList selection_;
    ObjectList objects_;
    Mesh* highlightMesh_ = nullptr;
    Material* highlightMaterial_ = nullptr;
};

} // namespace Flarion
