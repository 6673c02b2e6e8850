/*
 * Checks how a selectable object moves and turns, how it reports that, and how its highlight is
 * drawn. Expected orientations are built with separate reference quaternion functions and compared
 * as rotations. Local turns multiply on the right of the current orientation, global turns on the
 * left and with the opposite sign, while Rotate multiplies on the left with the sign kept. Each
 * change must also mark the cached transforms of the object and its children as out of date and
 * call OnTranslate, OnRotate or both.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/math/constants.h"
#include "foundation/math/rotation.h"
#include "platform/gfx/testing/scripted_source.h"
#include "platform/message_box.h"
#include "render/d3d.h"
#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "runtime/effects/selectable3d.h"
#include "tests/support/math_expect.h"

using Flarion::Selectable3D;
using TestSupport::Near;
using TestSupport::ReferenceAxisAngle;
using TestSupport::ReferenceProduct;
using TestSupport::SameRotation;

namespace
{

// Records the two notifications in the order they arrive, so a test can check which came, how
// often and in what sequence.
class LoggingSelectable : public Selectable3D
{
public:
    void OnTranslate() override { log.push_back("translate"); }
    void OnRotate() override { log.push_back("rotate"); }
    std::vector<std::string> log;
};

// Mixes turns about two axes. From an unrotated start, multiplying on the left or the right gives
// the same result, and a mix-up of the two would go unnoticed.
const Quaternion kStart = ReferenceProduct(ReferenceAxisAngle(Vector3::UnitY, 0.5f),
                                           ReferenceAxisAngle(Vector3::UnitX, -0.8f));

struct AxisCase
{
    const char* name;
    Vector3 axis;
    // Member pointers let one loop run the same checks on all three axes.
    void (Selectable3D::*local)(float);
    void (Selectable3D::*global)(float);
};

const AxisCase kAxes[] = {
    {"X", Vector3::UnitX, &Selectable3D::RotateLocalX, &Selectable3D::RotateGlobalX},
    {"Y", Vector3::UnitY, &Selectable3D::RotateLocalY, &Selectable3D::RotateGlobalY},
    {"Z", Vector3::UnitZ, &Selectable3D::RotateLocalZ, &Selectable3D::RotateGlobalZ},
};

TEST(Selectable3D, NewObjectIsSelectableWithNoRadiusManagerOrOwner)
{
    Selectable3D s;
    EXPECT_TRUE(s.IsSelectionEnabled());
    EXPECT_EQ(s.GetRadius(), 0.0f);
    EXPECT_EQ(s.GetSelectionManager(), nullptr);
    EXPECT_EQ(s.GetProperties(), nullptr);
}

TEST(Selectable3D, LocalRotationsComposeOnTheRightAndUndoThemselves)
{
    const float theta = 0.9f;
    for (const AxisCase& c : kAxes)
    {
        SCOPED_TRACE(c.name);
        Selectable3D s;
        s.SetOrientation(kStart);
        (s.*c.local)(theta);
        EXPECT_TRUE(SameRotation(s.GetOrientation(),
                                 ReferenceProduct(kStart, ReferenceAxisAngle(c.axis, theta))));
        (s.*c.local)(-theta);
        // Turning back by the same angle must restore the start, which holds only if both turns
        // are applied on the same side.
        EXPECT_TRUE(SameRotation(s.GetOrientation(), kStart));
    }
}

TEST(Selectable3D, GlobalRotationsComposeOnTheLeftTurningTheOtherWay)
{
    const float theta = 0.9f;
    for (const AxisCase& c : kAxes)
    {
        SCOPED_TRACE(c.name);
        Selectable3D local;
        Selectable3D global;
        (local.*c.local)(theta);
        (global.*c.global)(theta);
        // From an unrotated start the side does not matter, so this isolates the sign: the
        // conjugate of a unit quaternion is the opposite turn. A global turn by 0.9 thus equals a
        // local one by -0.9.
        EXPECT_TRUE(SameRotation(global.GetOrientation(), Conjugate(local.GetOrientation())));

        Selectable3D s;
        s.SetOrientation(kStart);
        (s.*c.global)(theta);
        EXPECT_TRUE(SameRotation(s.GetOrientation(),
                                 ReferenceProduct(ReferenceAxisAngle(c.axis, -theta), kStart)));
    }
}

TEST(Selectable3D, RotateByQuaternionOrMatrixTurnsAboutTheParentAxes)
{
    // The axis is normalised because an axis-angle quaternion has unit length only for a unit
    // axis.
    const Quaternion r = ReferenceAxisAngle(Normalise(Vector3{1, 2, -1}), 1.1f);
    Selectable3D byQuaternion;
    Selectable3D byMatrix;
    byQuaternion.SetOrientation(kStart);
    byMatrix.SetOrientation(kStart);
    byQuaternion.Rotate(r);
    // Built from the same quaternion, so both overloads must end at the same orientation.
    byMatrix.Rotate(Matrix4ToMatrix3(QuaternionToMatrix4(r)));
    EXPECT_TRUE(SameRotation(byQuaternion.GetOrientation(), ReferenceProduct(r, kStart)));
    EXPECT_TRUE(SameRotation(byMatrix.GetOrientation(), ReferenceProduct(r, kStart)));
}

TEST(Selectable3D, TransformMovesThePositionAndTurnsTheOrientation)
{
    LoggingSelectable s;
    s.SetPosition({1, 2, 3});
    s.SetOrientation(kStart);
    // Placing the object above has already logged entries; only those of Transform are to be
    // compared.
    s.log.clear();
    // Has both a turn and a shift: the position must take both, the orientation the turn alone.
    const Matrix4 m = Matrix4RotationZ(0.3f) * Matrix4Translation({-4, 0, 2});
    s.Transform(m);
    EXPECT_TRUE(Near(s.GetPosition(), TransformPoint({1, 2, 3}, m)));
    EXPECT_TRUE(SameRotation(s.GetOrientation(),
                             ReferenceProduct(ReferenceAxisAngle(Vector3::UnitZ, 0.3f), kStart)));
    EXPECT_EQ(s.log, (std::vector<std::string>{"translate", "rotate"}));
}

TEST(Selectable3D, MovesAlongTheParentAxesOrTheGlobalRows)
{
    Flarion::Body parent;
    // The parent's quarter turn makes the object's global axes differ from those in which its
    // position is stored, so the two kinds of move give different results.
    parent.SetOrientation(ReferenceAxisAngle(Vector3::UnitZ, Pi / 2));
    Selectable3D s;
    s.SetParent(&parent);
    s.SetPosition({1, 1, 0});
    s.SetOrientation(kStart);
    const Matrix4 g = s.GetTransformation();

    s.MoveLocal({1, -2, 0.5f}, 2);
    // MoveLocal takes its directions from the rows of the global transform, parent's turn
    // included, and adds the sum to the stored position, scaled by the distance of 2.
    const Vector3 along = 1 * g.GetRow(0) - 2 * g.GetRow(1) + 0.5f * g.GetRow(2);
    EXPECT_TRUE(Near(s.GetPosition(), Vector3{1, 1, 0} + 2 * along));

    s.SetPosition({1, 1, 0});
    s.MoveGlobal({1, -2, 0.5f}, 2);
    // Neither rotation plays a part here: {1, 1, 0} + 2 * {1, -2, 0.5} = {3, -3, 1}.
    EXPECT_TRUE(Near(s.GetPosition(), {3, -3, 1}));
}

TEST(Selectable3D, EveryMoveAndTurnInvalidatesTheSubtreeAndTellsTheObject)
{
    struct Case
    {
        const char* name;
        std::function<void(Selectable3D&)> op;
        std::vector<std::string> log;
    };
    const std::vector<std::string> moved{"translate"};
    const std::vector<std::string> turned{"rotate"};
    const Case cases[] = {
        {"SetPosition",
         [](Selectable3D& s) {
             s.SetPosition({1, 0, 0});
         },
         moved},
        {"MoveGlobal",
         [](Selectable3D& s) {
             s.MoveGlobal({1, 0, 0}, 1);
         },
         moved},
        {"MoveLocal",
         [](Selectable3D& s) {
             s.MoveLocal({1, 0, 0}, 1);
         },
         moved},
        {"SetOrientation", [](Selectable3D& s) { s.SetOrientation(kStart); }, turned},
        {"RotateLocalY", [](Selectable3D& s) { s.RotateLocalY(0.2f); }, turned},
        {"RotateGlobalZ", [](Selectable3D& s) { s.RotateGlobalZ(0.2f); }, turned},
        {"Rotate", [](Selectable3D& s) { s.Rotate(kStart); }, turned},
        {"Transform",
         [](Selectable3D& s) { s.Transform(Matrix4RotationX(0.1f)); },
         {"translate", "rotate"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggingSelectable s;
        Flarion::Body helper;
        helper.SetParent(&s);
        // Makes the cached transform valid first; otherwise the checks for an invalid one below
        // would pass without the operation doing anything.
        helper.GetTransformation();
        c.op(s);
        // The flags are checked before the transforms are read again, since reading computes them
        // afresh.
        EXPECT_FALSE(s.IsTransformValid());
        EXPECT_FALSE(helper.IsTransformValid());
        EXPECT_EQ(s.log, c.log);
        // The helper has no offset or turn of its own, so its global transform must equal that of
        // its parent.
        EXPECT_TRUE(Near(helper.GetTransformation(), s.GetTransformation()));
    }
}

TEST(Selectable3D, HighlightPlotsTheMeshScaledAroundThePickingSphere)
{
    Selectable3D s;
    s.SetPosition({1, 2, 3});
    s.SetOrientation(kStart);
    s.SetRadius(0.5f);

    // A device to queue on, and a one-triangle mesh.
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink(messages);
    // The sink and this factory are set up before the device is created and, as locals die in
    // reverse order, outlast it.
    Gfx::ScopedSourceFactory factory(&Gfx::ScriptedSource::CreateStandard);
    Gfx::Window window;
    Flarion::D3D d3d;
    ASSERT_EQ(d3d.Create(), Gfx::kOk);
    ASSERT_EQ(d3d.Init(&window, 64, 32, nullptr), Gfx::kOk);
    Flarion::MeshBuilder builder;
    // A chunk with its vertex format has to be open before triangles can be added, and EndMesh
    // hands over the finished mesh, owned here by the unique_ptr.
    builder.BeginMesh();
    builder.AddTriChunk(nullptr, Flarion::VertexPCT::GetFlags(), sizeof(Flarion::VertexPCT));
    const Flarion::VertexPCT corners[3] = {
        {{0, 0, 0}, Colour(), {}}, {{1, 0, 0}, Colour(), {}}, {{0, 1, 0}, Colour(), {}}};
    builder.AddTriangle(&corners[0], &corners[1], &corners[2]);
    std::unique_ptr<Flarion::Mesh> cube(builder.EndMesh());
    ASSERT_TRUE(cube);

    Flarion::Render3D render(&d3d);
    s.RenderSelectionHighlight(render, cube.get());
    ASSERT_EQ(render.GetWorldQueue().GetCount(), 1);
    const Flarion::Render3D::Geometry& draw = **render.GetWorldQueue().Begin();
    EXPECT_EQ(draw.vertexCount, 3u);
    Matrix4 expected = s.GetTransformation();
    // With a radius of 0.5 the scale is 2.1 * 0.5 = 1.05, slightly more than the sphere's diameter
    // of 1. Only the three axis rows are scaled; scaling the fourth would shift the highlight away
    // from the object.
    for (int row = 0; row < 3; ++row)
        expected.SetRow(row, expected.GetRow(row) * (2.1f * 0.5f));
    EXPECT_TRUE(Near(draw.world, expected));
    EXPECT_EQ(draw.world.GetTranslation(), (Vector3{1, 2, 3}));
    render.Reset();
}

} // namespace
