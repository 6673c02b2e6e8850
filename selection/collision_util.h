#pragma once

#include "foundation/math/vector.h"
#include "platform/export.h"

// Geometric tests between rays, segments, planes, spheres, boxes and convex
// polygons. Picking in the 3D view needs only IntersectRaySphere; the rest is
// offered to plug-ins.
//
// A plane is a unit normal n and a distance d: the points p with n·p = d.
// The signed distance of p is n·p − d, positive in front. Pointer arguments
// are optional outputs and may be null.
namespace CollisionUtil
{

enum SphereCollisionType : int
{
    SphereCollisionNone = 0,
    // The sphere already intersects the polygon.
    SphereCollisionIntersecting = 1,
    SphereCollisionFace = 2,
    // An edge or a corner.
    SphereCollisionEdge = 3,
};

enum BoxIntersectType : int
{
    BoxMissed = 0,
    // The segment crosses the surface once.
    BoxOneCrossing = 1,
    // It enters and leaves.
    BoxTwoCrossings = 2,
    BoxSegmentInside = 3,
};

enum BoxPlaneIntersect : int
{
    BoxInFrontOfPlane = 1,
    BoxBehindPlane = -1,
    BoxCutByPlane = 0,
};

enum PlanePointResult : int
{
    PointInFront = 1,
    PointBehind = -1,
    PointOnPlane = 0,
};

struct FLARX_API SphereCollisionResult
{
    Vector3 point;
    float distance = 0.0f;
    SphereCollisionType type = SphereCollisionNone;

    void Set(const Vector3& contact, float along, SphereCollisionType kind);
    // The type only; point and distance keep their values.
    void Clear() { type = SphereCollisionNone; }
};

// The ray's direction is a unit vector and distances run along it. The ray
// is treated as a line: a sphere wholly behind the origin hits too, with
// *behind = true and *t its distance behind. From inside the sphere t is the
// distance to where the ray leaves it (in front, or behind when the centre
// lies behind). *behind is written also on a miss.
FLARX_API bool IntersectRaySphere(const Vector3& origin, const Vector3& direction,
                                  const Vector3& centre, float radius, float* t, bool* behind,
                                  Vector3* point);

// Planes and points.
FLARX_API float PlaneDistance(const Vector3& n, float d, const Vector3& p);
// The plane through `point`; the normal is normalised unless its squared
// length is exactly 1.
FLARX_API void DefinePlane(const Vector3& normal, const Vector3& point, Vector3& n, float& d);
FLARX_API PlanePointResult InFrontOfPlane(const Vector3& n, float d, const Vector3& p,
                                          float epsilon);
// −1 wholly behind, 1 wholly in front, 0 touching (tolerance 0.0001).
FLARX_API int IntersectSpherePlane(const Vector3& centre, float r, const Vector3& n, float d);
FLARX_API BoxPlaneIntersect ClassifyAABBToPlane(const Vector3& centre, const Vector3& halfExtents,
                                                const Vector3& n, float d);
// With a band of ±0.01 counted as on the plane: 0 all on it, −1 none in
// front (also for no points), −2 on both sides, 1 some in front, none behind.
FLARX_API int ClassifyFrontBack(const Vector3& n, float d, const Vector3* points, int count);
// `p` moved along the normal onto the plane.
FLARX_API void PlaneProject(const Vector3& n, float d, const Vector3& p, Vector3& out);
// Hits only the front side (n·dir < 0). A hit behind the origin writes *t
// and counts only with `allowBehind`.
FLARX_API bool IntersectRayPlane(const Vector3& origin, const Vector3& dir, const Vector3& n,
                                 float d, Vector3* point, float* t, bool allowBehind);
// 0 when the segment a–b crosses or touches the plane (*t along a→b);
// otherwise 1 when both ends are in front, −1 when both are behind.
FLARX_API int IntersectLinePlane(const Vector3& a, const Vector3& b, const Vector3& n, float d,
                                 Vector3* point, float* t);

// Convex polygons with `count` vertices and face normal n.
FLARX_API bool IntersectRayPolygon(const Vector3& origin, const Vector3& dir, float maxT,
                                   const Vector3& n, const Vector3* verts, int count,
                                   Vector3* point, float* t);
// Whether p lies between a and b, given that it lies on their line.
FLARX_API bool PointInsideEdge(const Vector3& a, const Vector3& b, const Vector3& p);
// The average of the points (the zero vector for none).
FLARX_API void CentreOfMass(const Vector3* points, int count, Vector3& out);
// r1 = (−b + √disc) / 2a, r2 = (−b − √disc) / 2a; false for no real roots.
FLARX_API bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);
// The unit normal of points[1] − points[0] and points[count−1] − points[0]
// (counter-clockwise: e1 × e2; clockwise: e2 × e1). False for fewer than
// three points or a degenerate polygon.
FLARX_API bool CalculateCCWNormal(const Vector3* points, int count, Vector3& out);
FLARX_API bool CalculateCWNormal(const Vector3* points, int count, Vector3& out);
// The normalised sum; false when it is the zero vector.
FLARX_API bool AverageNormals(const Vector3* normals, unsigned count, Vector3& out);

// Spheres and boxes.
FLARX_API bool IntersectSphereSphere(const Vector3& c1, float r1, const Vector3& c2, float r2);
FLARX_API bool SphereWithinAABB(const Vector3& centre, float r, const Vector3& boxMax,
                                const Vector3& boxMin);
// One clip step of a parametric segment against a half-space: the segment
// stays inside where denom·t ≥ numer. False when nothing is left.
FLARX_API bool ClipLineSegComp(float denom, float numer, float& tEnter, float& tLeave);
// The ray origin + t·dir, t in [tEnter, tLeave], against the box centred at
// the coordinate origin; narrows the interval to the part inside. True when
// any of it is inside, so a ray that starts inside hits at tEnter's value
// (0 for a ray from its origin).
FLARX_API bool IntersectRayBox(const Vector3& origin, const Vector3& dir,
                               const Vector3& halfExtents, float& tEnter, float& tLeave);
// The segment a–b against the box; t is where it crosses (the entry for two
// crossings).
FLARX_API BoxIntersectType IntersectLineAABB(const Vector3& a, const Vector3& b,
                                             const Vector3& boxCentre, const Vector3& halfExtents,
                                             float& t);
// The same, writing the crossing points: entry then exit for two crossings.
FLARX_API BoxIntersectType IntersectLineAABB(const Vector3& a, const Vector3& b,
                                             const Vector3& boxCentre, const Vector3& halfExtents,
                                             Vector3* const points);

// Closest points.
// The distance from p to the segment a–b; s is the closest point's
// parameter along a→b, clamped to 0..1.
FLARX_API float DistanceToLine(const Vector3& a, const Vector3& b, const Vector3& p, float& s,
                               Vector3* closest);
// p projected onto the line; true when it falls between start and
// start + dir.
FLARX_API bool ClosestPointOnLine(const Vector3& start, const Vector3& dir, const Vector3& p,
                                  Vector3& out);
// True with `out` the projection of p when it lies inside the polygon;
// otherwise false with `out` the closest point of the nearest edge, whose
// ends go to edgeA and edgeB.
FLARX_API bool ClosestPointOnPolygon(const Vector3& n, const Vector3* verts, int count,
                                     const Vector3& p, Vector3& out, Vector3* edgeA,
                                     Vector3* edgeB);
// Where the lines a0–a1 and b0–b1 come closest: `out` is the midpoint of
// the two closest points, the result their distance. Parallel lines are
// measured from a0.
FLARX_API float IntersectLines(const Vector3& a0, const Vector3& a1, const Vector3& b0,
                               const Vector3& b1, Vector3& out);

// Spheres against triangles and polygons (fans from verts[0]). *distance is
// the centre's signed distance from the plane, *point the nearest point of
// the polygon.
FLARX_API bool IntersectSphereTriangle(const Vector3& c, float r, const Vector3* tri,
                                       const Vector3& n, bool frontOnly, Vector3* point,
                                       float* distance);
// Counter-clockwise normal, front side only.
FLARX_API bool IntersectSphereTriangle(const Vector3& c, float r, const Vector3* tri);
FLARX_API bool IntersectSpherePolygon(const Vector3& c, float r, const Vector3* verts, int count,
                                      const Vector3& n, bool frontOnly, Vector3* point,
                                      float* distance);
// Counter-clockwise normal, both sides.
FLARX_API bool IntersectSpherePolygon(const Vector3& c, float r, const Vector3* verts, int count);

// Sweeps the sphere along `velocity` (up to maxDistance along it) against
// the polygon, stopping a skin of 0.01 short of the contact. The result's
// distance is how far the sphere may travel; false when it meets nothing
// (also when it moves away from the face).
FLARX_API bool CollideSpherePolygon(const Vector3& centre, float r, const Vector3& velocity,
                                    float maxDistance, const Vector3& n, const Vector3* verts,
                                    int count, SphereCollisionResult& result);
// True only for a contact ahead (face, edge or corner), not for a sphere
// that already intersects the polygon.
FLARX_API bool CollideSpherePolygon(const Vector3& centre, float r, const Vector3& velocity,
                                    float maxDistance, const Vector3& n, const Vector3* verts,
                                    int count, float* distance, Vector3* point);
// Spheres moving linearly from a0 to a1 and from b0 to b1 as t runs from 0
// to 1: true with t the moment they first touch, inside (0, 1). Spheres that
// overlap at the start give t = 0 and *startOverlap = true.
FLARX_API bool CollideSpheresLinearVelocity(const Vector3& a0, const Vector3& a1, float ra,
                                            const Vector3& b0, const Vector3& b1, float rb,
                                            float& t, bool* startOverlap);

// Responses.
// Velocities after two masses collide along the unit normal n, keeping 90%
// of the exchanged speed.
FLARX_API void CalculateResultantCollisionVelocities(const Vector3& n, float ma, const Vector3& va,
                                                     float mb, const Vector3& vb, Vector3& outA,
                                                     Vector3& outB);
// v becomes the step from q to p + v projected onto the plane; components
// smaller than 0.0001 become 0.
FLARX_API void SlideVelocity(const Vector3& p, const Vector3& n, float d, const Vector3& q,
                             Vector3& v);
// out = v + ((v·n)·(1 + b) − a)·n.
FLARX_API void SlideVelocity(const Vector3& v, const Vector3& n, Vector3& out, float a, float b);

} // namespace CollisionUtil
