/*
 * Checks a camera's moves, turns and aiming against matrices and axes worked out separately with
 * the math helpers. Vectors are rows: the first three rows of the world matrix are right, up and
 * back, so forward is the negated third row, and the fourth row is the position. Most tests set a
 * pose, apply one operation, then read the result through the getters and compare within a
 * tolerance. The last test covers how a change invalidates the cached transform of attached
 * children, and what copying carries over.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/math/matrix.h"
#include "foundation/math/rotation.h"
#include "render/camera.h"
#include "tests/support/math_expect.h"

using Flarion::Camera;
using TestSupport::Near;

namespace
{

constexpr float kHalfPi = 1.5707964f;

// The rotation part of a world matrix.
Matrix4 RotationOf(const Matrix4& m)
{
    Matrix4 r = m;
    r.SetTranslation(Vector3::Zero);
    return r;
}

Matrix4 AsMatrix4(const Matrix3& m)
{
    // Only the upper 3×3 part is written. The fourth row and column stay as the default
    // constructor leaves them, and the comparison of rotations needs them to be those of the
    // identity.
    Matrix4 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r(row, col) = m(row, col);
    return r;
}

// The axes of a camera, read through its getters.
struct Axes
{
    Vector3 position, right, up, forward;
};

Axes AxesOf(const Camera& c)
{
    Axes a;
    c.GetTranslate(a.position);
    c.GetRight(a.right);
    c.GetUp(a.up);
    c.GetForward(a.forward);
    return a;
}

void ExpectOrthonormal(const Camera& c)
{
    // Unit length and right angles alone would also accept a mirrored set of axes, so the cross
    // product settles the handedness. Unturned, right (1, 0, 0) × up (0, 1, 0) is (0, 0, 1), the
    // opposite of forward (0, 0, −1).
    const Axes a = AxesOf(c);
    EXPECT_NEAR(Length(a.right), 1.0, 1e-5);
    EXPECT_NEAR(Length(a.up), 1.0, 1e-5);
    EXPECT_NEAR(Length(a.forward), 1.0, 1e-5);
    EXPECT_NEAR(Dot(a.right, a.up), 0.0, 1e-5);
    EXPECT_NEAR(Dot(a.right, a.forward), 0.0, 1e-5);
    // Right-handed: right × up is the back axis.
    EXPECT_TRUE(Near(Cross(a.right, a.up), -a.forward));
}

// Each operation from one tilted pose, against the world matrix the
// row-vector convention predicts: a turn about the camera's own axis comes
// before (left of) the current rotation, a turn about the world's after it.
TEST(Camera, MovesAndTurnsByOperandOrder)
{
    const Vector3 start{1, 2, 3};
    // Both turns use skewed axes, so that multiplying in the wrong order gives a visibly different
    // matrix. From an untilted start the two orders would agree and the test would prove nothing.
    const Quaternion tilt = QuaternionFromAxisAngle(Normalise(Vector3{1, 2, 3}), 0.7f, true);
    const Quaternion q = QuaternionFromAxisAngle(Normalise(Vector3{-2, 1, 0.5f}), 1.1f, true);
    const Matrix4 r0 = QuaternionToMatrix4(tilt);
    const Vector3 right = r0.GetRow(0);
    const Vector3 up = r0.GetRow(1);
    const Vector3 forward = -r0.GetRow(2);
    // The same rotation as q in 3×3 form, so both overloads of Rotate are held to the same result.
    Matrix3 m3;
    {
        const Matrix4 m = QuaternionToMatrix4(q);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m3(row, col) = m(row, col);
    }
    const Matrix4 transform = Matrix4FromRotationTranslation(q, {4, -5, 6});

    struct Case
    {
        const char* what;
        std::function<void(Camera&)> op;
        Matrix4 rotation;
        Vector3 position;
    };
    // Turns leave the position alone, whereas Transform carries it through the matrix as well.
    // Translate works along the world's axes. Move takes its components as right, forward, up and
    // scales them by the second argument: {1, 2, 3} with 0.5 gives 0.5 right, 1 forward and 1.5
    // up.
    const std::vector<Case> cases = {
        {"RotateX", [](Camera& c) { c.RotateX(0.4f); }, Matrix4RotationX(0.4f) * r0, start},
        {"RotateY", [](Camera& c) { c.RotateY(-0.9f); }, Matrix4RotationY(-0.9f) * r0, start},
        {"RotateZ", [](Camera& c) { c.RotateZ(2.0f); }, Matrix4RotationZ(2.0f) * r0, start},
        {"Rotate quaternion", [&](Camera& c) { c.Rotate(q); }, r0 * QuaternionToMatrix4(q), start},
        {"Rotate matrix", [&](Camera& c) { c.Rotate(m3); }, r0 * AsMatrix4(m3), start},
        {"Transform", [&](Camera& c) { c.Transform(transform); }, r0 * RotationOf(transform),
         TransformPoint(start, transform)},
        {"Translate",
         [](Camera& c) {
             c.Translate({0, 1, 0});
         },
         r0, start + Vector3{0, 1, 0}},
        {"Move right",
         [](Camera& c) {
             c.Move({1, 0, 0}, 3);
         },
         r0, start + 3 * right},
        {"Move forward",
         [](Camera& c) {
             c.Move({0, 1, 0}, 2);
         },
         r0, start + 2 * forward},
        {"Move up",
         [](Camera& c) {
             c.Move({0, 0, 1}, -1);
         },
         r0, start - up},
        {"Move all three",
         [](Camera& c) {
             c.Move({1, 2, 3}, 0.5f);
         },
         r0, start + 0.5f * right + 1.0f * forward + 1.5f * up},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new camera in the same pose, so errors cannot build up or cancel out
        // between operations.
        Camera camera;
        camera.SetPosition(start);
        camera.SetOrientation(tilt);
        c.op(camera);
        const Matrix4& world = camera.GetTransformation();
        EXPECT_TRUE(Near(RotationOf(world), c.rotation));
        EXPECT_TRUE(Near(world.GetTranslation(), c.position, 1e-4f));
        ExpectOrthonormal(camera);
        // The view matrix must be the inverse of the world matrix, so their product is the
        // identity.
        Matrix4 view;
        camera.GetViewMatrix(view);
        EXPECT_TRUE(Near(world * view, Matrix4::Identity));
    }
}

TEST(Camera, PitchingAQuarterTurnLooksAlongWorldY)
{
    Camera pitched;
    // A quarter turn about X carries Y to Z and Z to −Y, so forward, which starts on −Z, ends on
    // +Y, and up ends on +Z.
    pitched.RotateX(kHalfPi);
    Axes a = AxesOf(pitched);
    EXPECT_TRUE(Near(a.forward, {0, 1, 0}));
    EXPECT_TRUE(Near(a.up, {0, 0, 1}));
    EXPECT_TRUE(Near(a.right, {1, 0, 0}));

    // About the world's X axis the same quarter turn agrees only while the
    // camera is not turned yet.
    const Quaternion quarter{std::sin(kHalfPi / 2), 0, 0, std::cos(kHalfPi / 2)};
    Camera rotated;
    rotated.Rotate(quarter);
    EXPECT_TRUE(Near(rotated.GetTransformation(), pitched.GetTransformation()));

    // After the yaw the camera's own X axis lies along the world's Z. RotateX then turns about
    // that axis while Rotate still turns about the world's X, so the results must differ.
    Camera yawedThenPitched;
    Camera yawedThenRotated;
    yawedThenPitched.RotateY(kHalfPi);
    yawedThenRotated.RotateY(kHalfPi);
    yawedThenPitched.RotateX(kHalfPi);
    yawedThenRotated.Rotate(quarter);
    EXPECT_FALSE(Near(yawedThenPitched.GetTransformation(), yawedThenRotated.GetTransformation()));
}

TEST(Camera, PointAtLooksAtTheTargetWithZUp)
{
    // Pairs of position and target. The last one is almost vertical: it rises 8 over a sideways
    // distance of 0.5, which leaves up.z at only about 0.06, still positive.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, -10, 2}, {0, 0, 0}},
        {{5, 5, 5}, {-1, 2, 0}},
        {{0, 0, 0}, {0, 1, 0}},
        {{3, -4, 0}, {3.5f, -4, 8}},
    };
    for (const auto& [position, target] : cases)
    {
        SCOPED_TRACE(testing::Message() << target.x << ", " << target.y << ", " << target.z);
        Camera camera;
        camera.SetPosition(position);
        camera.PointAt(target);
        const Axes a = AxesOf(camera);
        EXPECT_TRUE(Near(a.position, position));
        EXPECT_TRUE(Near(a.forward, Normalise(target - position)));
        // A level right axis means no roll, and a positive up.z rules out the upside-down
        // solution, which would have a level right axis too.
        EXPECT_NEAR(a.right.z, 0.0, 1e-6);
        EXPECT_GT(a.up.z, 0.0f);
        ExpectOrthonormal(camera);
        // The orientation tells the same story as the axes.
        EXPECT_TRUE(Near(RotationOf(camera.GetTransformation()),
                         QuaternionToMatrix4(camera.GetOrientation())));
        // In camera space the target lies straight ahead, on −Z.
        Matrix4 view;
        // For the first pair the distance is √104, about 10.2, so the target should land at (0, 0,
        // −10.2).
        camera.GetViewMatrix(view);
        EXPECT_TRUE(Near(TransformPoint(target, view), {0, 0, -Length(target - position)}, 1e-4f));
    }
}

TEST(Camera, PointAtStraightUpOrDownKeepsTheRightAxis)
{
    for (float dz : {4.0f, -4.0f})
    {
        Camera camera;
        camera.SetPosition({1, 1, 1});
        // A level look along the diagonal first gives the camera a right axis of about (0.71,
        // −0.71, 0). Looking straight up or down, the view direction is parallel to Z and leaves
        // the heading open, so this earlier axis has to decide it.
        camera.PointAt({2, 2, 1});
        Vector3 rightBefore;
        camera.GetRight(rightBefore);
        camera.PointAt({1, 1, 1 + dz});
        const Axes a = AxesOf(camera);
        EXPECT_TRUE(Near(a.forward, {0, 0, dz > 0 ? 1.0f : -1.0f}));
        EXPECT_TRUE(Near(a.right, rightBefore));
        ExpectOrthonormal(camera);
    }
    // A camera rolled so that its right axis points up has none to keep.
    Camera rolled;
    // The arguments are forward, up, right. Right is therefore world Z, parallel to the new view
    // direction, and the camera must choose another axis and still end up orthonormal.
    rolled.SetAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    rolled.PointAt({0, 0, 5});
    ExpectOrthonormal(rolled);
    EXPECT_TRUE(Near(AxesOf(rolled).forward, {0, 0, 1}));

    // At its own position there is nothing to look at.
    Camera still;
    still.SetPosition({1, 2, 3});
    still.RotateZ(0.3f);
    // The comparison below is exact, not within a tolerance: a target at zero distance must leave
    // the matrix untouched instead of normalising a zero vector.
    const Matrix4 before = still.GetTransformation();
    still.PointAt({1, 2, 3});
    EXPECT_EQ(still.GetTransformation(), before);
}

TEST(Camera, SetAxesBuildsTheWorldMatrix)
{
    Camera camera;
    camera.SetPosition({7, 8, 9});
    camera.SetAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    // Rows are right (1, 0, 0), up (0, 0, 1), back (0, −1, 0) and the position. Back is the
    // negated first argument.
    const Matrix4 expected{{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 7, 8, 9, 1}};
    // Checked before GetTransformation is called, so it shows that SetAxes itself leaves the
    // matrix valid.
    EXPECT_TRUE(camera.IsTransformValid());
    EXPECT_EQ(camera.GetTransformation(), expected);
    EXPECT_TRUE(Near(QuaternionToMatrix4(camera.GetOrientation()), RotationOf(expected)));
}

TEST(Camera, ChangesReachTheChildrenAndCopiesKeepThePose)
{
    Camera camera;
    Flarion::Body child;
    child.SetParent(&camera);
    const std::vector<std::function<void(Camera&)>> changes = {
        [](Camera& c) {
            c.Translate({1, 0, 0});
        },
        [](Camera& c) {
            c.Move({0, 1, 0}, 1);
        },
        [](Camera& c) { c.RotateX(0.1f); },
        [](Camera& c) {
            // The sine and cosine of 0.1, which make a turn of 0.2 radians about the world's Z
            // axis.
            c.Rotate(Quaternion{0, 0, 0.0998334f, 0.9950042f});
        },
        [](Camera& c) {
            c.Transform(Matrix4Translation({0, 0, 1}));
        },
        [](Camera& c) {
            c.PointAt({5, 5, 0});
        },
        [](Camera& c) {
            c.SetAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
        },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        // Reading the child's transform first makes it valid, so the later false can only come
        // from the change to the parent. Without this step a change that failed to notify the
        // children would go unnoticed after the first round.
        child.GetTransformation();
        ASSERT_TRUE(child.IsTransformValid());
        changes[i](camera);
        EXPECT_FALSE(child.IsTransformValid()) << "change " << i;
        // The child has no offset of its own, so once refreshed its world matrix equals the
        // camera's.
        EXPECT_TRUE(Near(child.GetTransformation(), camera.GetTransformation()));
    }

    // Set to true before copying so that the flag found in the copies must have come from the
    // source.
    camera.SetUserControl(true);
    const Camera copy(camera);
    EXPECT_TRUE(copy.IsUserControl());
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetChildren().GetCount(), 0);
    EXPECT_TRUE(Near(copy.GetTransformation(), camera.GetTransformation()));
    Camera assigned;
    assigned = camera;
    EXPECT_TRUE(Near(assigned.GetTransformation(), camera.GetTransformation()));
    EXPECT_TRUE(assigned.IsUserControl());
    // Neither copying nor assigning may take the child away from the source.
    EXPECT_EQ(camera.GetChildren().GetCount(), 1);
}

} // namespace
