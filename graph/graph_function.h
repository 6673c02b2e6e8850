#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/math/vector.h"
#include "platform/export.h"

// How a graph's curve runs between its control points. The control draws
// every graph through one function: Begin with the graph's points, ask for
// the ranges and values, End. The points stay the caller's.
class FLARX_API GraphFunction
{
public:
    using Points = ChunkList<Vector2, 10>;

    GraphFunction() = default;
    virtual ~GraphFunction();

    // Remembers the points; the ranges are computed again on first use.
    virtual void Begin(const Points& points);
    // The smallest and largest x (y) of the points: the largest float and
    // the lowest float when there are none.
    virtual void GetRangeX(float& minimum, float& maximum);
    virtual void GetRangeY(float& minimum, float& maximum);
    // The curve's value at x.
    virtual float Evaluate(float x) = 0;
    // Forgets the points.
    virtual void End();

protected:
    const Points* GetPoints() const { return points_; }

private:
    void ComputeRange();

    const Points* points_ = nullptr;
    bool rangeValid_ = false;
    float xMin_ = 0;
    float xMax_ = 0;
    float yMin_ = 0;
    float yMax_ = 0;
};

// Straight lines between consecutive points; 0 outside them.
class FLARX_API LinearGraphFunction : public GraphFunction
{
public:
    float Evaluate(float x) override;
};
