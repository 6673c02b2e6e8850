/*
 * Pins down the conventions of the CollisionUtil geometry functions with small cases whose answers
 * can be worked out by hand. A plane is a unit normal n and an offset d, with dot(n, p) = d for
 * the points on it. Many functions return a hit or a class and write distance and point through
 * out parameters, so the tests often preset those to see what a miss leaves behind. Spheres,
 * boxes, polygons, rays and segments are tried from both sides, at the limits and in degenerate
 * forms, and results are compared with a tolerance where rounding can enter.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "selection/collision_util.h"
#include "tests/support/math_expect.h"

using namespace CollisionUtil;
using TestSupport::Near;

namespace
{

// The unit square in the plane z = 0, counter-clockwise seen from +z.
const Vector3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Serves both as the normal of the square and as that of the horizontal planes z = d in the tests
// below.
const Vector3 up{0, 0, 1};

TEST(CollisionUtil, RaySphereCases)
{
    // Sphere of radius 1 at x = 5 on the x axis; rays along ±x from points
    // on it. Expected distances are where the ray meets the surface.
    struct Case
    {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float t;
        bool behind;
        Vector3 point;
    };
    // "Behind" tells whether the sphere's centre lies behind the origin, not the point hit: from x
    // = 5.5 the centre at 5 is behind, yet the exit at 6 is 0.5 ahead. For a sphere wholly behind,
    // t is the positive distance 4 although the point lies against the ray's direction.
    const Case cases[] = {
        {"in front: the near surface", {0, 0, 0}, {1, 0, 0}, true, 4, false, {4, 0, 0}},
        {"grazing at y = 1", {0, 1, 0}, {1, 0, 0}, true, 5, false, {5, 1, 0}},
        {"wholly behind: reported, behind", {0, 0, 0}, {-1, 0, 0}, true, 4, true, {4, 0, 0}},
        {"from inside, centre ahead: the exit",
         {4.5f, 0, 0},
         {1, 0, 0},
         true,
         1.5f,
         false,
         {6, 0, 0}},
        {"from inside, centre behind: the exit ahead",
         {5.5f, 0, 0},
         {1, 0, 0},
         true,
         0.5f,
         true,
         {6, 0, 0}},
        {"off to the side", {0, 2, 0}, {1, 0, 0}, false, -1, false, {}},
        {"off to the side, behind", {0, 2, 0}, {-1, 0, 0}, false, -1, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float t = -1;
        // Starts as the opposite of what is expected, so a call that leaves the flag unwritten
        // fails.
        bool behind = !c.behind;
        Vector3 point;
        EXPECT_EQ(IntersectRaySphere(c.origin, c.direction, {5, 0, 0}, 1, &t, &behind, &point),
                  c.hit);
        EXPECT_EQ(behind, c.behind) << "written also on a miss";
        // On a miss the expected value is the preset -1, which shows that t is left alone there,
        // unlike the flag.
        EXPECT_FLOAT_EQ(t, c.t);
        if (c.hit)
        {
            EXPECT_TRUE(Near(point, c.point));
        }
    }
    // Each of the three out parameters may be null when only the answer matters.
    EXPECT_TRUE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 1, nullptr, nullptr, nullptr));
}

TEST(CollisionUtil, PlanesAndPoints)
{
    // The signed distance is dot(n, p) - d, here 5 - 2 = 3; x and y do not matter to this plane.
    EXPECT_FLOAT_EQ(PlaneDistance(up, 2, {7, 8, 5}), 3);

    Vector3 n;
    float d;
    // The normal comes in with length 4 and is normalised before d is taken, so d is the z of the
    // given point, 3, and not 12.
    DefinePlane({0, 0, 4}, {1, 2, 3}, n, d);
    EXPECT_TRUE(Near(n, up));
    EXPECT_FLOAT_EQ(d, 3);

    // With a tolerance of 0.1 around z = 1, a point 0.05 above counts as on the plane, while 0.2
    // above or below is clearly to one side.
    EXPECT_EQ(InFrontOfPlane(up, 1, {0, 0, 1.05f}, 0.1f), PointOnPlane);
    EXPECT_EQ(InFrontOfPlane(up, 1, {0, 0, 1.2f}, 0.1f), PointInFront);
    EXPECT_EQ(InFrontOfPlane(up, 1, {0, 0, 0.8f}, 0.1f), PointBehind);

    // The result is the side the whole sphere lies on, 1 or -1, and 0 as soon as it reaches the
    // plane.
    EXPECT_EQ(IntersectSpherePlane({0, 0, 3}, 1, up, 0), 1);
    EXPECT_EQ(IntersectSpherePlane({0, 0, -3}, 1, up, 0), -1);
    EXPECT_EQ(IntersectSpherePlane({0, 0, 1}, 1, up, 0), 0) << "touching";

    // A box of half extents (1, 2, 3) reaches 2 along the plane's (0, 1, 0).
    const Vector3 e{1, 2, 3};
    EXPECT_EQ(ClassifyAABBToPlane({0, 2.1f, 0}, e, {0, 1, 0}, 0), BoxInFrontOfPlane);
    EXPECT_EQ(ClassifyAABBToPlane({0, -2.1f, 0}, e, {0, 1, 0}, 0), BoxBehindPlane);
    EXPECT_EQ(ClassifyAABBToPlane({0, 1.9f, 0}, e, {0, 1, 0}, 0), BoxCutByPlane);

    const Vector3 on{0, 0, 0.005f}, front{0, 0, 1}, back{0, 0, -1};
    struct Set
    {
        std::vector<Vector3> points;
        int expected;
    };
    // Points within the tolerance, like the one at 0.005, do not affect the side: one in front
    // plus one on the plane gives 1. Points on both sides give -2. An empty set gives -1, the same
    // as one wholly behind, so a caller that cares has to check the count.
    const Set sets[] = {
        {{on, on}, 0}, {{}, -1}, {{on, back}, -1}, {{front, back}, -2}, {{front, on}, 1},
    };
    for (const Set& s : sets)
        EXPECT_EQ(ClassifyFrontBack(up, 0, s.points.data(), int(s.points.size())), s.expected);

    // Projection from either side.
    Vector3 out;
    PlaneProject(up, 1, {2, 3, 5}, out);
    EXPECT_TRUE(Near(out, {2, 3, 1}));
    PlaneProject(up, 1, {2, 3, -5}, out);
    EXPECT_TRUE(Near(out, {2, 3, 1}));
}

TEST(CollisionUtil, RaysAndSegmentsAgainstPlanes)
{
    Vector3 point;
    float t = 0;
    // Falling from z = 5 to the plane z = 1 takes t = 4. The last argument says whether a plane
    // behind the origin counts as hit.
    EXPECT_TRUE(IntersectRayPlane({1, 1, 5}, {0, 0, -1}, up, 1, &point, &t, false));
    EXPECT_FLOAT_EQ(t, 4);
    EXPECT_TRUE(Near(point, {1, 1, 1}));
    EXPECT_FALSE(IntersectRayPlane({1, 1, -5}, {0, 0, 1}, up, 1, &point, &t, false))
        << "the back side is never hit";

    // The plane lies behind the origin: t is written either way.
    point = {};
    EXPECT_FALSE(IntersectRayPlane({0, 0, 0}, {0, 0, -1}, up, 1, &point, &t, false));
    EXPECT_FLOAT_EQ(t, -1);
    // The point, unlike t, keeps its old value when the hit is refused.
    EXPECT_EQ(point, Vector3{});
    // Now the hit behind is accepted: going -1 along (0, 0, -1) from the origin leads to (0, 0,
    // 1).
    EXPECT_TRUE(IntersectRayPlane({0, 0, 0}, {0, 0, -1}, up, 1, &point, &t, true));
    EXPECT_TRUE(Near(point, {0, 0, 1}));

    // Here t is a fraction of the segment: from z = 3 to z = -1 the plane z = 2 is met after 1 of
    // 4, so 0.25. The result is 0 for a crossing, 1 for both ends in front and -1 for both behind.
    EXPECT_EQ(IntersectLinePlane({0, 0, 3}, {0, 0, -1}, up, 2, &point, &t), 0);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_TRUE(Near(point, {0, 0, 2}));
    EXPECT_EQ(IntersectLinePlane({0, 0, 3}, {0, 0, 4}, up, 2, nullptr, nullptr), 1);
    EXPECT_EQ(IntersectLinePlane({0, 0, 0}, {0, 0, 1}, up, 2, nullptr, nullptr), -1);
}

TEST(CollisionUtil, RayAgainstPolygon)
{
    Vector3 point;
    float t = 0;
    EXPECT_TRUE(IntersectRayPolygon({0.5f, 0.5f, 2}, {0, 0, -1}, 10, up, square, 4, &point, &t));
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_TRUE(Near(point, {0.5f, 0.5f, 0}));

    t = 0;
    EXPECT_FALSE(IntersectRayPolygon({0.5f, 0.5f, 2}, {0, 0, -1}, 1, up, square, 4, &point, &t))
        << "beyond maxT";
    // The plane is met at 2, past the limit of 1, and t reports that even though the call fails. A
    // t that was written is therefore no sign of a hit.
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_FALSE(IntersectRayPolygon({1.5f, 0.5f, 2}, {0, 0, -1}, 10, up, square, 4, &point, &t))
        << "beside the square";
    EXPECT_FALSE(IntersectRayPolygon({0.5f, 0.5f, -2}, {0, 0, 1}, 10, up, square, 4, &point, &t))
        << "from behind";
}

TEST(CollisionUtil, RayFromInsideABoxHitsAtTheStart)
{
    const Vector3 e{1, 1, 1};
    // The two values are input as well as output: they hold the stretch of the ray still of
    // interest, and the call narrows it to the part inside the box. That is why they are set again
    // before each call.
    float tEnter = 0;
    float tLeave = 100;
    ASSERT_TRUE(IntersectRayBox({-5, 0.5f, 0}, {1, 0, 0}, e, tEnter, tLeave));
    // The box is centred on the origin, so from x = -5 the faces at -1 and 1 are reached after 4
    // and 6.
    EXPECT_FLOAT_EQ(tEnter, 4);
    EXPECT_FLOAT_EQ(tLeave, 6);

    tEnter = 0;
    tLeave = 100;
    EXPECT_FALSE(IntersectRayBox({-5, 2, 0}, {1, 0, 0}, e, tEnter, tLeave)) << "passes beside";
    tEnter = 0;
    tLeave = 100;
    EXPECT_FALSE(IntersectRayBox({5, 0, 0}, {1, 0, 0}, e, tEnter, tLeave)) << "points away";

    // From inside the box, whether or not the interval reaches a face.
    struct Case
    {
        Vector3 dir;
        float tLeave;
    };
    // From x = 0.5 the face at 1 is 0.5 away. At a speed of 0.1 it would be reached at t = 5, past
    // the interval's end, so the end stays 1. A zero direction must not divide by zero and never
    // leaves the box.
    const Case inside[] = {{{1, 0, 0}, 0.5f}, {{0.1f, 0, 0}, 1}, {{0, 0, 0}, 1}};
    for (const Case& c : inside)
    {
        tEnter = 0;
        tLeave = 1;
        EXPECT_TRUE(IntersectRayBox({0.5f, 0, 0}, c.dir, e, tEnter, tLeave)) << c.dir.x;
        EXPECT_EQ(tEnter, 0);
        EXPECT_FLOAT_EQ(tLeave, c.tLeave);
    }
}

TEST(CollisionUtil, SegmentAgainstBoxKinds)
{
    // A box of half extent 1 centred at (10, 0, 0); segments along x.
    const Vector3 centre{10, 0, 0};
    const Vector3 e{1, 1, 1};
    struct Case
    {
        const char* what;
        Vector3 a, b;
        BoxIntersectType type;
        float t;
        Vector3 points[2];
    };
    // t is the fraction of the segment at its first crossing: 9 of 20 gives 0.45 going through, 9
    // of 10 gives 0.9 going in, and 1 of 10 gives 0.1 going out. A segment wholly inside crosses
    // no face, so t keeps its preset -1 just as on a miss.
    const Case cases[] = {
        {"misses", {0, 3, 0}, {20, 3, 0}, BoxMissed, -1, {}},
        {"short of the box", {0, 0, 0}, {8, 0, 0}, BoxMissed, -1, {}},
        {"through", {0, 0, 0}, {20, 0, 0}, BoxTwoCrossings, 0.45f, {{9, 0, 0}, {11, 0, 0}}},
        {"into it", {0, 0, 0}, {10, 0, 0}, BoxOneCrossing, 0.9f, {{9, 0, 0}}},
        {"out of it", {10, 0, 0}, {20, 0, 0}, BoxOneCrossing, 0.1f, {{11, 0, 0}}},
        {"inside", {9.5f, 0, 0}, {10.5f, 0, 0}, BoxSegmentInside, -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float t = -1;
        EXPECT_EQ(IntersectLineAABB(c.a, c.b, centre, e, t), c.type);
        EXPECT_FLOAT_EQ(t, c.t);
        Vector3 points[2];
        // The other overload reports the crossing points instead of t and must agree on the kind.
        // Both slots are compared, so one without a crossing has to read as a default Vector3.
        EXPECT_EQ(IntersectLineAABB(c.a, c.b, centre, e, points), c.type);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(Near(points[i], c.points[i]));
    }
}

TEST(CollisionUtil, ClosestPoints)
{
    float s = -1;
    Vector3 closest;
    // The point projects onto a quarter of the segment's length, so s is 0.25 and the distance is
    // the remaining 3 in y.
    EXPECT_FLOAT_EQ(DistanceToLine({0, 0, 0}, {4, 0, 0}, {1, 3, 0}, s, &closest), 3);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_TRUE(Near(closest, {1, 0, 0}));
    // The projection at x = 7 lies past the end, so s is clamped to 1 and the distance is taken
    // from (4, 0, 0): legs of 3 and 4 give 5.
    EXPECT_FLOAT_EQ(DistanceToLine({0, 0, 0}, {4, 0, 0}, {7, 4, 0}, s, nullptr), 5);
    EXPECT_FLOAT_EQ(s, 1);
    // A segment without length must not divide by zero: s becomes 0 and the distance is that to
    // its single point.
    EXPECT_FLOAT_EQ(DistanceToLine({1, 1, 1}, {1, 1, 1}, {1, 1, 3}, s, nullptr), 2);
    EXPECT_FLOAT_EQ(s, 0);

    Vector3 out;
    EXPECT_TRUE(ClosestPointOnLine({0, 0, 0}, {0, 2, 0}, {5, 1, 0}, out));
    EXPECT_TRUE(Near(out, {0, 1, 0}));
    // No clamping here, unlike DistanceToLine: the result tells whether the foot lies within the
    // segment, and the foot itself is written either way, here beyond the end at y = 3.
    EXPECT_FALSE(ClosestPointOnLine({0, 0, 0}, {0, 2, 0}, {5, 3, 0}, out));
    EXPECT_TRUE(Near(out, {0, 3, 0}));

    Vector3 a, b;
    // True means that the point projects into the polygon. Otherwise the nearest point on the
    // outline is written, with the ends of its edge in a and b.
    EXPECT_TRUE(ClosestPointOnPolygon(up, square, 4, {0.25f, 0.75f, 5}, out, &a, &b));
    EXPECT_TRUE(Near(out, {0.25f, 0.75f, 0}));
    EXPECT_FALSE(ClosestPointOnPolygon(up, square, 4, {2, 0.5f, 5}, out, &a, &b));
    EXPECT_TRUE(Near(out, {1, 0.5f, 0}));
    EXPECT_EQ(a, square[1]);
    EXPECT_EQ(b, square[2]);
    // Off a corner the two edges meeting there are as near: the first wins.
    EXPECT_FALSE(ClosestPointOnPolygon(up, square, 4, {2, 2, 0}, out, &a, &b));
    EXPECT_TRUE(Near(out, {1, 1, 0}));
    EXPECT_EQ(a, square[1]);

    // Skew lines: the x axis and the line x = 2, z = 1 along y.
    EXPECT_FLOAT_EQ(IntersectLines({0, 0, 0}, {1, 0, 0}, {2, 5, 1}, {2, 6, 1}, out), 1);
    EXPECT_TRUE(Near(out, {2, 0, 0.5f}));
    EXPECT_FLOAT_EQ(IntersectLines({0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {5, 0, 2}, out), 2)
        << "parallel lines: measured from the first line's start";
    EXPECT_TRUE(Near(out, {0, 0, 1}));
}

TEST(CollisionUtil, SmallHelpers)
{
    float r1 = 0, r2 = 0;
    // The roots of x² - 5x + 6 come with the larger first. The next equation has the discriminant
    // -4 and so no real root.
    ASSERT_TRUE(SolveQuadratic(1, -5, 6, r1, r2));
    EXPECT_FLOAT_EQ(r1, 3);
    EXPECT_FLOAT_EQ(r2, 2);
    EXPECT_FALSE(SolveQuadratic(1, 0, 1, r1, r2));

    Vector3 n;
    ASSERT_TRUE(CalculateCCWNormal(square, 4, n));
    EXPECT_TRUE(Near(n, up));
    ASSERT_TRUE(CalculateCWNormal(square, 4, n));
    EXPECT_TRUE(Near(n, -up));
    // Two points span no plane, so the call fails instead of returning a made-up normal.
    EXPECT_FALSE(CalculateCCWNormal(square, 2, n));
    const Vector3 line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_FALSE(CalculateCCWNormal(line, 3, n)) << "no area";

    const Vector3 normals[2] = {{1, 0, 0}, {0, 1, 0}};
    // The sum (1, 1, 0) is scaled back to unit length. Opposite normals add up to zero, which has
    // no direction, so that call fails.
    ASSERT_TRUE(AverageNormals(normals, 2, n));
    EXPECT_TRUE(Near(n, {std::sqrt(0.5f), std::sqrt(0.5f), 0}));
    const Vector3 opposite[2] = {{1, 0, 0}, {-1, 0, 0}};
    EXPECT_FALSE(AverageNormals(opposite, 2, n));

    EXPECT_TRUE(PointInsideEdge({0, 0, 0}, {2, 0, 0}, {1, 0, 0}));
    // An end point of the edge still counts as inside it.
    EXPECT_TRUE(PointInsideEdge({0, 0, 0}, {2, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(PointInsideEdge({0, 0, 0}, {2, 0, 0}, {3, 0, 0}));

    Vector3 centre;
    CentreOfMass(square, 4, centre);
    EXPECT_TRUE(Near(centre, {0.5f, 0.5f, 0}));

    EXPECT_TRUE(IntersectSphereSphere({0, 0, 0}, 1, {1.9f, 0, 0}, 1));
    EXPECT_FALSE(IntersectSphereSphere({0, 0, 0}, 1, {2, 0, 0}, 1)) << "touching is not enough";

    // The box is passed with its maximum corner before its minimum.
    const Vector3 boxMax{1, 1, 1}, boxMin{-1, -1, -1};
    EXPECT_TRUE(SphereWithinAABB({0, 0, 0}, 0.1f, boxMax, boxMin));
    // The face at x = 1 is exactly one radius away from the centre, and touching counts here,
    // unlike between two spheres.
    EXPECT_TRUE(SphereWithinAABB({4, 0, 0}, 3, boxMax, boxMin));
    // On each axis the gap is only 2, less than the radius, so comparing axis by axis would
    // wrongly accept this sphere. The distance to the corner, about 2.83, rules it out.
    EXPECT_FALSE(SphereWithinAABB({3, 3, 0}, 2.8f, boxMax, boxMin)) << "2√2 from the corner";
}

TEST(CollisionUtil, SpheresAgainstTrianglesAndPolygons)
{
    const Vector3 tri[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    Vector3 point;
    float distance = 0;
    EXPECT_TRUE(IntersectSphereTriangle({0.5f, 0.5f, 0.5f}, 1, tri, up, true, &point, &distance));
    EXPECT_TRUE(Near(point, {0.5f, 0.5f, 0}));
    EXPECT_FLOAT_EQ(distance, 0.5f);
    EXPECT_FALSE(IntersectSphereTriangle({0.5f, 0.5f, -0.5f}, 1, tri, up, true, &point, &distance))
        << "behind, front side only";
    EXPECT_TRUE(IntersectSphereTriangle({0.5f, 0.5f, -0.5f}, 1, tri, up, false, &point, &distance));
    // The distance is signed by the normal, so a sphere behind the triangle reports a negative
    // one.
    EXPECT_FLOAT_EQ(distance, -0.5f);
    EXPECT_FALSE(IntersectSphereTriangle({0.5f, 0.5f, 2}, 1, tri, up, false, &point, &distance));
    // Beside the hypotenuse: its nearest point (1, 1, 0) is √0.5 ≈ 0.707 away.
    EXPECT_TRUE(IntersectSphereTriangle({1.5f, 1.5f, 0}, 0.8f, tri, up, false, &point, nullptr));
    EXPECT_TRUE(Near(point, {1, 1, 0}));
    EXPECT_FALSE(IntersectSphereTriangle({1.5f, 1.5f, 0}, 0.6f, tri, up, false, &point, nullptr));
    EXPECT_FALSE(
        IntersectSphereTriangle({0.5f, 0.5f, 0}, 1, tri, Vector3{}, false, nullptr, nullptr))
        << "no normal";
    // The short form needs no normal and accepts the front side only.
    EXPECT_TRUE(IntersectSphereTriangle({0.5f, 0.5f, 0.5f}, 1, tri));
    EXPECT_FALSE(IntersectSphereTriangle({0.5f, 0.5f, -0.5f}, 1, tri));

    // The square's second fan triangle (0, 2, 3) holds the corner near (0, 1).
    EXPECT_TRUE(
        IntersectSpherePolygon({0.1f, 0.9f, 0.2f}, 0.3f, square, 4, up, true, &point, nullptr));
    EXPECT_TRUE(Near(point, {0.1f, 0.9f, 0}));
    // The short form for polygons, unlike the one for triangles, also accepts a sphere behind the
    // face.
    EXPECT_TRUE(IntersectSpherePolygon({0.1f, 0.9f, -0.2f}, 0.3f, square, 4));
    EXPECT_FALSE(IntersectSpherePolygon({3, 3, 0}, 0.3f, square, 4));
}

TEST(CollisionUtil, SweptSphereAgainstPolygon)
{
    SphereCollisionResult result;
    // Filled with a hit from an earlier use, so the first call has to clear the type even though
    // it finds nothing.
    result.Set({9, 9, 9}, 9, SphereCollisionFace);
    EXPECT_FALSE(CollideSpherePolygon({0.5f, 0.5f, 3}, 0.5f, {0, 0, 1}, 10, up, square, 4, result));
    EXPECT_EQ(result.type, SphereCollisionNone) << "moving away from the face";

    // The centre is 0.2 above the face and the radius is 0.5, so the sphere already cuts it. That
    // is reported as a hit of its own kind, not as a contact ahead.
    EXPECT_TRUE(
        CollideSpherePolygon({0.5f, 0.5f, 0.2f}, 0.5f, {0, 0, -1}, 10, up, square, 4, result));
    EXPECT_EQ(result.type, SphereCollisionIntersecting);

    // Falling onto the face: the lowest point travels 2.5, less the skin.
    ASSERT_TRUE(CollideSpherePolygon({0.5f, 0.5f, 3}, 0.5f, {0, 0, -2}, 10, up, square, 4, result));
    EXPECT_EQ(result.type, SphereCollisionFace);
    // The velocity has length 2, yet the result is a length in space and not a multiple of the
    // velocity: 2.5 less a skin of 0.01.
    EXPECT_FLOAT_EQ(result.distance, 2.49f);
    EXPECT_TRUE(Near(result.point, {0.5f, 0.5f, 0}));
    EXPECT_FALSE(CollideSpherePolygon({0.5f, 0.5f, 3}, 0.5f, {0, 0, -2}, 2, up, square, 4, result))
        << "beyond the distance allowed";

    // Falling past the edge x = 1 at x = 1.3: the sphere (radius 0.5) meets
    // it when the centre is 0.4 above it, after falling 2.6.
    ASSERT_TRUE(CollideSpherePolygon({1.3f, 0.5f, 3}, 0.5f, {0, 0, -1}, 10, up, square, 4, result));
    EXPECT_EQ(result.type, SphereCollisionEdge);
    // The 2.6 worked out above, again less the skin of 0.01.
    EXPECT_NEAR(result.distance, 2.59f, 1e-5f);
    EXPECT_TRUE(Near(result.point, {1, 0.5f, 0}));

    // Past the corner (1, 1) along the diagonal: 0.3√2 ≈ 0.4243 off it.
    float distance = 0;
    Vector3 point;
    ASSERT_TRUE(CollideSpherePolygon({1.3f, 1.3f, 3}, 0.5f, {0, 0, -1}, 10, up, square, 4,
                                     &distance, &point));
    // 0.25 is the radius squared and 0.18 = 0.3² + 0.3² the squared sideways distance to the
    // corner. The centre is then √0.07 ≈ 0.265 above it at contact, after a fall of about 2.735.
    const float drop = 3 - std::sqrt(0.25f - 0.18f);
    EXPECT_NEAR(distance, drop - 0.01f, 1e-5f);
    EXPECT_TRUE(Near(point, {1, 1, 0}));
    // The overload with result returns true for this same placement; this one has no way to tell
    // the kind of hit, so it returns false.
    EXPECT_FALSE(CollideSpherePolygon({0.5f, 0.5f, 0.2f}, 0.5f, {0, 0, -1}, 10, up, square, 4,
                                      &distance, &point))
        << "an existing intersection is no contact ahead";
}

TEST(CollisionUtil, MovingSpheres)
{
    // Compares the bits, because a decimal that rounds to a neighbouring float would slip through
    // a comparison with tolerance.
    EXPECT_EQ(std::bit_cast<uint32_t>(3.9999996e-8f), 0x332BCC76u);

    float t = -1;
    bool overlap = false;
    // Each sphere is given by its start, its position at t = 1 and its radius, so the second
    // vector is a place and not a velocity. The centres start 1 apart with radii adding up to 2,
    // which counts as a hit at t = 0.
    EXPECT_TRUE(CollideSpheresLinearVelocity({0, 0, 0}, {0, 0, 0}, 1, {1, 0, 0}, {9, 0, 0}, 1, t,
                                             &overlap));
    EXPECT_EQ(t, 0);
    EXPECT_TRUE(overlap);

    // Closing from 10 apart at 10 per unit of t: touching at distance 2.
    ASSERT_TRUE(CollideSpheresLinearVelocity({0, 0, 0}, {5, 0, 0}, 1, {10, 0, 0}, {5, 0, 0}, 1, t,
                                             &overlap));
    EXPECT_FALSE(overlap);
    // The gap to close is 10 - 2 = 8, and at 10 per unit that takes 0.8.
    EXPECT_NEAR(t, 0.8f, 1e-5f);

    EXPECT_FALSE(
        CollideSpheresLinearVelocity({0, 0, 0}, {1, 0, 0}, 1, {10, 0, 0}, {9, 0, 0}, 1, t, nullptr))
        << "they would touch only later";
    // Closing at 2 per unit, the gap of 8 takes until t = 4. That is past the step's end at 1, so
    // the call fails but still writes the time.
    EXPECT_NEAR(t, 4, 1e-4f);
    EXPECT_FALSE(CollideSpheresLinearVelocity({0, 0, 0}, {1, 0, 0}, 1, {10, 0, 0}, {11, 0, 0}, 1, t,
                                              nullptr))
        << "moving together";
    // The spheres swap their x while staying 5 apart in y, more than the 2 at which they would
    // touch. The equation for the contact time has no real solution.
    EXPECT_FALSE(CollideSpheresLinearVelocity({0, 0, 0}, {10, 0, 0}, 1, {10, 5, 0}, {0, 5, 0}, 1, t,
                                              nullptr))
        << "passing 5 apart";
}

TEST(CollisionUtil, CollisionResponses)
{
    // Equal masses meeting head on swap their speeds, keeping 90%.
    Vector3 a, b;
    // The first vector is the line between the centres, followed by mass and velocity of each
    // sphere. Only the parts along that line are exchanged and scaled, 1 and -1 becoming -0.9 and
    // 0.9; the sideways parts 2 and 3 stay as they were.
    CalculateResultantCollisionVelocities({1, 0, 0}, 1, {1, 2, 0}, 1, {-1, 0, 3}, a, b);
    EXPECT_TRUE(Near(a, {-0.9f, 2, 0}));
    EXPECT_TRUE(Near(b, {0.9f, 0, 3}));

    // Sliding: the step from q to the projection of p + v.
    Vector3 v{1, 2, -3};
    SlideVelocity({0, 0, 1}, up, 0, {0, 0, 0}, v);
    // p + v is (1, 2, -2), its projection onto z = 0 is (1, 2, 0), and q is the origin, so that is
    // the new velocity.
    EXPECT_EQ(v, (Vector3{1, 2, 0}));
    // The projection removes z and leaves an x of 0.00005, which has to become exactly zero for
    // the comparison below to hold.
    v = {0.00005f, 1, -1};
    SlideVelocity({0, 0, 0}, up, 0, {0, 0, 0}, v);
    EXPECT_EQ(v, (Vector3{0, 1, 0})) << "tiny components are dropped";

    Vector3 out;
    SlideVelocity({1, 0, -2}, up, out, 0.5f, 0.5f);
    EXPECT_TRUE(Near(out, {1, 0, -2 + (-2 * 1.5f - 0.5f)}));
}

} // namespace
