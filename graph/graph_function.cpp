/*
 * Tracks the extent of a set of control points and interpolates between them. Begin stores the
 * address of the caller's points and drops the cached ranges; the first range query after it
 * measures both axes in one pass, and End clears the pointer. The points must therefore outlive
 * the Begin/End pair, and a point changed in between does not alter ranges already computed.
 */
#include "graph/graph_function.h"

#include <algorithm>
#include <limits>

GraphFunction::~GraphFunction() = default;

void GraphFunction::Begin(const Points& points)
{
    points_ = &points;
    rangeValid_ = false;
}

void GraphFunction::ComputeRange()
{
    // Starting inverted lets the first point replace all four limits.
    xMin_ = yMin_ = std::numeric_limits<float>::max();
    xMax_ = yMax_ = std::numeric_limits<float>::lowest();
    if (points_)
    {
        for (const Vector2& p : *points_)
        {
            xMin_ = std::min(xMin_, p.x);
            xMax_ = std::max(xMax_, p.x);
            yMin_ = std::min(yMin_, p.y);
            yMax_ = std::max(yMax_, p.y);
        }
    }
    rangeValid_ = true;
}

void GraphFunction::GetRangeX(float& minimum, float& maximum)
{
    if (!rangeValid_)
        ComputeRange();
    minimum = xMin_;
    maximum = xMax_;
}

void GraphFunction::GetRangeY(float& minimum, float& maximum)
{
    if (!rangeValid_)
        ComputeRange();
    minimum = yMin_;
    maximum = yMax_;
}

void GraphFunction::End()
{
    points_ = nullptr;
    rangeValid_ = false;
}

float LinearGraphFunction::Evaluate(float x)
{
    const Points* points = GetPoints();
    if (!points)
        return 0;
    for (auto a = points->Begin(); a; ++a)
    {
        const auto b = a.Next();
        if (!b)
            break;
        // Only segments running upwards in x can match. Between (0, 2) and (4, 10), x = 1 gives 2
        // + 1/4 * 8 = 4.
        if (a->x <= x && x <= b->x)
        {
            // Two points at one x: the first of them.
            if (b->x == a->x)
                return a->y;
            return a->y + (x - a->x) / (b->x - a->x) * (b->y - a->y);
        }
    }
    return 0;
}
