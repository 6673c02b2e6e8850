#include "selection/selection_manager3d.h"

#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/no_tex_material.h"
#include "render/vertex_layouts.h"
#include "runtime/effects/selectable3d.h"
#include "selection/collision_util.h"

namespace Flarion
{

namespace
{

// Takes the first object out of the list; null when it is empty. The lists
// are walked this way wherever each object is told something, so an object
// may leave (or make others leave) while it is told.
Selectable3D* TakeFirst(SelectionManager3D::ObjectList& list)
{
    auto first = list.Begin();
    if (!first)
        return nullptr;
    Selectable3D* object = *first;
    list.Remove(first);
    return object;
}

} // namespace

SelectionManager3D::SelectionManager3D()
{
    // A unit cube of 12 white lines; each object scales it to its own size.
    // The material keeps its defaults: additive, without writing depth.
    constexpr float h = 0.5f;
    const Vector3 corners[8] = {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h},
                                {-h, -h, h},  {-h, h, h},  {h, h, h},  {h, -h, h}};
    static constexpr unsigned short lines[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                                 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    VertexPCT vertices[8];
    for (int i = 0; i < 8; ++i)
        vertices[i] = VertexPCT{corners[i], Colour(0xFFFFFFFFu), Vector2{0, 0}};

    highlightMaterial_ = new NoTexMaterial("No Texture Material", 1);
    MeshBuilder builder;
    builder.BeginMesh();
    builder.AddPrimChunk(highlightMaterial_, VertexPCT::GetFlags(), sizeof(VertexPCT),
                         Gfx::PrimitiveType::LineList);
    builder.AddVertices(vertices, lines, 8, 24, 12);
    highlightMesh_ = builder.EndMesh();
}

SelectionManager3D::~SelectionManager3D()
{
    selection_.Clear();
    while (Selectable3D* object = TakeFirst(objects_))
    {
        Release(*object);
        object->SetSelectionManager(nullptr);
    }
    delete highlightMesh_;
    delete highlightMaterial_;
}

void SelectionManager3D::AddObject(Selectable3D* object)
{
    if (!object)
        return;
    if (!objects_.Contains(object))
        objects_.PushBack(object);
    Hold(*object);
    object->SetSelectionManager(this);
}

bool SelectionManager3D::RemoveObject(Selectable3D* object)
{
    if (!object || !objects_.Contains(object))
        return false;
    Unselect(object);
    objects_.RemoveValue(object);
    Release(*object);
    object->SetSelectionManager(nullptr);
    return true;
}

bool SelectionManager3D::HasObject(const Selectable3D* object) const
{
    return object && objects_.Contains(const_cast<Selectable3D*>(object));
}

bool SelectionManager3D::IsSelected(const Selectable3D* object) const
{
    return object && selection_.Contains(const_cast<Selectable3D*>(object));
}

Selectable3D* SelectionManager3D::GetPrimary()
{
    auto last = selection_.Last();
    return last ? *last : nullptr;
}

const Selectable3D* SelectionManager3D::GetPrimary() const
{
    auto last = selection_.Last();
    return last ? *last : nullptr;
}

void SelectionManager3D::SetMultipleMode(bool multiple)
{
    if (multiple == multipleMode_)
        return;
    if (multipleMode_)
    {
        while (selection_.GetCount() > 1)
            TakeFirst(selection_)->OnUnselect();
    }
    multipleMode_ = multiple;
}

bool SelectionManager3D::Select(Selectable3D* object)
{
    if (!HasObject(object))
        return false;
    if (IsSelected(object))
        return true;
    selection_.PushBack(object);
    object->OnSelect();
    return true;
}

bool SelectionManager3D::Unselect(Selectable3D* object)
{
    if (!object || !selection_.RemoveValue(object))
        return false;
    object->OnUnselect();
    return true;
}

void SelectionManager3D::ClearSelection()
{
    while (Selectable3D* object = TakeFirst(selection_))
        object->OnUnselect();
}

Selectable3D* SelectionManager3D::TestSelect(const Vector3& origin, const Vector3& direction,
                                             float* distance) const
{
    Selectable3D* best = nullptr;
    float bestT = 0;
    for (Selectable3D* object : objects_)
    {
        if (!object->IsSelectionEnabled())
            continue;
        // Children of a moved body are drawn where their global transformation
        // puts them, so that is where they are picked too.
        const Vector3 centre = object->GetTransformation().GetTranslation();
        const float radius = object->GetRadius();
        float t;
        bool behind;
        if (!CollisionUtil::IntersectRaySphere(origin, direction, centre, radius, &t, &behind,
                                               nullptr))
            continue;
        // The sphere test reports spheres behind the origin as well; only a
        // ray that starts inside one may pick it from there.
        if (behind && LengthSquared(centre - origin) >= radius * radius)
            continue;
        if (distance && !(t > *distance))
            continue;
        if (!best || t < bestT)
        {
            best = object;
            bestT = t;
        }
    }
    if (best && distance)
        *distance = bestT;
    return best;
}

Selectable3D* SelectionManager3D::Select(const Vector3& origin, const Vector3& direction,
                                         float* distance)
{
    Selectable3D* hit = TestSelect(origin, direction, distance);
    if (hit)
    {
        ClearSelection();
        Select(hit);
    }
    return hit;
}

void SelectionManager3D::RenderSelectionHighlight(Render3D& render, bool all)
{
    for (Selectable3D* object : all ? objects_ : selection_)
        object->RenderSelectionHighlight(render, highlightMesh_);
}

} // namespace Flarion
