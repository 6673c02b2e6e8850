/*
 * Exercises the selection manager through its public calls: registering and selecting objects,
 * picking them along a ray, and queueing the highlight. Many of the tests use objects that append
 * their notifications to a shared log, so that the order of calls can be compared as well as the
 * calls. Objects and manager refer to each other by plain pointer, and the tests cover either one
 * being destroyed first.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/mesh.h"
#include "render/no_tex_material.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "runtime/effects/selectable3d.h"
#include "selection/selection_manager3d.h"
#include "tests/render/test_scene.h"
#include "tests/support/math_expect.h"

using Flarion::Selectable3D;
using Flarion::SelectionManager3D;

namespace
{

using Log = std::vector<std::string>;

// Logs what it is told as "<name>:<what>".
class LoggingSelectable : public Selectable3D
{
public:
    LoggingSelectable(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    void SetSelectionManager(SelectionManager3D* manager) override
    {
        Add(manager ? "held" : "let go");
        Selectable3D::SetSelectionManager(manager);
    }
    void OnSelect() override { Add("select"); }
    void OnUnselect() override { Add("unselect"); }

    const std::string& GetName() const { return name_; }

private:
    void Add(const char* what) { log_->push_back(name_ + ":" + what); }

    std::string name_;
    // Not owned; it has to outlive the object, which may be told something as late as the
    // manager's destruction.
    Log* log_;
};

// Joins the names in list order with no separator, so "CA" means C and then A, which is readable
// only with one-letter names. The downcast is unchecked: a list holding another kind of
// Selectable3D would be undefined behaviour here.
std::string Names(const SelectionManager3D::ObjectList& list)
{
    std::string names;
    for (const Selectable3D* s : list)
        names += static_cast<const LoggingSelectable*>(s)->GetName();
    return names;
}

TEST(SelectionManager3D, SelectionRulesAndNotificationOrder)
{
    Log log;
    std::map<std::string, std::unique_ptr<LoggingSelectable>> objects;
    for (const char* name : {"A", "B", "C", "D"})
        objects[name] = std::make_unique<LoggingSelectable>(name, &log);
    // Declared last and so destroyed first, while the objects it still holds and the log they
    // write to exist.
    SelectionManager3D manager;
    EXPECT_FALSE(manager.IsMultipleMode());

    // Each step: an operation, its result, what the objects were told, and
    // the selection and the registered objects afterwards. D is never
    // registered.
    struct Step
    {
        std::string op;
        bool result;
        Log told;
        std::string selection;
        std::string objects;
    };
    // The steps share one manager, so each starts from the state the previous one left. With
    // multiple mode off, selecting B after A still gives "AB"; it is switching the mode off that
    // cuts "ABC" down to its last entry, "C". Adding B again tells it "held" once more but neither
    // duplicates nor moves it. The selection keeps the order of selecting, not of registering: C
    // and then A gives "CA".
    const Step steps[] = {
        {"add A", true, {"A:held"}, "", "A"},
        {"add B", true, {"B:held"}, "", "AB"},
        {"add C", true, {"C:held"}, "", "ABC"},
        {"add B", true, {"B:held"}, "", "ABC"},
        {"select D", false, {}, "", "ABC"},
        {"select A", true, {"A:select"}, "A", "ABC"},
        {"select A", true, {}, "A", "ABC"},
        {"select B", true, {"B:select"}, "AB", "ABC"},
        {"unselect B", true, {"B:unselect"}, "A", "ABC"},
        {"unselect B", false, {}, "A", "ABC"},
        {"unselect D", false, {}, "A", "ABC"},
        {"multiple on", true, {}, "A", "ABC"},
        {"select B", true, {"B:select"}, "AB", "ABC"},
        {"select C", true, {"C:select"}, "ABC", "ABC"},
        {"multiple off", true, {"A:unselect", "B:unselect"}, "C", "ABC"},
        {"multiple off", true, {}, "C", "ABC"},
        {"clear", true, {"C:unselect"}, "", "ABC"},
        {"multiple on", true, {}, "", "ABC"},
        {"multiple off", true, {}, "", "ABC"},
        {"select C", true, {"C:select"}, "C", "ABC"},
        {"select A", true, {"A:select"}, "CA", "ABC"},
        {"remove A", true, {"A:unselect", "A:let go"}, "C", "BC"},
        {"remove A", false, {}, "C", "BC"},
        {"remove D", false, {}, "C", "BC"},
        {"select A", false, {}, "C", "BC"},
        {"remove B", true, {"B:let go"}, "C", "C"},
        {"clear", true, {"C:unselect"}, "", "C"},
        {"clear", true, {}, "", "C"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.op);
        std::istringstream words(step.op);
        std::string verb, what;
        words >> verb >> what;
        // The count test matters because operator[] would insert an empty entry for words such as
        // "on", and the loop over all objects below would then visit it.
        Selectable3D* object = objects.count(what) ? objects[what].get() : nullptr;
        log.clear();
        bool result = true;
        if (verb == "add")
            manager.AddObject(object);
        else if (verb == "remove")
            result = manager.RemoveObject(object);
        else if (verb == "select")
            result = manager.Select(object);
        else if (verb == "unselect")
            result = manager.Unselect(object);
        else if (verb == "clear")
            manager.ClearSelection();
        else if (verb == "multiple")
            manager.SetMultipleMode(what == "on");
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(log, step.told);
        EXPECT_EQ(Names(manager.GetSelection()), step.selection);
        EXPECT_EQ(Names(manager.GetObjects()), step.objects);
        // The primary object is the one selected last: for "CA" it is A. With nothing selected it
        // is null, compared here as an empty name.
        const std::string primary =
            step.selection.empty() ? "" : step.selection.substr(step.selection.size() - 1);
        EXPECT_EQ(manager.GetPrimary()
                      ? static_cast<LoggingSelectable*>(manager.GetPrimary())->GetName()
                      : "",
                  primary);
        for (const auto& [name, o] : objects)
        {
            // A substring search is enough because each name is a single letter. D is in the map
            // but not in the manager, so both answers must be false for it.
            EXPECT_EQ(manager.IsSelected(o.get()), step.selection.find(name) != std::string::npos);
            EXPECT_EQ(manager.HasObject(o.get()), step.objects.find(name) != std::string::npos);
        }
    }
    EXPECT_FALSE(manager.Select(nullptr));
    EXPECT_FALSE(manager.IsSelected(nullptr));
}

TEST(SelectionManager3D, ObjectsMayLeaveWhileTheyAreTold)
{
    // An object that leaves the manager when it is unselected, as an effect
    // deleting its handle might.
    class Leaving : public Selectable3D
    {
    public:
        void OnSelect() override { ++selects; }
        void OnUnselect() override
        {
            ++unselects;
            if (GetSelectionManager())
                GetSelectionManager()->RemoveObject(this);
        }
        int selects = 0;
        int unselects = 0;
    };
    Leaving a, b, c;
    SelectionManager3D manager;
    for (Leaving* o : {&a, &b, &c})
    {
        manager.AddObject(o);
        manager.Select(o);
    }
    // Each OnUnselect calls back into RemoveObject while ClearSelection is still running, so both
    // lists shrink under it. A loop that held an iterator or a fixed count across the notification
    // could skip an object or read past the end.
    manager.ClearSelection();
    for (Leaving* o : {&a, &b, &c})
    {
        // RemoveObject itself unselects a selected object, as "remove A" shows in the steps above,
        // so it could be the source of a second notification.
        EXPECT_EQ(o->unselects, 1) << "told once";
        EXPECT_EQ(o->GetSelectionManager(), nullptr);
    }
    EXPECT_TRUE(manager.GetObjects().IsEmpty());
}

TEST(SelectionManager3D, DestroyingTheManagerLetsGoOfEveryObjectAndObjectsLeaveWhenDestroyed)
{
    Log log;
    LoggingSelectable a("A", &log);
    LoggingSelectable b("B", &log);
    {
        SelectionManager3D manager;
        manager.AddObject(&a);
        manager.Select(&a);
        {
            // Destroyed at the inner brace while registered and selected. Its overrides no longer
            // run once the base destructor does, so the lists are checked and not the log.
            LoggingSelectable gone("G", &log);
            manager.AddObject(&gone);
            manager.Select(&gone);
        }
        EXPECT_EQ(Names(manager.GetObjects()), "A");
        EXPECT_EQ(Names(manager.GetSelection()), "A");
        manager.AddObject(&b);
        log.clear();
    }
    // Objects are let go in the order of registration. A was selected, yet it gets no "unselect"
    // first, unlike when it is removed.
    EXPECT_EQ(log, (Log{"A:let go", "B:let go"}));
    EXPECT_EQ(a.GetSelectionManager(), nullptr);
}

// A pickable object with a picking radius at a position.
std::unique_ptr<LoggingSelectable> Pickable(const char* name, Log* log, const Vector3& position,
                                            float radius)
{
    auto o = std::make_unique<LoggingSelectable>(name, log);
    o->SetPosition(position);
    o->SetRadius(radius);
    return o;
}

std::string NameOf(const Selectable3D* s)
{
    return s ? static_cast<const LoggingSelectable*>(s)->GetName() : "none";
}

TEST(SelectionManager3D, PickingStepsFromFrontToBack)
{
    Log log;
    SelectionManager3D manager;
    const Vector3 origin{0, 0, 0};
    const Vector3 along{1, 0, 0};
    EXPECT_EQ(manager.TestSelect(origin, along, nullptr), nullptr) << "nothing registered";

    // Registered far first: the order of registration does not decide.
    auto far = Pickable("F", &log, {6, 0, 0}, 1);
    // On the ray from the origin the spheres are entered at 4 − 1 = 3 and 6 − 1 = 5.
    auto nearer = Pickable("N", &log, {4, 0, 0}, 1);
    manager.AddObject(far.get());
    manager.AddObject(nearer.get());
    log.clear();

    EXPECT_EQ(NameOf(manager.TestSelect(origin, along, nullptr)), "N");
    // The distance goes in as a lower bound and comes out as the distance of the hit. N at 3 is
    // not beyond 3, so F at 5 is next, and feeding 5 back in finds nothing. Repeated calls with
    // the same variable thus step through the objects along the ray.
    float distance = 3;
    EXPECT_EQ(NameOf(manager.TestSelect(origin, along, &distance)), "F");
    EXPECT_FLOAT_EQ(distance, 5);
    EXPECT_EQ(manager.TestSelect(origin, along, &distance), nullptr);
    EXPECT_FLOAT_EQ(distance, 5) << "left as it was";
    distance = -100;
    EXPECT_EQ(NameOf(manager.TestSelect(origin, along, &distance)), "N");
    EXPECT_FLOAT_EQ(distance, 3);

    nearer->SetSelectionEnabled(false);
    EXPECT_EQ(NameOf(manager.TestSelect(origin, along, nullptr)), "F");
    far->SetSelectionEnabled(false);
    EXPECT_EQ(manager.TestSelect(origin, along, nullptr), nullptr);
    EXPECT_TRUE(log.empty()) << "picking tells no one";

    // Of equally distant objects the first registered wins.
    auto twin1 = Pickable("1", &log, {0, 4, 0}, 1);
    auto twin2 = Pickable("2", &log, {0, 4, 0}, 1);
    manager.AddObject(twin1.get());
    manager.AddObject(twin2.get());
    EXPECT_EQ(NameOf(manager.TestSelect(origin, {0, 1, 0}, nullptr)), "1");
}

TEST(SelectionManager3D, ObjectsBehindTheRayAreNotPicked)
{
    Log log;
    SelectionManager3D manager;
    // Covers x from −5 to −3, all of it behind a ray that starts at the origin and runs along +X.
    auto behind = Pickable("B", &log, {-4, 0, 0}, 1);
    manager.AddObject(behind.get());
    EXPECT_EQ(manager.TestSelect({0, 0, 0}, {1, 0, 0}, nullptr), nullptr);

    // From inside, an object is picked at the distance to its far side, on
    // whichever side of the start its centre is.
    float distance = -1;
    // The start is inside, past the centre, and the ray leaves at x = −3, after 0.5. From −4.5,
    // short of the centre, it leaves after 1.5. The distance is reset in between because the first
    // pick wrote 0.5 into it.
    EXPECT_EQ(NameOf(manager.TestSelect({-3.5f, 0, 0}, {1, 0, 0}, &distance)), "B");
    EXPECT_FLOAT_EQ(distance, 0.5f);
    distance = -1;
    EXPECT_EQ(NameOf(manager.TestSelect({-4.5f, 0, 0}, {1, 0, 0}, &distance)), "B");
    EXPECT_FLOAT_EQ(distance, 1.5f);

    // In front and behind: the one in front, even though the one behind is
    // nearer to the start.
    auto ahead = Pickable("A", &log, {10, 0, 0}, 1);
    manager.AddObject(ahead.get());
    EXPECT_EQ(NameOf(manager.TestSelect({0, 0, 0}, {1, 0, 0}, nullptr)), "A");
}

TEST(SelectionManager3D, AChildIsPickedWhereItsParentPutsIt)
{
    Log log;
    SelectionManager3D manager;
    Flarion::Body parent;
    auto child = Pickable("C", &log, {0, 1, 0}, 0.5f);
    child->SetParent(&parent);
    // Moved after the child was attached, so picking has to use the combined position (10, 1, 0),
    // which is entered at 10 − 0.5 = 9.5.
    parent.SetPosition({10, 0, 0});
    manager.AddObject(child.get());

    float distance = -1;
    EXPECT_EQ(NameOf(manager.TestSelect({0, 1, 0}, {1, 0, 0}, &distance)), "C");
    EXPECT_FLOAT_EQ(distance, 9.5f);
    EXPECT_EQ(manager.TestSelect({0, -5, 0}, {0, 1, 0}, nullptr), nullptr)
        << "nothing is left at the local position";
}

TEST(SelectionManager3D, PickingAHitReplacesTheSelectionAMissKeepsIt)
{
    Log log;
    SelectionManager3D manager;
    manager.SetMultipleMode(true);
    auto a = Pickable("A", &log, {5, 0, 0}, 1);
    auto b = Pickable("B", &log, {0, 5, 0}, 1);
    auto c = Pickable("C", &log, {0, 0, 5}, 1);
    for (auto* o : {a.get(), b.get(), c.get()})
        manager.AddObject(o);
    manager.Select(a.get());
    manager.Select(b.get());
    log.clear();

    EXPECT_EQ(manager.Select({0, 0, 0}, {0, 0, -1}, nullptr), nullptr);
    EXPECT_EQ(Names(manager.GetSelection()), "AB");
    EXPECT_TRUE(log.empty());

    float distance = 0;
    EXPECT_EQ(NameOf(manager.Select({0, 0, 0}, {0, 0, 1}, &distance)), "C");
    EXPECT_FLOAT_EQ(distance, 4);
    EXPECT_EQ(Names(manager.GetSelection()), "C");
    // The old selection is told in the order it was made, and before the new object is selected.
    EXPECT_EQ(log, (Log{"A:unselect", "B:unselect", "C:select"}));
}

TEST(SelectionManager3D, TheHighlightIsAUnitWireCubeInWhite)
{
    SelectionManager3D manager;
    const Flarion::Mesh* mesh = manager.GetHighlightMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetChunkCount(), 1);
    const Flarion::MeshChunk& chunk = mesh->GetChunk(0);
    EXPECT_EQ(chunk.vertexFormat, 0x142u);
    // Position takes 12 bytes, colour 4 and texture coordinates 8. The cast to VertexPCT below
    // relies on this layout.
    EXPECT_EQ(chunk.vertexSize, 24u);
    EXPECT_EQ(chunk.primitiveType, Gfx::PrimitiveType::LineList);
    // The counts are asserted rather than expected because the loops below read 8 vertices and 24
    // indices straight from the chunk.
    ASSERT_EQ(chunk.vertexCount, 8u);
    ASSERT_EQ(chunk.indexCount, 24u);
    EXPECT_EQ(chunk.primitiveCount, 12u);

    // Corner i has x, y, z at +0.5 as the table of the cube says: bottom
    // face (z = -0.5) counter-clockwise from (-,-), then the top face.
    const float corner[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
    const auto* vertices = reinterpret_cast<const Flarion::VertexPCT*>(chunk.vertices);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(vertices[i].position,
                  (Vector3{corner[i][0] / 2, corner[i][1] / 2, corner[i][2] / 2}))
            << i;
        EXPECT_EQ(vertices[i].colour.GetValue(), 0xFFFFFFFFu);
        EXPECT_EQ(vertices[i].uv, (Vector2{0, 0}));
    }
    const std::vector<uint16_t> lines(chunk.indices, chunk.indices + chunk.indexCount);
    EXPECT_EQ(lines, (std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                            6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7}));
    // Every line is one edge of the cube: its ends differ in one coordinate.
    for (int i = 0; i < 24; i += 2)
    {
        // An exact comparison works since ±0.5 and their differences have no rounding. A face
        // diagonal would give 2 and a diagonal through the cube 3.
        const Vector3 d = vertices[lines[i]].position - vertices[lines[i + 1]].position;
        EXPECT_EQ(LengthSquared(d), 1.0f) << "line " << i / 2;
    }

    const auto* material = dynamic_cast<const Flarion::NoTexMaterial*>(chunk.material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), "No Texture Material");
    EXPECT_EQ(material->GetTypeId(), 1u);
    EXPECT_FALSE(material->GetZWrite());
    EXPECT_TRUE(material->GetAlphaBlend());
    // One and One add the line's colour to what is already there, so white brings each channel to
    // its maximum over any background in a clamped target.
    EXPECT_EQ(material->GetSrcBlend(), Gfx::Blend::One);
    EXPECT_EQ(material->GetDstBlend(), Gfx::Blend::One);
}

// Queues on a recording device.
using HighlightQueue = RenderTest::RecordingTest;

TEST_F(HighlightQueue, EveryObjectOrTheSelected)
{
    Flarion::Render3D& render = R();
    Log log;
    SelectionManager3D manager;
    auto a = Pickable("A", &log, {1, 2, 3}, 1);
    auto b = Pickable("B", &log, {-4, 0, 0}, 2);
    manager.AddObject(a.get());
    manager.AddObject(b.get());
    const Flarion::MeshChunk& cube = manager.GetHighlightMesh()->GetChunk(0);

    manager.RenderSelectionHighlight(render, false);
    EXPECT_TRUE(render.GetWorldQueue().IsEmpty()) << "nothing selected";

    manager.RenderSelectionHighlight(render, true);
    ASSERT_EQ(render.GetWorldQueue().GetCount(), 2);
    // The unit cube scaled by 2.1 × radius at the object's position, in the
    // order the objects were registered.
    const float scales[2] = {2.1f, 4.2f};
    const Vector3 positions[2] = {{1, 2, 3}, {-4, 0, 0}};
    int i = 0;
    for (const Flarion::Render3D::Geometry* draw : render.GetWorldQueue())
    {
        // Only the first three diagonal elements and the translation are filled in; the rest,
        // including the last diagonal element, comes from the default matrix.
        Matrix4 expected;
        for (int axis = 0; axis < 3; ++axis)
            expected(axis, axis) = scales[i];
        expected.SetTranslation(positions[i]);
        EXPECT_TRUE(TestSupport::Near(draw->world, expected)) << i;
        EXPECT_EQ(draw->material, cube.material);
        EXPECT_EQ(draw->primitiveType, Gfx::PrimitiveType::LineList);
        EXPECT_EQ(draw->primitiveCount, 12u);
        ++i;
    }

    // Empties the queue; otherwise the two draws from before would be counted with the next one.
    render.Reset();
    manager.Select(b.get());
    manager.RenderSelectionHighlight(render, false);
    ASSERT_EQ(render.GetWorldQueue().GetCount(), 1);
    EXPECT_FLOAT_EQ((*render.GetWorldQueue().Begin())->world.GetTranslation().x, -4);
    render.Reset();
}

} // namespace
