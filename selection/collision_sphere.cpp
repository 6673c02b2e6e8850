// Spheres against polygons and against each other, at rest and moving.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "selection/collision_util.h"

namespace CollisionUtil
{

namespace
{

// How far short of a contact a swept sphere stops.
constexpr float Skin = 0.01f;

// The squared distance under which two moving spheres count as touching.
const float TouchTolerance = std::bit_cast<float>(uint32_t{0x332BCC76});

// The first moment in [0, maxDistance] at which the point centre + t·dir
// comes within r of the segment a–b (edge) or of its end a (corner), with
// the contact point.
struct Sweep
{
    float t = 0;
    Vector3 point;
    bool found = false;

    void Offer(float candidate, const Vector3& contact, float maxDistance)
    {
        if (candidate < 0 || candidate > maxDistance || (found && candidate >= t))
            return;
        t = candidate;
        point = contact;
        found = true;
    }
};

// |m + t·v|² = r², the entry root; false when the path never comes that
// close or does not approach at all.
bool EntryTime(const Vector3& m, const Vector3& v, float r, float& t)
{
    const float a = LengthSquared(v);
    if (a <= 1e-12f)
        return false;
    float leave;
    if (!SolveQuadratic(a, 2 * Dot(m, v), LengthSquared(m) - r * r, leave, t))
        return false;
    return true;
}

void SweepEdge(const Vector3& centre, float r, const Vector3& dir, const Vector3& a,
               const Vector3& b, float maxDistance, Sweep& sweep)
{
    const Vector3 e = b - a;
    const float ee = LengthSquared(e);
    float t;
    if (ee > 0)
    {
        // Only the parts across the edge's line bring the sphere closer.
        const Vector3 m = centre - a;
        const Vector3 mAcross = m - (Dot(m, e) / ee) * e;
        const Vector3 dirAcross = dir - (Dot(dir, e) / ee) * e;
        if (EntryTime(mAcross, dirAcross, r, t))
        {
            const float u = Dot(centre + t * dir - a, e) / ee;
            if (u >= 0 && u <= 1)
                sweep.Offer(t, a + u * e, maxDistance);
        }
    }
    if (EntryTime(centre - a, dir, r, t))
        sweep.Offer(t, a, maxDistance);
}

} // namespace

bool IntersectSphereTriangle(const Vector3& c, float r, const Vector3* tri, const Vector3& n,
                             bool frontOnly, Vector3* point, float* distance)
{
    if (LengthSquared(n) == 0)
        return false;
    Vector3 unitN;
    float d;
    DefinePlane(n, tri[0], unitN, d);
    const float s = PlaneDistance(unitN, d, c);
    if (frontOnly && s < 0)
        return false;
    if (distance)
        *distance = s;
    if (r < std::abs(s))
        return false;
    Vector3 closest;
    const bool inside = ClosestPointOnPolygon(unitN, tri, 3, c, closest, nullptr, nullptr);
    if (point)
        *point = closest;
    return inside || LengthSquared(closest - c) < r * r;
}

bool IntersectSphereTriangle(const Vector3& c, float r, const Vector3* tri)
{
    Vector3 n;
    return CalculateCCWNormal(tri, 3, n) &&
           IntersectSphereTriangle(c, r, tri, n, true, nullptr, nullptr);
}

bool IntersectSpherePolygon(const Vector3& c, float r, const Vector3* verts, int count,
                            const Vector3& n, bool frontOnly, Vector3* point, float* distance)
{
    for (int i = 0; i + 2 < count; ++i)
    {
        const Vector3 tri[3] = {verts[0], verts[i + 1], verts[i + 2]};
        if (IntersectSphereTriangle(c, r, tri, n, frontOnly, point, distance))
            return true;
    }
    return false;
}

bool IntersectSpherePolygon(const Vector3& c, float r, const Vector3* verts, int count)
{
    Vector3 n;
    return CalculateCCWNormal(verts, count, n) &&
           IntersectSpherePolygon(c, r, verts, count, n, false, nullptr, nullptr);
}

bool CollideSpherePolygon(const Vector3& centre, float r, const Vector3& velocity,
                          float maxDistance, const Vector3& n, const Vector3* verts, int count,
                          SphereCollisionResult& result)
{
    result.Clear();
    if (count < 3 || LengthSquared(n) == 0 || Dot(n, velocity) >= 0)
        return false;
    Vector3 unitN;
    float d;
    DefinePlane(n, verts[0], unitN, d);

    Vector3 contact;
    if (IntersectSpherePolygon(centre, r, verts, count, unitN, false, &contact, nullptr))
    {
        result.Set(contact, 0, SphereCollisionIntersecting);
        return true;
    }

    const Vector3 dir = Normalise(velocity);
    // Coming from the front, the sphere reaches the plane first with its
    // point nearest to it; inside the polygon that is the first contact.
    if (PlaneDistance(unitN, d, centre) >= r)
    {
        const Vector3 leading = centre - r * unitN;
        float t;
        if (IntersectRayPolygon(leading, dir, maxDistance, unitN, verts, count, &contact, &t))
        {
            result.Set(contact, std::max(0.0f, t - Skin), SphereCollisionFace);
            return true;
        }
    }

    // Otherwise the first contact is on the boundary.
    Sweep sweep;
    for (int i = 0; i < count; ++i)
        SweepEdge(centre, r, dir, verts[i], verts[(i + 1) % count], maxDistance, sweep);
    if (!sweep.found)
        return false;
    result.Set(sweep.point, std::max(0.0f, sweep.t - Skin), SphereCollisionEdge);
    return true;
}

bool CollideSpherePolygon(const Vector3& centre, float r, const Vector3& velocity,
                          float maxDistance, const Vector3& n, const Vector3* verts, int count,
                          float* distance, Vector3* point)
{
    SphereCollisionResult result;
    CollideSpherePolygon(centre, r, velocity, maxDistance, n, verts, count, result);
    if (distance)
        *distance = result.distance;
    if (point)
        *point = result.point;
    return result.type == SphereCollisionFace || result.type == SphereCollisionEdge;
}

bool CollideSpheresLinearVelocity(const Vector3& a0, const Vector3& a1, float ra, const Vector3& b0,
                                  const Vector3& b1, float rb, float& t, bool* startOverlap)
{
    const Vector3 d = b0 - a0;
    const float reach = ra + rb;
    const float g = LengthSquared(d) - reach * reach;
    if (g <= -TouchTolerance)
    {
        t = 0;
        if (startOverlap)
            *startOverlap = true;
        return true;
    }
    if (startOverlap)
        *startOverlap = false;
    const Vector3 v = (b1 - b0) - (a1 - a0);
    const float vv = LengthSquared(v);
    if (vv == 0)
        return false;
    float larger;
    float smaller;
    if (!SolveQuadratic(vv, 2 * Dot(v, d), g - TouchTolerance, larger, smaller))
        return false;
    t = smaller > 0 ? smaller : larger;
    return t > 0 && t < 1;
}

} // namespace CollisionUtil
