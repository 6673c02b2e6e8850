#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/math/constants.h"
#include "foundation/math/rotation.h"
#include "runtime/core/body.h"
#include "tests/support/math_expect.h"

using Flarion::Body;
using TestSupport::Near;

namespace
{

Matrix4 Local(const Body& b)
{
    return Matrix4FromRotationTranslation(b.GetOrientation(), b.GetPosition());
}

const Quaternion kQuarterTurnZ = TestSupport::ReferenceAxisAngle(Vector3::UnitZ, Pi / 2);
const Quaternion kTiltX = TestSupport::ReferenceAxisAngle(Vector3::UnitX, 0.7f);

// root → child → grandchild, the root turned a quarter about Z.
struct Chain
{
    Chain()
    {
        child.SetParent(&root);
        grandchild.SetParent(&child);
        root.SetOrientation(kQuarterTurnZ);
        root.SetPosition({1, 2, 3});
        child.SetPosition({1, 0, 0});
        child.SetOrientation(kTiltX);
        grandchild.SetPosition({0, 1, 0});
    }
    Body root;
    Body child;
    Body grandchild;
};

TEST(Body, NewBodyIsAValidRootAtTheOrigin)
{
    Body b;
    EXPECT_EQ(b.GetPosition(), Vector3::Zero);
    EXPECT_EQ(b.GetOrientation(), Quaternion::Identity);
    EXPECT_EQ(b.GetTransformation(), Matrix4::Identity);
    EXPECT_TRUE(b.IsTransformValid());
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(b.GetChildren().GetCount(), 0);
}

TEST(Body, LocalTimesParentAndMovingTheParentRecomputesTheChain)
{
    Chain c;
    EXPECT_TRUE(Near(c.grandchild.GetTransformation(),
                     Local(c.grandchild) * Local(c.child) * Local(c.root)));
    // By hand, with row vectors: the child's tilt turns Y to (0, cos, sin)
    // and Z to (0, -sin, cos); the root's quarter turn then takes (x, y, z)
    // to (-y, x, z). The grandchild sits one step along the turned Y from
    // the child, which sits at (1, 3, 3).
    const float cs = std::cos(0.7f);
    const float sn = std::sin(0.7f);
    const Matrix4 expected{{0, 1, 0, 0,    //
                            -cs, 0, sn, 0, //
                            sn, 0, cs, 0,  //
                            1 - cs, 3, 3 + sn, 1}};
    EXPECT_TRUE(Near(c.grandchild.GetTransformation(), expected));
    // X of the child's parent turns onto Y: the child sits one step along +Y.
    EXPECT_TRUE(Near(c.child.GetTransformation().GetTranslation(), {1, 3, 3}));

    c.root.SetPosition({5, 0, 0});
    EXPECT_FALSE(c.root.IsTransformValid());
    EXPECT_FALSE(c.child.IsTransformValid());
    EXPECT_FALSE(c.grandchild.IsTransformValid());

    const Matrix4 g = c.grandchild.GetTransformation();
    EXPECT_TRUE(c.root.IsTransformValid()) << "reading a child recomputes its parents first";
    EXPECT_TRUE(c.child.IsTransformValid());
    EXPECT_TRUE(Near(g, Local(c.grandchild) * Local(c.child) * Local(c.root)));
    EXPECT_TRUE(Near(c.child.GetTransformation().GetTranslation(), {5, 1, 0}));
}

// The global transformation is a cache: it is recomputed only once marked.
// Changed through a reference that does not mark it, a body keeps showing
// its old place until it is marked.
TEST(Body, WritableReferencesInvalidateOnlyWhenAsked)
{
    for (bool invalidate : {false, true})
    {
        SCOPED_TRACE(invalidate);
        Chain c;
        c.grandchild.GetTransformation();
        c.child.GetPositionRef(invalidate).x += 1;
        c.child.GetOrientationRef(invalidate);
        EXPECT_EQ(c.child.IsTransformValid(), !invalidate);
        EXPECT_EQ(c.grandchild.IsTransformValid(), !invalidate);
        EXPECT_TRUE(c.root.IsTransformValid());
        // The child moved one step along its parent's X, which the root
        // turns onto Y.
        const Vector3 old{1, 3, 3};
        const Vector3 moved{1, 4, 3};
        EXPECT_TRUE(Near(c.child.GetTransformation().GetTranslation(), invalidate ? moved : old));
        c.child.InvalidateTransform();
        EXPECT_TRUE(Near(c.child.GetTransformation().GetTranslation(), moved));
    }
}

TEST(Body, ReparentingMovesTheSubtreeAndInvalidatesIt)
{
    Chain c;
    Body other;
    other.SetPosition({0, 20, 0});
    c.grandchild.GetTransformation();

    EXPECT_TRUE(c.child.SetParent(&other));
    EXPECT_EQ(c.child.GetParent(), &other);
    EXPECT_FALSE(c.root.GetChildren().Contains(&c.child));
    EXPECT_TRUE(other.GetChildren().Contains(&c.child));
    EXPECT_FALSE(c.grandchild.IsTransformValid()) << "a helper follows its body's new parent";
    EXPECT_TRUE(Near(c.grandchild.GetTransformation(),
                     Local(c.grandchild) * Local(c.child) * Local(other)));

    EXPECT_TRUE(c.child.SetParent(nullptr));
    EXPECT_EQ(other.GetChildren().GetCount(), 0);
    EXPECT_TRUE(Near(c.child.GetTransformation(), Local(c.child)));
}

TEST(Body, ABodyCannotBecomeItsOwnAncestor)
{
    Chain c;
    for (Body* parent : {&c.child, &c.grandchild})
    {
        EXPECT_FALSE(c.child.SetParent(parent));
        EXPECT_EQ(c.child.GetParent(), &c.root);
        EXPECT_EQ(c.root.GetChildren().GetCount(), 1);
    }
    // With a cycle this would recurse without end.
    EXPECT_TRUE(Near(c.grandchild.GetTransformation(),
                     Local(c.grandchild) * Local(c.child) * Local(c.root)));
}

TEST(Body, DestroyingABodyDetachesItFromParentAndChildren)
{
    Body root;
    auto middle = std::make_unique<Body>();
    Body leaf;
    middle->SetParent(&root);
    middle->SetPosition({0, 0, 7});
    leaf.SetParent(middle.get());
    leaf.SetPosition({1, 0, 0});
    EXPECT_TRUE(Near(leaf.GetTransformation().GetTranslation(), {1, 0, 7}));

    middle.reset();
    EXPECT_EQ(root.GetChildren().GetCount(), 0);
    EXPECT_EQ(leaf.GetParent(), nullptr);
    EXPECT_TRUE(Near(leaf.GetTransformation().GetTranslation(), {1, 0, 0}))
        << "the former child is a root now";
}

TEST(Body, LocalToGlobalAndBackRoundTrip)
{
    Chain c;
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, -2, 5}, {3.5f, 1, -4}};
    for (const Vector3& p : points)
    {
        Vector3 v = p;
        c.grandchild.LocalToGlobal(v);
        EXPECT_TRUE(Near(v, TransformPoint(p, c.grandchild.GetTransformation())));
        c.grandchild.GlobalToLocal(v);
        EXPECT_TRUE(Near(v, p, 1e-4f));
    }
}

TEST(Body, LocalToGlobalOfAnOrientationPutsItFirst)
{
    Chain c;
    const Quaternion g = QuaternionFromMatrix4(c.child.GetTransformation(), true);
    const Quaternion q = TestSupport::ReferenceAxisAngle(Vector3::UnitY, 0.4f);
    Quaternion v = q;
    c.child.LocalToGlobal(v);
    EXPECT_TRUE(TestSupport::SameRotation(v, TestSupport::ReferenceProduct(q, g)));
    ASSERT_FALSE(TestSupport::SameRotation(v, TestSupport::ReferenceProduct(g, q)))
        << "the case must tell the operand orders apart";
}

} // namespace
