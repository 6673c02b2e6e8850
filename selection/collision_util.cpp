/*
 * Geometric tests and small solvers over points, segments, rays, planes, spheres, boxes and
 * polygons. A plane is a normal n and an offset d, with Dot(n, p) = d for its points, and the
 * inside tests need polygons that run counter-clockwise seen from the side n points to. The
 * functions share no state; results come back through out parameters, and which of these are
 * written depends on the outcome.
 */
#include "selection/collision_util.h"

#include <algorithm>
#include <cmath>

namespace CollisionUtil
{

namespace
{

constexpr float EdgeTolerance = 0.0001f;
constexpr float FrontBackBand = 0.01f;

// Whether the projection `p` of a point onto the polygon's plane lies inside
// every edge.
bool InsideEdges(const Vector3& n, const Vector3* verts, int count, const Vector3& p)
{
    for (int i = 0; i < count; ++i)
    {
        // The cross product points out of a counter-clockwise polygon, so a positive dot product
        // means p is outside. It grows with the edge's length: with a unit n, an edge of length 2
        // allows p only 0.00005 outside.
        const Vector3& a = verts[i];
        const Vector3& b = verts[(i + 1) % count];
        if (Dot(Cross(b - a, n), p - a) > EdgeTolerance)
            return false;
    }
    return true;
}

} // namespace

void SphereCollisionResult::Set(const Vector3& contact, float along, SphereCollisionType kind)
{
    point = contact;
    distance = along;
    type = kind;
}

// Needs a unit direction, since b is used as a length along it. From 0 along +x, a sphere of
// radius 2 centred at x = 5 gives b = 5, s = 2 and t = 3. Centred at x = -5 it gives t = 3 again,
// but *behind is true and the point is at x = -3. A miss writes only *behind.
bool IntersectRaySphere(const Vector3& origin, const Vector3& direction, const Vector3& centre,
                        float radius, float* t, bool* behind, Vector3* point)
{
    const Vector3 l = centre - origin;
    float b = Dot(l, direction);
    bool isBehind = false;
    if (b < 0)
    {
        b = -b;
        isBehind = true;
    }
    const float lengthSquared = LengthSquared(l);
    const float disc = radius * radius - (lengthSquared - b * b);
    if (behind)
        *behind = isBehind;
    if (disc < 0)
        return false;

    const float s = std::sqrt(disc);
    const bool inside = lengthSquared < radius * radius;
    float along;
    if (inside)
        along = isBehind ? s - b : s + b;
    else
        along = b - s;
    // From inside, the distance is to the exit ahead whichever side the
    // centre is on; from outside a sphere behind is met behind the origin.
    if (point)
        *point = isBehind && !inside ? origin - along * direction : origin + along * direction;
    if (t)
        *t = along;
    return true;
}

// A signed distance, positive on the side n points to, as long as n is a unit vector.
float PlaneDistance(const Vector3& n, float d, const Vector3& p)
{
    return Dot(n, p) - d;
}

void DefinePlane(const Vector3& normal, const Vector3& point, Vector3& n, float& d)
{
    n = LengthSquared(normal) == 1.0f ? normal : Normalise(normal);
    d = Dot(n, point);
}

PlanePointResult InFrontOfPlane(const Vector3& n, float d, const Vector3& p, float epsilon)
{
    const float s = PlaneDistance(n, d, p);
    if (std::abs(s) <= epsilon)
        return PointOnPlane;
    return s > 0 ? PointInFront : PointBehind;
}

int IntersectSpherePlane(const Vector3& centre, float r, const Vector3& n, float d)
{
    const float s = PlaneDistance(n, d, centre);
    if (s < -r - EdgeTolerance)
        return -1;
    if (s > r + EdgeTolerance)
        return 1;
    return 0;
}

BoxPlaneIntersect ClassifyAABBToPlane(const Vector3& centre, const Vector3& halfExtents,
                                      const Vector3& n, float d)
{
    // How far the box reaches from its centre along n: for n = (0.6, 0.8, 0) and half extents (1,
    // 2, 3) it is 0.6 + 1.6 = 2.2, plus the tolerance.
    const float r = std::abs(n.x) * halfExtents.x + std::abs(n.y) * halfExtents.y +
                    std::abs(n.z) * halfExtents.z + EdgeTolerance;
    const float s = PlaneDistance(n, d, centre);
    if (s > r)
        return BoxInFrontOfPlane;
    if (s < -r)
        return BoxBehindPlane;
    return BoxCutByPlane;
}

// Returns 0 when all points lie within the band around the plane, 1 for front only, -1 for back
// only and -2 for both. Points in the band count for neither side; an empty list gives -1.
int ClassifyFrontBack(const Vector3& n, float d, const Vector3* points, int count)
{
    int front = 0;
    int back = 0;
    for (int i = 0; i < count; ++i)
    {
        const float s = PlaneDistance(n, d, points[i]);
        if (s <= -FrontBackBand)
            ++back;
        else if (s >= FrontBackBand)
            ++front;
    }
    if (count > 0 && front == 0 && back == 0)
        return 0;
    if (front == 0)
        return -1;
    return back > 0 ? -2 : 1;
}

// Casts a ray from p against the normal. allowBehind admits the negative parameter of a point
// behind the plane: with n = (0, 0, 1) and d = 2, a point at z = -1 has s = -3 and lands at z = 2.
void PlaneProject(const Vector3& n, float d, const Vector3& p, Vector3& out)
{
    if (!IntersectRayPlane(p, -n, n, d, &out, nullptr, true))
        IntersectRayPlane(p, n, -n, -d, &out, nullptr, true);
}

// Meets the plane only when dir runs against n; parallel rays and rays along n fail and write
// nothing. A plane behind the origin fails too unless allowBehind is set, yet *t still receives
// its negative parameter.
bool IntersectRayPlane(const Vector3& origin, const Vector3& dir, const Vector3& n, float d,
                       Vector3* point, float* t, bool allowBehind)
{
    const float k = Dot(n, dir);
    if (k >= 0)
        return false;
    const float s = (d - Dot(n, origin)) / k;
    if (t)
        *t = s;
    if (s < 0 && !allowBehind)
        return false;
    if (point)
        *point = origin + s * dir;
    return true;
}

int IntersectLinePlane(const Vector3& a, const Vector3& b, const Vector3& n, float d,
                       Vector3* point, float* t)
{
    const float da = PlaneDistance(n, d, a);
    const float db = PlaneDistance(n, d, b);
    if (da * db > 0)
        return da > 0 ? 1 : -1;
    // Both ends on the plane: the segment lies in it, reported at a.
    const float s = da == db ? 0.0f : da / (da - db);
    if (point)
        *point = a + s * (b - a);
    if (t)
        *t = s;
    return 0;
}

// On failure the outputs tell how far the test got: *t holds the plane's parameter when that is
// out of range, and *point the plane hit when it lies outside the polygon.
bool IntersectRayPolygon(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& n,
                         const Vector3* verts, int count, Vector3* point, float* t)
{
    if (count < 3)
        return false;
    const float k = Dot(n, dir);
    if (!(k <= -EdgeTolerance))
        return false;
    const float s = (Dot(n, verts[0]) - Dot(n, origin)) / k;
    if (s < 0 || s > maxT)
    {
        if (t)
            *t = s;
        return false;
    }
    const Vector3 hit = origin + s * dir;
    if (point)
        *point = hit;
    if (!InsideEdges(n, verts, count, hit))
        return false;
    if (t)
        *t = s;
    return true;
}

bool PointInsideEdge(const Vector3& a, const Vector3& b, const Vector3& p)
{
    return Dot(a - p, b - p) <= 0;
}

void CentreOfMass(const Vector3* points, int count, Vector3& out)
{
    Vector3 sum;
    for (int i = 0; i < count; ++i)
        sum += points[i];
    out = count > 0 ? sum / static_cast<float>(count) : Vector3::Zero;
}

// With a positive a, r1 is the larger root and r2 the smaller, an order the moving-sphere tests
// rely on. For 1, -5, 6 the discriminant is 1 and the roots are 3 and 2. a must not be zero.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2)
{
    const float disc = b * b - 4 * a * c;
    if (disc < 0)
        return false;
    const float root = std::sqrt(disc);
    r1 = (-b + root) / (2 * a);
    r2 = (-b - root) / (2 * a);
    return true;
}

namespace
{

// Fails and leaves out untouched for a vector without length, as collinear corner points or
// cancelling normals give.
bool UnitNormal(const Vector3& unnormalised, Vector3& out)
{
    const float length = Length(unnormalised);
    if (length == 0)
        return false;
    out = unnormalised / length;
    return true;
}

} // namespace

bool CalculateCCWNormal(const Vector3* points, int count, Vector3& out)
{
    if (count < 3)
        return false;
    return UnitNormal(Cross(points[1] - points[0], points[count - 1] - points[0]), out);
}

bool CalculateCWNormal(const Vector3* points, int count, Vector3& out)
{
    if (count < 3)
        return false;
    return UnitNormal(Cross(points[count - 1] - points[0], points[1] - points[0]), out);
}

bool AverageNormals(const Vector3* normals, unsigned count, Vector3& out)
{
    Vector3 sum;
    for (unsigned i = 0; i < count; ++i)
        sum += normals[i];
    return UnitNormal(sum, out);
}

bool IntersectSphereSphere(const Vector3& c1, float r1, const Vector3& c2, float r2)
{
    return r1 + r2 > Length(c2 - c1);
}

bool SphereWithinAABB(const Vector3& centre, float r, const Vector3& boxMax, const Vector3& boxMin)
{
    const float c[3] = {centre.x, centre.y, centre.z};
    const float hi[3] = {boxMax.x, boxMax.y, boxMax.z};
    const float lo[3] = {boxMin.x, boxMin.y, boxMin.z};
    float distanceSquared = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Per axis, the gap from the centre to the box, or 0 within its range. Gaps of 3, 4 and 0
        // sum to 25, so a radius of 5 just touches, which counts.
        const float outside = c[i] < lo[i] ? lo[i] - c[i] : (c[i] > hi[i] ? c[i] - hi[i] : 0.0f);
        distanceSquared += outside * outside;
    }
    return distanceSquared <= r * r;
}

// Narrows [tEnter, tLeave] to where denom * t >= numer. A positive denom gives a lower bound, a
// negative one an upper bound, and zero leaves a condition without t. On false the interval is
// unchanged.
bool ClipLineSegComp(float denom, float numer, float& tEnter, float& tLeave)
{
    if (denom > 0)
    {
        const float s = numer / denom;
        if (s > tLeave)
            return false;
        tEnter = std::max(tEnter, s);
        return true;
    }
    if (denom < 0)
    {
        const float s = numer / denom;
        if (s < tEnter)
            return false;
        tLeave = std::min(tLeave, s);
        return true;
    }
    return numer <= 0;
}

bool IntersectRayBox(const Vector3& origin, const Vector3& dir, const Vector3& halfExtents,
                     float& tEnter, float& tLeave)
{
    // Any part of the interval left after the six faces is inside the box.
    // An interval that none of them narrows lies wholly inside: that is a
    // hit too, from the start of the interval.
    const Vector3& e = halfExtents;
    // The box is centred on the origin and the caller supplies the starting interval. On x, from
    // -3 with dir 4 and half extent 1, the two faces give 0.5 and 1. A miss may leave the interval
    // partly narrowed.
    return ClipLineSegComp(dir.x, -origin.x - e.x, tEnter, tLeave) &&
           ClipLineSegComp(-dir.x, origin.x - e.x, tEnter, tLeave) &&
           ClipLineSegComp(dir.y, -origin.y - e.y, tEnter, tLeave) &&
           ClipLineSegComp(-dir.y, origin.y - e.y, tEnter, tLeave) &&
           ClipLineSegComp(dir.z, -origin.z - e.z, tEnter, tLeave) &&
           ClipLineSegComp(-dir.z, origin.z - e.z, tEnter, tLeave);
}

namespace
{

// The crossings of the segment a–b with the box, as parameters along a→b.
BoxIntersectType ClipSegmentToBox(const Vector3& a, const Vector3& b, const Vector3& boxCentre,
                                  const Vector3& halfExtents, float& tEnter, float& tLeave)
{
    tEnter = 0;
    tLeave = 1;
    if (!IntersectRayBox(a - boxCentre, b - a, halfExtents, tEnter, tLeave))
        return BoxMissed;
    // A tEnter above 0 means a is outside, a tLeave below 1 means b is. From x = -3 to 3 through a
    // half extent of 1 the interval is [1/3, 2/3], so two crossings.
    if (tEnter > 0)
        return tLeave < 1 ? BoxTwoCrossings : BoxOneCrossing;
    return tLeave >= 1 ? BoxSegmentInside : BoxOneCrossing;
}

} // namespace

BoxIntersectType IntersectLineAABB(const Vector3& a, const Vector3& b, const Vector3& boxCentre,
                                   const Vector3& halfExtents, float& t)
{
    float tEnter;
    float tLeave;
    const BoxIntersectType type = ClipSegmentToBox(a, b, boxCentre, halfExtents, tEnter, tLeave);
    if (type == BoxTwoCrossings || type == BoxOneCrossing)
        t = tEnter > 0 ? tEnter : tLeave;
    return type;
}

BoxIntersectType IntersectLineAABB(const Vector3& a, const Vector3& b, const Vector3& boxCentre,
                                   const Vector3& halfExtents, Vector3* const points)
{
    float tEnter;
    float tLeave;
    const BoxIntersectType type = ClipSegmentToBox(a, b, boxCentre, halfExtents, tEnter, tLeave);
    if (!points)
        return type;
    const Vector3 ab = b - a;
    if (type == BoxTwoCrossings)
    {
        points[0] = a + tEnter * ab;
        points[1] = a + tLeave * ab;
    }
    else if (type == BoxOneCrossing)
    {
        points[0] = a + (tEnter > 0 ? tEnter : tLeave) * ab;
    }
    return type;
}

float DistanceToLine(const Vector3& a, const Vector3& b, const Vector3& p, float& s,
                     Vector3* closest)
{
    const Vector3 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    s = lengthSquared == 0 ? 0.0f : std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    const Vector3 c = a + s * ab;
    if (closest)
        *closest = c;
    return Length(p - c);
}

bool ClosestPointOnLine(const Vector3& start, const Vector3& dir, const Vector3& p, Vector3& out)
{
    const float length = Length(dir);
    const Vector3 u = dir / length;
    const float s = Dot(u, p - start);
    out = start + s * u;
    return s >= 0 && s <= length;
}

bool ClosestPointOnPolygon(const Vector3& n, const Vector3* verts, int count, const Vector3& p,
                           Vector3& out, Vector3* edgeA, Vector3* edgeB)
{
    if (count < 1)
        return false;
    const Vector3 projected = p - Dot(n, p - verts[0]) * n;
    if (InsideEdges(n, verts, count, projected))
    {
        out = projected;
        return true;
    }
    float best = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3& a = verts[i];
        const Vector3& b = verts[(i + 1) % count];
        float s;
        Vector3 closest;
        // Measuring from the projection finds the same nearest point as measuring from p, since
        // the two differ only along the normal. On a tie the earlier edge stays.
        const float distance = DistanceToLine(a, b, projected, s, &closest);
        if (i == 0 || distance < best)
        {
            best = distance;
            out = closest;
            if (edgeA)
                *edgeA = a;
            if (edgeB)
                *edgeB = b;
        }
    }
    return false;
}

// Treats both as endless lines, returns the gap between their nearest points and puts the midpoint
// in out. The x axis and a line through (2, -1, 4) and (2, 1, 4) give a gap of 4 and out = (2, 0,
// 2).
float IntersectLines(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1,
                     Vector3& out)
{
    const Vector3 u = a1 - a0;
    const Vector3 v = b1 - b0;
    const Vector3 w = a0 - b0;
    const float uu = Dot(u, u);
    const float uv = Dot(u, v);
    const float vv = Dot(v, v);
    const float uw = Dot(u, w);
    const float vw = Dot(v, w);
    const float denom = uu * vv - uv * uv;
    float s = 0;
    float t = vv > 0 ? vw / vv : 0.0f;
    // denom falls to 0 as the lines become parallel, and the bound scales with their lengths.
    // Parallel lines keep s = 0, which pairs a0 with its nearest point on the other line.
    if (denom > 1e-12f * uu * vv)
    {
        s = (uv * vw - vv * uw) / denom;
        t = (uu * vw - uv * uw) / denom;
    }
    const Vector3 onA = a0 + s * u;
    const Vector3 onB = b0 + t * v;
    out = 0.5f * (onA + onB);
    return Length(onA - onB);
}

// Changes only the parts along the unit normal n, to 0.9 times the elastic result. Equal masses
// with p = 2 and q = 0 end with 0 and 1.8.
void CalculateResultantCollisionVelocities(const Vector3& n, float ma, const Vector3& va, float mb,
                                           const Vector3& vb, Vector3& outA, Vector3& outB)
{
    const float p = Dot(n, va);
    const float q = Dot(n, vb);
    const float k = 1.0f / (ma + mb);
    const Vector3 a = va + (k * (p * (ma - mb) + 2 * mb * q) * 0.9f - p) * n;
    const Vector3 b = vb + (k * (q * (mb - ma) + 2 * ma * p) * 0.9f - q) * n;
    // Written last, so outA and outB may be the same objects as va and vb.
    outA = a;
    outB = b;
}

void SlideVelocity(const Vector3& p, const Vector3& n, float d, const Vector3& q, Vector3& v)
{
    Vector3 projected;
    // Projects the end of the move onto the plane and takes the way there from q. With n = (0, 0,
    // 1), d = 0 and p and q at the origin, v = (3, 0, -2) becomes (3, 0, 0).
    PlaneProject(n, d, p + v, projected);
    v = projected - q;
    for (float* c : {&v.x, &v.y, &v.z})
        if (std::abs(*c) < EdgeTolerance)
            *c = 0;
}

void SlideVelocity(const Vector3& v, const Vector3& n, Vector3& out, float a, float b)
{
    out = v + (Dot(v, n) * (1 + b) - a) * n;
}

} // namespace CollisionUtil
