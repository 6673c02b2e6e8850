#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "foundation/math/constants.h"
#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/rotation.h"
#include "tests/support/math_expect.h"

using TestSupport::Near;

namespace
{

// q and −q are the same rotation.
float SignlessDistance(const Quaternion& a, const Quaternion& b)
{
    return std::min(Length(a - b), Length(a + b));
}

// Which way QuaternionFromMatrix4 takes: 3 for the trace, else the index of
// the largest diagonal element.
int Branch(const Matrix4& m)
{
    if (m(0, 0) + m(1, 1) + m(2, 2) >= 0)
        return 3;
    int i = 0;
    if (m(1, 1) > m(0, 0))
        i = 1;
    if (m(2, 2) > m(i, i))
        i = 2;
    return i;
}

TEST(QuaternionMatrix, RoundTripThroughEveryBranch)
{
    std::mt19937 random(20240611);
    std::normal_distribution<float> normal;
    std::vector<Quaternion> inputs;
    for (int i = 0; i < 400; ++i)
        inputs.push_back(
            Normalise(Quaternion{normal(random), normal(random), normal(random), normal(random)}));
    // Half turns put the rotation axis on the diagonal; with two equal
    // diagonal elements the lower index wins.
    const float h = std::sqrt(0.5f);
    for (const Quaternion& q :
         {Quaternion{1, 0, 0, 0}, Quaternion{0, 1, 0, 0}, Quaternion{0, 0, 1, 0},
          Quaternion{h, h, 0, 0}, Quaternion{0, h, h, 0}, Quaternion{h, 0, -h, 0}})
        inputs.push_back(q);

    std::array<int, 4> taken{};
    for (const Quaternion& q : inputs)
    {
        const Matrix4 m = QuaternionToMatrix4(q);
        ++taken[Branch(m)];
        const Quaternion back = QuaternionFromMatrix4(m, false);
        EXPECT_LT(SignlessDistance(back, q), 2e-6f)
            << q.x << " " << q.y << " " << q.z << " " << q.w;
        EXPECT_EQ(QuaternionFromMatrix3(Matrix4ToMatrix3(m), false), back);
        // A translation does not disturb the rotation.
        EXPECT_EQ(QuaternionFromMatrix4(Matrix4FromRotationTranslation(q, {7, -8, 9}), false),
                  back);
    }
    for (int branch = 0; branch < 4; ++branch)
        EXPECT_GE(taken[branch], 20) << "branch " << branch;
}

// The quaternion the diagonal branch i gives for m: component i from
// s = sqrt(m(i,i) - m(j,j) - m(k,k) + 1), j and k following i in the cycle.
Quaternion DiagonalBranch(const Matrix4& m, int i)
{
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float s = std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1);
    float v[3];
    v[i] = s / 2;
    v[j] = (m(i, j) + m(j, i)) * 0.5f / s;
    v[k] = (m(i, k) + m(k, i)) * 0.5f / s;
    return {v[0], v[1], v[2], (m(j, k) - m(k, j)) * 0.5f / s};
}

// For a matrix that is no rotation the branches give different quaternions,
// so which one a tie between diagonal elements takes shows: the lower index.
TEST(QuaternionMatrix, TiesOfANonRotationGoToTheLowerIndex)
{
    struct Case
    {
        const char* what;
        std::array<float, 3> diagonal;
        int branch;
        int other;
    };
    const Case cases[] = {
        {"all three equal", {-1, -1, -1}, 0, 2},
        {"the first two", {0.5f, 0.5f, -2}, 0, 1},
        {"the last two", {-2, 0.5f, 0.5f}, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Matrix4 m = Matrix4::Identity;
        const float off[3][3] = {{0, 0.3f, 0.6f}, {0.1f, 0, 0.2f}, {0, -0.4f, 0}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m(row, col) = row == col ? c.diagonal[static_cast<size_t>(row)] : off[row][col];
        const Quaternion q = QuaternionFromMatrix4(m, false);
        EXPECT_TRUE(Near(q, DiagonalBranch(m, c.branch)));
        EXPECT_FALSE(Near(q, DiagonalBranch(m, c.other)))
            << "the case must tell the branches apart";
    }
    // By hand, the mirror through the origin: s = sqrt(2), x = s / 2, the rest 0.
    Matrix4 all = Matrix4::Identity;
    all(0, 0) = all(1, 1) = all(2, 2) = -1;
    EXPECT_TRUE(Near(QuaternionFromMatrix4(all, false), {std::sqrt(2.0f) / 2, 0, 0, 0}));
}

TEST(QuaternionMatrix, NormaliseFlag)
{
    // A scaled rotation gives a quaternion of another length, brought back
    // to unit length only when asked; every branch normalises the same way.
    for (const Quaternion& q :
         {Quaternion{0.1f, -0.7f, 0.3f, 0.2f}, Quaternion{0.9f, 0.1f, 0, 0.1f},
          Quaternion{0.1f, 0.9f, 0.2f, 0}, Quaternion{0, 0.1f, -0.9f, 0.1f}})
    {
        Matrix4 m = QuaternionToMatrix4(Normalise(q));
        for (int i = 0; i < 11; ++i)
            m.m[i] *= 4;
        const Quaternion raw = QuaternionFromMatrix4(m, false);
        const Quaternion normalised = QuaternionFromMatrix4(m, true);
        EXPECT_GT(std::fabs(Length(raw) - 1), 0.1f);
        EXPECT_EQ(normalised, Normalise(raw));
        EXPECT_NEAR(Length(normalised), 1, 1e-6f);
    }
}

TEST(QuaternionMatrix, FromAxisAngle)
{
    struct Case
    {
        Vector3 axis;
        float angle;
        bool normalise;
        Quaternion expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 0, 1}, Pi * 0.5f, false, {0, 0, h, h}},
        {{1, 0, 0}, -Pi * 0.5f, false, {-h, 0, 0, h}},
        {{0, 1, 0}, 0, false, Quaternion::Identity},
        // A long axis gives a long quaternion unless asked to normalise.
        {{0, 2, 0}, Pi, false, {0, 2, 0, 0}},
        {{0, 2, 0}, Pi, true, {0, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(QuaternionFromAxisAngle(c.axis, c.angle, c.normalise), c.expected, 1e-6f));
    }
}

// Row vectors: X turned a quarter about Z lands on -Y; any axis stays put
// and the rows stay orthonormal.
TEST(AxisAngleMatrix, TurnsAboutTheAxis)
{
    const Matrix3 quarter = Matrix3FromAxisAngle(Vector3::UnitZ, Pi * 0.5f);
    EXPECT_TRUE(Near(Vector3::UnitX * quarter, {0, -1, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::UnitY * quarter, {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::UnitZ * quarter, Vector3::UnitZ, 1e-6f));
    const Vector3 axis = Normalise(Vector3{1, -2, 3});
    const Matrix3 m = Matrix3FromAxisAngle(axis, 0.7f);
    EXPECT_TRUE(Near(axis * m, axis, 1e-6f));
    const Matrix3 product = m * Transpose(m);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], Matrix3::Identity.m[i], 1e-6f) << i;
}

TEST(QuaternionEuler, Table)
{
    struct Case
    {
        Quaternion q;
        Vector3 expected;
        float tolerance;
        bool checkXZ = true;
    };
    const float quarter = Pi * 0.5f;
    const Quaternion pitchUp = QuaternionFromAxisAngle(Vector3::UnitY, quarter, true);
    const Case cases[] = {
        {Quaternion::Identity, {0, 0, 0}, 0},
        // A non-unit quaternion is normalised first.
        {{0, 0, 0, 3}, {0, 0, 0}, 0},
        // The pole: exactly the float quarter turn, x = 0, z takes the turn.
        {pitchUp, {0, quarter, 0}, 0},
        {HamiltonProduct(QuaternionFromAxisAngle(Vector3::UnitZ, 0.5f, true), pitchUp),
         {0, quarter, 0.5f},
         1e-6f},
        // Turning about X before the pole is the same as turning back about Z
        // after it: the sign of z must show that.
        {HamiltonProduct(pitchUp, QuaternionFromAxisAngle(Vector3::UnitX, 0.5f, true)),
         {0, quarter, -0.5f},
         1e-6f},
        // The other pole takes the general path, where x and z are whatever
        // atan2 makes of the rounding noise; only y and the rebuilt rotation
        // are certain.
        {QuaternionFromAxisAngle(Vector3::UnitY, -quarter, true), {0, -quarter, 0}, 1e-6f, false},
        {QuaternionFromAxisAngle(Vector3::UnitZ, 2.0f, true), {0, 0, 2.0f}, 1e-6f},
        {QuaternionFromAxisAngle(Vector3::UnitX, -3.0f, true), {-3.0f, 0, 0}, 1e-6f},
    };
    for (const Case& c : cases)
    {
        const Vector3 e = QuaternionToEuler(c.q);
        EXPECT_NEAR(e.y, c.expected.y, c.tolerance);
        if (c.checkXZ)
        {
            EXPECT_NEAR(e.x, c.expected.x, c.tolerance);
            EXPECT_NEAR(e.z, c.expected.z, c.tolerance);
        }
        // The angles rebuild the rotation.
        const Matrix4 rebuilt =
            Matrix4RotationX(e.x) * Matrix4RotationY(e.y) * Matrix4RotationZ(e.z);
        EXPECT_TRUE(Near(rebuilt, QuaternionToMatrix4(Normalise(c.q)), 2e-6f));
    }
}

TEST(QuaternionEuler, RecoversTheAnglesOfRxRyRz)
{
    // The angle dialog builds Rx(x)·Ry(y)·Rz(z) and expects the angles back.
    const Vector3 angles[] = {
        {0.3f, 0.2f, 0.1f},   {-1.0f, 0.5f, 2.5f}, {3.0f, -1.2f, -3.0f}, {-2.9f, 1.5f, 0.7f},
        {1.4f, -1.5f, -0.2f}, {0, 0.9f, 0},        {0.25f, 0, -1.75f},
    };
    for (const Vector3& a : angles)
    {
        const Matrix4 m = Matrix4RotationX(a.x) * Matrix4RotationY(a.y) * Matrix4RotationZ(a.z);
        EXPECT_TRUE(Near(QuaternionToEuler(QuaternionFromMatrix4(m, false)), a, 2e-4f));
    }
}

} // namespace
