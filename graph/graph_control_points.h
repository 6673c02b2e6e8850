#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/vector.h"
#include "platform/cstring.h"
#include "platform/export.h"

// What a graph forbids of its end points (bits of its constraints). A first
// point has no predecessor and a last point no successor; a single point is
// both.
namespace GraphConstraint
{
inline constexpr int FirstNoRemove = 1;
inline constexpr int FirstNoMoveX = 2;
inline constexpr int FirstNoMoveY = 4;
inline constexpr int LastNoRemove = 8;
inline constexpr int LastNoMoveX = 16;
inline constexpr int LastNoMoveY = 32;
// The key-frame graphs: the ends stay at the start and end of the life.
inline constexpr int FixedEnds = FirstNoRemove | FirstNoMoveX | LastNoRemove | LastNoMoveX;
} // namespace GraphConstraint

// One graph of the graph control: a named list of control points in
// ascending x (equal x allowed) drawn in one colour.
struct FLARX_API GraphControlPoints
{
    CString name;
    // 0x00BBGGRR.
    unsigned long colour = 0;
    ChunkList<Vector2, 10> points;
    int constraints = 0;

    int GetCount() const { return points.GetCount(); }
    bool IsFirst(int index) const { return index == 0; }
    bool IsLast(int index) const { return index == points.GetCount() - 1; }
    // What the constraints allow for the point at `index`.
    bool CanRemove(int index) const
    {
        return !((IsFirst(index) && (constraints & GraphConstraint::FirstNoRemove)) ||
                 (IsLast(index) && (constraints & GraphConstraint::LastNoRemove)));
    }
    bool CanMoveX(int index) const
    {
        return !((IsFirst(index) && (constraints & GraphConstraint::FirstNoMoveX)) ||
                 (IsLast(index) && (constraints & GraphConstraint::LastNoMoveX)));
    }
    bool CanMoveY(int index) const
    {
        return !((IsFirst(index) && (constraints & GraphConstraint::FirstNoMoveY)) ||
                 (IsLast(index) && (constraints & GraphConstraint::LastNoMoveY)));
    }
};
