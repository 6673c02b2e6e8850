/*
 * Checks the colour, vector, matrix and quaternion types, partly at compile time through
 * static_assert and partly in GoogleTest cases. The matrix tests share a row-vector convention: a
 * vector stands on the left of a matrix, so the left factor of a product acts first, and the
 * translation sits in the fourth row. Results reached through angles are compared with Near and a
 * tolerance, while values that must come out exact use EXPECT_EQ. The quaternion tests convert to
 * matrices and compare against axis rotations, so they lean on the same convention.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/math/colour.h"
#include "foundation/math/constants.h"
#include "foundation/math/matrix.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/rotation.h"
#include "foundation/math/vector.h"
#include "tests/support/math_expect.h"

using TestSupport::Near;

namespace
{

// The named constants are compile-time values, so other translation units
// may use them while they are being initialised themselves.
static_assert(Vector2::Zero == Vector2{0, 0} && Vector2::One == Vector2{1, 1} &&
              Vector2::UnitX == Vector2{1, 0} && Vector2::UnitY == Vector2{0, 1});
static_assert(Vector3::Zero == Vector3{0, 0, 0} && Vector3::One == Vector3{1, 1, 1} &&
              Vector3::UnitX == Vector3{1, 0, 0} && Vector3::UnitY == Vector3{0, 1, 0} &&
              Vector3::UnitZ == Vector3{0, 0, 1});
static_assert(Quaternion::Identity == Quaternion{0, 0, 0, 1} &&
              Quaternion{} == Quaternion::Identity);
static_assert(Matrix4{} == Matrix4::Identity && Matrix3{} == Matrix3::Identity);
static_assert(TwoPi == 6.2831855f && TwoPiDouble == 6.283185307179586 && Pi == 3.1415927f);

// Reads the elements through operator() and compares them with exact ==, so the check does not
// depend on Matrix4's own operator==. It is constexpr so that static_assert can call it.
constexpr bool IsIdentity4(const Matrix4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m(r, c) != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}
static_assert(IsIdentity4(Matrix4::Identity));
// Evaluating this forces the matrix product itself to be usable in a constant expression.
static_assert(Matrix4::Zero * Matrix4::Identity == Matrix4::Zero);
static_assert(Matrix3::Identity == Matrix3{{1, 0, 0, 0, 1, 0, 0, 0, 1}} &&
              Matrix3::Zero == Matrix3{{0, 0, 0, 0, 0, 0, 0, 0, 0}});

// Pairs a constant with the 32-bit value it must hold, alpha in the top byte and blue in the
// lowest. Orange, 0xFFFF8000, is thus alpha FF, red FF, green 80 and blue 00.
struct NamedColour
{
    Colour colour;
    std::uint32_t argb;
};
constexpr NamedColour kNamedColours[] = {
    {Colour::White, 0xFFFFFFFF},     {Colour::Black, 0xFF000000},  {Colour::Red, 0xFFFF0000},
    {Colour::Green, 0xFF00FF00},     {Colour::Blue, 0xFF0000FF},   {Colour::Cyan, 0xFF00FFFF},
    {Colour::Magenta, 0xFFFF00FF},   {Colour::Yellow, 0xFFFFFF00}, {Colour::Orange, 0xFFFF8000},
    {Colour::LightGrey, 0xFFC0C0C0}, {Colour::Grey, 0xFF808080},   {Colour::DarkGrey, 0xFF404040},
    {Colour::None, 0x00000000},
};

TEST(Colour, NamedColoursAndMemoryLayout)
{
    for (const NamedColour& named : kNamedColours)
    {
        EXPECT_EQ(named.colour.GetValue(), named.argb);
        // Handed to the device as raw memory: the bytes must read as 0xAARRGGBB.
        std::uint32_t raw = 0;
        // Copying the object's own bytes catches a class whose GetValue() is right but whose
        // storage is laid out differently.
        std::memcpy(&raw, &named.colour, sizeof raw);
        EXPECT_EQ(raw, named.argb);
    }
}

TEST(Colour, ChannelAccessorsMatchTheValue)
{
    // Four different bytes, so an accessor that reads the wrong channel cannot pass by chance.
    Colour c(0x11223344u);
    EXPECT_EQ(c.GetAlpha(), 0x11);
    EXPECT_EQ(c.GetRed(), 0x22);
    EXPECT_EQ(c.GetGreen(), 0x33);
    EXPECT_EQ(c.GetBlue(), 0x44);
    // The channels are set one after another and the value is read at the end, so a setter that
    // disturbed a channel set before it would show up in the total.
    c.SetAlpha(0xA0);
    c.SetRed(0xB0);
    c.SetGreen(0xC0);
    c.SetBlue(0xD0);
    EXPECT_EQ(c.GetValue(), 0xA0B0C0D0u);
    // The constructor takes red, green, blue and then alpha, although alpha is the top byte of the
    // value.
    EXPECT_EQ(Colour(0xB0, 0xC0, 0xD0, 0xA0), c);
    c.SetValue(0x01020304u);
    // std::bit_cast compiles only if Colour is trivially copyable and exactly four bytes long, so
    // this line also guards the type's size.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c), 0x01020304u);
}

TEST(Vector, ArithmeticTable)
{
    const Vector3 a{1, 2, 3};
    // The inputs are small integers and halves, which a float holds exactly, so the sums and
    // products below can be compared with ==.
    const Vector3 b{-4, 5, 0.5f};
    EXPECT_EQ(a + b, (Vector3{-3, 7, 3.5f}));
    EXPECT_EQ(a - b, (Vector3{5, -3, 2.5f}));
    EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(Dot(a, b), -4 + 10 + 1.5f);
    EXPECT_EQ(Dot(Vector2{1, 2}, Vector2{3, 4}), 11);
    EXPECT_EQ(Dot(Vector4{1, 2, 3, 4}, Vector4{5, 6, 7, 8}), 70);
    // 4 + 9 + 36 = 49, whose root is exactly 7.
    EXPECT_EQ(Length(Vector3{2, 3, 6}), 7);
    EXPECT_EQ(Length(Vector2{3, 4}), 5);
    EXPECT_EQ(Normalise(Vector3{0, 0, -5}), (Vector3{0, 0, -1}));
    // The w component counts towards the length: sqrt(9 + 16) = 5, giving 3/5 and 4/5.
    EXPECT_EQ(Normalise(Vector4{0, 3, 0, 4}), (Vector4{0, 0.6f, 0, 0.8f}));

    // Right-handed cross product, and the general formula on a skew pair.
    EXPECT_EQ(Cross(Vector3::UnitX, Vector3::UnitY), Vector3::UnitZ);
    EXPECT_EQ(Cross(Vector3::UnitY, Vector3::UnitZ), Vector3::UnitX);
    EXPECT_EQ(Cross(Vector3::UnitZ, Vector3::UnitX), Vector3::UnitY);
    // Works out to (-14, -12.5, 13). With unlike components, a swapped index or sign changes the
    // result, which the unit axes alone might not reveal.
    EXPECT_EQ(Cross(a, b), (Vector3{2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4}));
}

TEST(Matrix4, ProductAppliesTheLeftOperandFirst)
{
    const Matrix4 rotate = Matrix4RotationZ(Pi * 0.5f); // X goes to Y
    const Matrix4 move = Matrix4Translation({10, 0, 0});
    // Rotating first takes (1,0,0) to (0,1,0) and the move then adds 10 to x. Moving first gives
    // (11,0,0), which the rotation swings round to (0,11,0).
    const Vector3 p{1, 0, 0};
    // Rotate first, then move.
    EXPECT_TRUE(Near(TransformPoint(p, rotate * move), {10, 1, 0}, 1e-6f));
    // Move first, then rotate.
    EXPECT_TRUE(Near(TransformPoint(p, move * rotate), {0, 11, 0}, 1e-5f));
    // The chain equals transforming step by step.
    const Matrix4 m =
        Matrix4RotationX(0.3f) * Matrix4Translation({1, 2, 3}) * Matrix4RotationY(1.1f);
    const Vector3 q{0.5f, -2, 4};
    EXPECT_TRUE(Near(TransformPoint(q, m),
                     TransformPoint(TransformPoint(TransformPoint(q, Matrix4RotationX(0.3f)),
                                                   Matrix4Translation({1, 2, 3})),
                                    Matrix4RotationY(1.1f)),
                     1e-5f));
    // Directions ignore the translation; full row vectors with w = 1 do not.
    EXPECT_TRUE(Near(TransformDirection(p, rotate * move), {0, 1, 0}, 1e-6f));
    // The affine product has a fourth column of 0, 0, 0, 1, so w stays exactly 1 and needs no
    // tolerance.
    const Vector4 h = Vector4{1, 0, 0, 1} * (rotate * move);
    EXPECT_TRUE(Near(Vector3{h.x, h.y, h.z}, {10, 1, 0}, 1e-6f));
    EXPECT_EQ(h.w, 1);
    EXPECT_TRUE(Near(Vector3{1, 0, 0} * Matrix4ToMatrix3(rotate), {0, 1, 0}, 1e-6f));
}

TEST(Matrix4, AxisRotationsTurnCounterClockwiseAboutTheirAxis)
{
    // The pairs run in a cycle, Y to Z, Z to X, X to Y, so a rotation with its sign reversed lands
    // on the negative axis. Pi is a rounded float, so the cosine is a tiny number rather than
    // zero, hence Near.
    const float a = Pi * 0.5f;
    EXPECT_TRUE(
        Near(TransformDirection(Vector3::UnitY, Matrix4RotationX(a)), Vector3::UnitZ, 1e-6f));
    EXPECT_TRUE(
        Near(TransformDirection(Vector3::UnitZ, Matrix4RotationY(a)), Vector3::UnitX, 1e-6f));
    EXPECT_TRUE(
        Near(TransformDirection(Vector3::UnitX, Matrix4RotationZ(a)), Vector3::UnitY, 1e-6f));
}

TEST(Matrix4, InversesAgreeAndUndoTheMatrix)
{
    struct Case
    {
        Matrix4 m;
        // True for matrices built from rotation and translation alone, the ones on which
        // Matrix4RigidInverse is tried as well.
        bool rigid;
    };
    Matrix4 sheared = Matrix4RotationX(0.4f) * Matrix4Translation({3, -1, 2});
    // Overwriting elements of the upper 3x3 block destroys its orthonormal rows but leaves the
    // fourth column alone: still affine, no longer rigid.
    sheared(0, 1) = 0.7f;
    sheared(2, 0) = -1.5f;
    sheared(1, 1) = 3;
    Matrix4 projective = Matrix4::Identity;
    // Here the fourth column is no longer 0, 0, 0, 1, so an inverse that assumed an affine matrix
    // would fail. The matrix stays invertible: the lower right 2x2 block has determinant 1 * 0 - 1
    // * -0.2 = 0.2.
    projective(2, 3) = 1;
    projective(3, 2) = -0.2f;
    projective(3, 3) = 0;
    const std::vector<Case> cases = {
        {Matrix4::Identity, true},
        {Matrix4Translation({5, -6, 7}), true},
        {Matrix4FromRotationTranslation(
             QuaternionFromAxisAngle(Normalise(Vector3{1, 2, 3}), 2.1f, true), {-4, 0.5f, 9}),
         true},
        {Matrix4RotationZ(-2.5f) * Matrix4RotationY(0.3f) * Matrix4Translation({1, 1, -8}), true},
        {sheared, false},
        {projective, false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Matrix4& m = cases[i].m;
        const Matrix4 inverse = Matrix4Inverse(m);
        EXPECT_TRUE(Near(m * inverse, Matrix4::Identity, 1e-5f));
        EXPECT_TRUE(Near(inverse * m, Matrix4::Identity, 1e-5f));
        if (!cases[i].rigid)
            continue;
        const Matrix4 rigid = Matrix4RigidInverse(m);
        EXPECT_TRUE(Near(rigid, inverse, 1e-5f));
        EXPECT_TRUE(Near(m * rigid, Matrix4::Identity, 1e-5f));
        // The fourth column is compared exactly, since the inverse of a rigid transform is again
        // rigid and rounding has no business there.
        EXPECT_EQ(rigid.m[3], 0);
        EXPECT_EQ(rigid.m[7], 0);
        EXPECT_EQ(rigid.m[11], 0);
        EXPECT_EQ(rigid.m[15], 1);
    }
}

TEST(Matrix4, LookAtRows)
{
    struct Case
    {
        Vector3 eye, target, up;
        Vector3 side, forward, third;
    };
    // The view direction (4,4,0) normalises to (h,h,0), with h about 0.7071.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 2, 3}, {1, 5, 3}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {4, 4, 0}, {0, 0, 2}, {h, -h, 0}, {h, h, 0}, {0, 0, 1}},
        // An up that is not perpendicular to the view still gives a square frame.
        {{0, 0, 5}, {0, 3, 5}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // Row 0 is forward x up, normalised, row 1 is forward, and row 2 is side x forward. In the
        // last case up (0,1,1) has a part along the view (0,1,0); the cross products drop it and
        // leave (0,0,1). With the eye in row 3, the matrix carries the local origin to the eye.
        const Matrix4 m = Matrix4LookAt(c.eye, c.target, c.up);
        EXPECT_TRUE(Near(m.GetRow(0), c.side, 1e-6f));
        EXPECT_TRUE(Near(m.GetRow(1), c.forward, 1e-6f));
        EXPECT_TRUE(Near(m.GetRow(2), c.third, 1e-6f));
        EXPECT_EQ(m.GetRow(3), c.eye);
        EXPECT_EQ(m.m[3], 0);
        EXPECT_EQ(m.m[7], 0);
        EXPECT_EQ(m.m[11], 0);
        EXPECT_EQ(m.m[15], 1);
    }
}

TEST(Quaternion, HamiltonProductOrder)
{
    // Sine and cosine of 45 degrees, half the turning angle, as a unit quaternion stores them.
    const float s = std::sqrt(0.5f);
    const Quaternion aboutX{s, 0, 0, s}; // 90 degrees about X
    const Quaternion aboutY{0, s, 0, s}; // 90 degrees about Y
    // Each component is s * s = 0.5 in size. Swapping the operands flips just the sign of z, which
    // comes from the cross product of the two axes.
    EXPECT_TRUE(Near(HamiltonProduct(aboutX, aboutY), {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f));
    EXPECT_TRUE(Near(HamiltonProduct(aboutY, aboutX), {0.5f, 0.5f, -0.5f, 0.5f}, 1e-6f));
    // a ⊗ b turns by b first: in row-vector matrices M(a ⊗ b) = M(b)·M(a).
    EXPECT_TRUE(Near(QuaternionToMatrix4(HamiltonProduct(aboutX, aboutY)),
                     QuaternionToMatrix4(aboutY) * QuaternionToMatrix4(aboutX), 1e-6f));
    EXPECT_TRUE(Near(QuaternionToMatrix4(aboutX), Matrix4RotationX(Pi * 0.5f), 1e-6f));
    EXPECT_TRUE(Near(QuaternionToMatrix4(aboutY), Matrix4RotationY(Pi * 0.5f), 1e-6f));
}

TEST(Quaternion, NormaliseTable)
{
    struct Case
    {
        Quaternion in, out;
    };
    // A zero quaternion has no direction, so it becomes the identity instead of dividing by zero,
    // and a negative zero in w must not get round that. The last row has length sqrt(9 + 16) = 5.
    const Case cases[] = {
        {{0, 0, 0, 0}, Quaternion::Identity}, {{0, 0, 0, -0.0f}, Quaternion::Identity},
        {{0, 0, 0, 2}, Quaternion::Identity}, {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0, -3, 0, 4}, {0, -0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Normalise(c.in), c.out);
}

} // namespace
