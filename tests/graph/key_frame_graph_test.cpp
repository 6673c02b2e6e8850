// The key-frame editors bound to the graph control: what an edit in the
// graph does to the track, how the sibling graphs follow, and that undo
// brings every track back byte for byte.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "editors/uv_edit_dlg.h"
#include "foundation/properties/property_t.h"
#include "graph/colour_graph_observer.h"
#include "graph/colour_graph_visualiser.h"
#include "graph/float_graph_observer.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"
#include "graph/graph_options.h"
#include "graph/graph_point_editors.h"
#include "graph/property_key_frame_editors.h"
#include "graph/uv2_graph_sync_observer.h"
#include "graph/vector_graph_sync_observer.h"
#include "selection/undo_redo.h"
#include "selection/ur_property_change_cmd.h"
#include "tests/graph/graph_test_support.h"
#include "tests/render/image_files.h"
#include "tests/support/all_types_owner.h"

using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

// Keeps an undo history of property changes as the document does: a
// command at begin-change, dropped again at cancel-change.
class UndoRecorder : public PLib::PropertyOwnerObserver
{
public:
    // The command is made and pushed before the property changes, so it sits on top of the history
    // while the edit runs and OnCancelChange can find it there. The const_cast is needed because
    // the command takes a mutable property, while an observer is handed a const one.
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property& p, const void*) override
    {
        pending = new URPropertyChangeCmd(const_cast<PLib::Property*>(&p));
        history.PushUndo(pending);
        log.push_back("begin " + p.GetName().str());
    }
    void OnChange(PLib::PropertyOwner*, const PLib::Property& p) override
    {
        log.push_back("changed " + p.GetName().str());
    }
    // Takes the command of the cancelled change off the history again. It is popped and deleted
    // only while it is still on top, so a command pushed in between stays where it is. The log
    // entry is written in either case.
    void OnCancelChange(PLib::PropertyOwner*, const PLib::Property& p) override
    {
        if (pending && history.TopUndo() == pending)
            delete history.PopUndo();
        pending = nullptr;
        log.push_back("cancel " + p.GetName().str());
    }

    UndoRedo history{128};
    // Set at begin and cleared only at cancel, so after a completed change it still names that
    // change's command. It is used only for comparison with the top of the history, which holds
    // the command.
    URPropertyChangeCmd* pending = nullptr;
    // One entry per notification in order of arrival, such as "begin Rate" and "changed Rate". The
    // tests compare the whole list, so a notification too many fails them as surely as one too
    // few.
    Strings log;
};

namespace
{

// A property of the plug-in's KUID type, which no key-frame editor shows.
struct KUIDish
{
    int32_t user = 0, content = 0, revision = 0;
    bool operator==(const KUIDish&) const = default;
};

class PropertyKUIDish : public PLib::PropertyT<KUIDish>
{
public:
    PropertyKUIDish(const CString& name, KUIDish* value) : PropertyT(name, value, 0, 1010, "KUID")
    {
    }
    void Reset() override { *GetValuePtr() = {}; }
};

} // namespace

// The graph components with a shown 400 × 300 control, an owner with a
// track of every type, and an undo history listening to it.
class KeyFrameGraphTest : public ::testing::Test
{
protected:
    // The size is fixed and the control is on screen before a test starts, because the tests turn
    // graph values into pixels and send mouse events to them. The undo recorder is attached last,
    // once the owner is in the list the editors search.
    KeyFrameGraphTest() : comps(nullptr)
    {
        Ctrl().resize(400, 300);
        Ctrl().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Ctrl()));
        owners.PushBack(&owner);
        owner.AddObserver(&undo);
    }
    ~KeyFrameGraphTest() override { owner.RemoveObserver(&undo); }

    GraphCtrl& Ctrl() { return *comps.GetGraphCtrl(); }

    // Clicks the property's row: its editor shows the track.
    template <typename Editor>
    std::unique_ptr<Editor> Show(const char* name)
    {
        return GraphTest::ShowTrack<Editor>(owners, name);
    }

    // Serialises the track with the property's own WriteData and copies the result out of the
    // writer. Comparing two such copies covers everything the property stores, with no tolerance
    // for rounding.
    Bytes TrackBytes(const char* name) const
    {
        PLib::ByteWriter out;
        PLib::PropertyError error;
        EXPECT_TRUE(owner.Get(name).WriteData(out, error));
        return Bytes(out.GetData(), out.GetData() + out.GetPosition());
    }

    // The pixel of point i in graph g as it is now. A missing point is recorded as a failure and
    // gives a null QPoint, since an ASSERT cannot be used in a function that returns a value.
    QPoint At(int g, int i)
    {
        const Vector2* p = Ctrl().GetPointByIndex(g, i);
        EXPECT_NE(p, nullptr);
        return p ? Pixel(p->x, p->y) : QPoint();
    }
    QPoint Pixel(float x, float y) { return GraphTest::PixelOf(Ctrl(), x, y); }
    // Returns a copy, so a later edit does not change what a test has kept. There is no check
    // here: the point must exist.
    Vector2 Point(int g, int i) { return *Ctrl().GetPointByIndex(g, i); }
    // The y values of graph g in the order of its points, for comparing a whole graph at once.
    std::vector<float> Ys(int g)
    {
        std::vector<float> ys;
        for (const Vector2& p : Ctrl().GetGraph(g)->points)
            ys.push_back(p.y);
        return ys;
    }
    // One press, one move and one release. The modifier applies to the press alone, so a shift
    // drag here is one that began with shift held. Tests that need several moves or another
    // release position send the events themselves.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(&Ctrl(), Qt::LeftButton, m, from);
        QTest::mouseMove(&Ctrl(), to);
        QTest::mouseRelease(&Ctrl(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // The point y `value` gets when dragged to its pixel row.
    float YAt(float value)
    {
        float x = 0;
        float y = 0;
        const QPoint p = Pixel(0, value);
        Ctrl().Pixel2Point(p.x(), p.y(), x, y);
        return y;
    }

    // Members are destroyed in reverse order of declaration: the graph components go first, while
    // the owner and the tracks they show still exist, and the recorder goes last.
    UndoRecorder undo;
    PropertyIoTest::AllTypesOwner owner;
    PLib::PropertyOwnerList owners;
    GraphComponents comps;
};

// Constructing the components publishes them in the static graphComps pointer of the editor
// classes, which is how an editor made later finds the graph without being given it.
TEST_F(KeyFrameGraphTest, ComponentsAreMadeOnceAndTheEditorsFindThem)
{
    EXPECT_EQ(PropertyFloatKeyFrameEditor::graphComps, &comps);
    EXPECT_EQ(PropertyUV2KeyFrameEditor::graphComps, &comps);
    EXPECT_EQ(PropertyVector4KeyFrameEditor::graphComps, &comps);
    EXPECT_EQ(Ctrl().GetFunction(), comps.GetLinearFunction());
    EXPECT_TRUE(comps.GetColourObserver()->HasAlpha());
    EXPECT_TRUE(comps.GetColourEditor()->HasAlpha());
    EXPECT_EQ(comps.GetVectorEditor()->GetMode(), 1);
    EXPECT_TRUE(comps.GetVectorEditor()->IsNormalised());
    EXPECT_EQ(comps.GetVectorObserver()->GetFlags(), 0);
    EXPECT_EQ(ColourGraphVisualiser::prefHeight, 30);

    // Each editor's cell reads its label, and there is nothing to commit.
    CString text;
    PropertyColourKeyFrameEditor colour;
    colour.PropertyValueAsString(text);
    EXPECT_EQ(text, "Colour Frames");
    PropertyQuaternionKeyFrameEditor quaternion;
    quaternion.PropertyValueAsString(text);
    EXPECT_EQ(text, "Quaternion Frames");
    EXPECT_EQ(colour.GetWindow(), nullptr);
    EXPECT_TRUE(colour.EndEdit(false));

    // Clearing removes the graphs but leaves the linear function in place, so the control can be
    // used again straight away.
    comps.Clear();
    EXPECT_EQ(Ctrl().GetGraphCount(), 0);
    EXPECT_EQ(Ctrl().GetFunction(), comps.GetLinearFunction());
    {
        // A host that deletes the control first leaves the components
        // without one.
        QWidget host;
        // These components take the static pointer over from the fixture's. They are declared
        // after the host and so are destroyed before it.
        GraphComponents hosted(&host);
        EXPECT_EQ(hosted.GetGraphCtrl()->parentWidget(), &host);
        EXPECT_EQ(PropertyColourKeyFrameEditor::graphComps, &hosted);
        // From here the components hold no control. Their destruction at the end of the block has
        // to cope with that and must not delete the control a second time.
        delete hosted.GetGraphCtrl();
        EXPECT_EQ(hosted.GetGraphCtrl(), nullptr);
    }
    // Destroying the second set clears the pointer. It does not hand it back to the fixture's
    // components, although those are still alive.
    EXPECT_EQ(PropertyColourKeyFrameEditor::graphComps, nullptr);
}

// The track has a single key at 0.2, so showing it must add keys at 0 and at 1. Both insertions
// have to arrive as one begin and one change, or one undo would not take both back.
TEST_F(KeyFrameGraphTest, ShowingAFloatTrackAddsItsEndKeysAsOneUndoableChange)
{
    owner.rate.AddKey(0.2f, 3);
    // Taken before Show, because showing the track already changes it.
    const Bytes before = TrackBytes("Rate");
    auto editor = Show<PropertyFloatKeyFrameEditor>("Rate");

    // The key at 0.2 is now the middle one of three. The added end keys have the value 0 and do
    // not continue the neighbouring 3.
    ASSERT_EQ(owner.rate.GetKeyCount(), 3);
    float t = 0;
    float v = 0;
    owner.rate.GetKey(0, t, v);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(v, 0);
    owner.rate.GetKey(2, t, v);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "changed Rate"}));
    ASSERT_EQ(Ctrl().GetGraphCount(), 1);
    EXPECT_EQ(Ctrl().GetGraph(0)->name, "f");
    EXPECT_EQ(Ctrl().GetGraph(0)->colour, GraphOptions::GraphColourRef(0));
    EXPECT_EQ(Ctrl().GetGraph(0)->colour, 0x0000FFu); // red, the first default colour
    EXPECT_EQ(Ys(0), (std::vector<float>{0, 3, 0}));
    EXPECT_EQ(Ctrl().GetTitle(), "Rate");
    EXPECT_TRUE(Ctrl().AutoScale()); // the property has no range of its own
    EXPECT_EQ(Ctrl().GetObserver(), comps.GetFloatObserver());
    EXPECT_EQ(Ctrl().GetEditor(), comps.GetFloatEditor());
    // The outer keys keep their times and cannot be deleted.
    EXPECT_FALSE(Ctrl().RemovePoint(0, 0));
    // Index 2 is the last of the three points, so this and the call before it cover both ends.
    EXPECT_FALSE(Ctrl().RemovePoint(0, 2));

    // Undo takes the inserted keys back; the graph follows.
    ASSERT_TRUE(undo.history.Undo());
    EXPECT_EQ(TrackBytes("Rate"), before);
    EXPECT_EQ(Ys(0), (std::vector<float>{3}));

    // A track with both ends is shown as it is.
    undo.log.clear();
    // After the undo only the key at 0.2 is left. These two go straight into the track and not
    // through the property, so they leave no entry in the log.
    owner.rate.AddKey(0, 1);
    owner.rate.AddKey(1, 2);
    const Bytes complete = TrackBytes("Rate");
    // Leaving the editor and entering it again makes it load the track afresh. With keys at 0 and
    // 1 present it has nothing to insert, so the log stays empty and the bytes stay equal.
    editor->OnLostFocus(false);
    editor->EditMode();
    EXPECT_TRUE(undo.log.empty());
    EXPECT_EQ(TrackBytes("Rate"), complete);
}

// Goes through the edits in the order drag, add, delete, and then walks the history backwards. The
// keys at 0 and 1 are set beforehand so that showing the track adds no command of its own.
TEST_F(KeyFrameGraphTest, FloatEditsAreWrittenIntoTheTrackAndUndoneByteForByte)
{
    owner.rate.AddKey(0, 1);
    owner.rate.AddKey(0.5f, 2);
    owner.rate.AddKey(1, 3);
    auto editor = Show<PropertyFloatKeyFrameEditor>("Rate");
    const Bytes start = TrackBytes("Rate");

    // A drag that ends where it began changes nothing, wherever the button
    // is released.
    const QPoint home = At(0, 1);
    Drag(home, home);
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "cancel Rate"}));
    // This time the point really leaves its place and comes back before the button goes up. The
    // release lies far outside the control, so the test would fail if the release position were
    // taken as the last move.
    QTest::mousePress(&Ctrl(), Qt::LeftButton, Qt::NoModifier, home);
    QTest::mouseMove(&Ctrl(), home + QPoint(7, 10));
    QTest::mouseMove(&Ctrl(), home);
    QTest::mouseRelease(&Ctrl(), Qt::LeftButton, Qt::NoModifier, QPoint(-300, -300));
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "cancel Rate", "begin Rate", "cancel Rate"}));
    // Both commands were pushed at begin and dropped at cancel, so an edit without effect leaves
    // no empty undo step.
    EXPECT_EQ(undo.history.GetUndoCount(), 0);
    EXPECT_EQ(TrackBytes("Rate"), start);

    // A drag that moved: one change, and the graph is not rebuilt.
    undo.log.clear();
    const QPoint to = Pixel(0.6f, 2.5f);
    Drag(At(0, 1), to);
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "changed Rate"}));
    float t = 0;
    float v = 0;
    owner.rate.GetKey(1, t, v);
    // Key and graph point must be exactly equal, since one is written from the other. The
    // comparisons with 0.6 and 2.5 need a tolerance because the mouse can only reach whole pixels.
    EXPECT_EQ((Vector2{t, v}), Point(0, 1));
    EXPECT_NEAR(t, 0.6f, 0.01f);
    EXPECT_NEAR(v, 2.5f, 0.05f);
    const Bytes dragged = TrackBytes("Rate");

    // Adding and removing points are changes of their own.
    undo.log.clear();
    // The new key falls between 0 and about 0.6, so it becomes index 1 and the dragged key moves
    // up to index 2, which is the one selected and deleted next.
    Ctrl().AddPointAtPixel(0, Pixel(0.25f, 1.5f));
    ASSERT_EQ(owner.rate.GetKeyCount(), 4);
    owner.rate.GetKey(1, t, v);
    EXPECT_NEAR(t, 0.25f, 0.01f);
    Ctrl().Select(At(0, 2), false);
    Ctrl().OnCommand(GraphCtrl::CmdDeletePoint);
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "changed Rate", "begin Rate", "changed Rate"}));
    EXPECT_EQ(owner.rate.GetKeyCount(), 3);
    EXPECT_EQ(Ctrl().GetGraph(0)->GetCount(), 3);

    // The history holds drag, add and delete. Two undos take back the delete and the add and so
    // lead to the state after the drag; the third leads to the start.
    ASSERT_TRUE(undo.history.Undo());
    ASSERT_TRUE(undo.history.Undo());
    EXPECT_EQ(TrackBytes("Rate"), dragged);
    ASSERT_TRUE(undo.history.Undo());
    EXPECT_EQ(TrackBytes("Rate"), start);
    EXPECT_EQ(Ys(0), (std::vector<float>{1, 2, 3}));
    // Only the oldest command is redone, so the track is back at the drag and not at the later
    // add.
    ASSERT_TRUE(undo.history.Redo());
    EXPECT_EQ(TrackBytes("Rate"), dragged);
}

// The channels share their keys: a point added in one graph makes a key for all four, and the
// channels that were not given a value get 0.
TEST_F(KeyFrameGraphTest, AColourPointAddedToOneChannelAddsTheOthersAtZero)
{
    auto editor = Show<PropertyColourKeyFrameEditor>("Colours");
    ASSERT_EQ(Ctrl().GetGraphCount(), 4);
    EXPECT_EQ(Ctrl().GetGraph(0)->colour, 0x0000FFu);
    EXPECT_EQ(Ctrl().GetGraph(2)->colour, 0xFF0000u);
    EXPECT_EQ(Ctrl().GetVisualiser(), comps.GetColourVisualiser());
    EXPECT_FALSE(Ctrl().AutoScale());
    EXPECT_EQ(Ctrl().GetYMin(), 0);
    EXPECT_EQ(Ctrl().GetYMax(), 1);
    ASSERT_EQ(owner.colours.GetKeyCount(), 2); // (0, 0) and (1, 0), all bytes 0

    // Showing the empty track has just logged the insertion of its end keys. Clearing the log
    // leaves only the added point to be checked.
    undo.log.clear();
    // The value 0.5 stands for 127.5 of 255 and is stored as 127, so the fraction is cut off and
    // not rounded up to 128.
    Ctrl().AddPoint(1, {0.5f, 0.5f});
    ASSERT_EQ(owner.colours.GetKeyCount(), 3);
    float t = 0;
    Colour c;
    owner.colours.GetKey(1, t, c);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(c, Colour(0, 127, 0, 0));
    EXPECT_EQ(undo.log, (Strings{"begin Colours", "changed Colours"}));
    // Rebuilt from the keys: every channel has the point.
    for (int g : {0, 2, 3})
        EXPECT_EQ(Point(g, 1), (Vector2{0.5f, 0})) << g;
    EXPECT_EQ(Point(1, 1), (Vector2{0.5f, ColourGraphObserver::ByteToValue(127)}));

    // A value beyond the channel's range is held at 255, not wrapped.
    Ctrl().AddPoint(0, {0.75f, 300.0f / 255.0f});
    // The value given is 300 of 255. Kept in a byte without a limit it would wrap to 300 - 256 =
    // 44. The key is index 2, between those at 0.5 and 1.
    owner.colours.GetKey(2, t, c);
    EXPECT_EQ(c, Colour(255, 0, 0, 0));

    // Dragging "r" above the top stores 255, and the other channels of the
    // key move along.
    Drag(At(0, 1), Pixel(0.55f, 1) - QPoint(0, 100));
    // The mouse went 100 pixels above the row of 1, so red is held at the top. Green keeps the 127
    // from before, as only the time of the key is shared between the channels.
    owner.colours.GetKey(1, t, c);
    EXPECT_EQ(c.GetRed(), 255);
    EXPECT_EQ(c.GetGreen(), 127);
    EXPECT_EQ(Point(3, 1).x, t);
    EXPECT_EQ(Point(1, 1).x, t);
    EXPECT_NEAR(t, 0.55f, 0.01f);
}

// The selected point is in "r" but the edit alters "g". Whether something changed must therefore
// be decided on the whole key; a look at the selected point alone would cancel the edit.
TEST_F(KeyFrameGraphTest, AnEditThatChangesOnlyOtherChannelsIsStillAChange)
{
    auto editor = Show<PropertyColourKeyFrameEditor>("Colours");
    struct GreenOnly : GraphCtrlPointEditor
    {
        // Ignores the graph it is called for and writes into graph 1 at the same point index.
        // Returning true reports the edit as made.
        bool OnEdit(GraphCtrl& graph, int, int point) override
        {
            graph.GetPointByIndex(1, point)->y = 1;
            return true;
        }
    } greenOnly;
    Ctrl().SetEditor(&greenOnly, false);
    undo.log.clear();
    // The track was empty, so it has just the two inserted end keys, and index 1 is the one at
    // time 1.
    Ctrl().Select(At(0, 1), false); // "r" at the end
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    EXPECT_EQ(undo.log, (Strings{"begin Colours", "changed Colours"}));
    float t = 0;
    Colour c;
    owner.colours.GetKey(1, t, c);
    EXPECT_EQ(c, Colour(0, 255, 0, 0));
    // The editor is a local of this test while the control belongs to the fixture and outlives it,
    // so the pointer has to be taken out before the test returns.
    Ctrl().SetEditor(nullptr, false);
}

// Two commands that touch all four channels of a key at once. Each must reach the undo history as
// a single step, not as one step per channel.
TEST_F(KeyFrameGraphTest, MatchAllAndShiftDragsAreOneChangeEach)
{
    owner.colours.AddKey(0, Colour(10, 12, 14, 16));
    owner.colours.AddKey(0.5f, Colour(100, 110, 120, 130));
    owner.colours.AddKey(1, Colour(200, 210, 220, 230));
    auto editor = Show<PropertyColourKeyFrameEditor>("Colours");
    const Bytes start = TrackBytes("Colours");

    // Only the point in "r" is selected, yet the command copies all four channels from the key to
    // the left: 100, 110, 120, 130 become 10, 12, 14, 16.
    Ctrl().Select(At(0, 1), false);
    Ctrl().OnCommand(GraphCtrl::CmdMatchAllLeft);
    EXPECT_EQ(undo.log, (Strings{"begin Colours", "changed Colours"}));
    float t = 0;
    Colour c;
    owner.colours.GetKey(1, t, c);
    EXPECT_EQ(c, Colour(10, 12, 14, 16));

    // All four channels of the key under the mouse, dragged together.
    undo.log.clear();
    // Shift at the press selects the point of every channel at this key. Two moves follow, to show
    // that the number of mouse moves does not add to the number of changes.
    QTest::mousePress(&Ctrl(), Qt::LeftButton, Qt::ShiftModifier, At(1, 1));
    EXPECT_EQ(Ctrl().GetSelection().size(), 4u);
    QTest::mouseMove(&Ctrl(), Pixel(0.5f, 0.9f));
    QTest::mouseMove(&Ctrl(), Pixel(0.5f, 0.8f));
    QTest::mouseRelease(&Ctrl(), Qt::LeftButton, Qt::NoModifier, Pixel(0.5f, 0.8f));
    EXPECT_EQ(undo.log, (Strings{"begin Colours", "changed Colours"}));
    owner.colours.GetKey(1, t, c);
    // The channels started at 10, 12, 14 and 16 and end on one common byte. The drag therefore
    // puts each of them at the mouse's height and does not shift them by equal distances.
    const uint8_t byte = ColourGraphObserver::ValueToByte(Point(0, 1).y);
    EXPECT_EQ(c, Colour(byte, byte, byte, byte));

    // The first undo takes back the shift drag, the second the match.
    ASSERT_TRUE(undo.history.Undo());
    ASSERT_TRUE(undo.history.Undo());
    EXPECT_EQ(TrackBytes("Colours"), start);
}

// With normalising on, dragging one component makes the observer recompute the other, so that x² +
// y² stays 1.
TEST_F(KeyFrameGraphTest, ANormalisedVectorStaysAtUnitLength)
{
    auto* drift = static_cast<PLib::PropertyVector2KeyFrame*>(&owner.Get("Drift2"));
    // The settings are made on the property before Show, because showing the track is what passes
    // them on to the observer and the vector editor, as the checks below confirm.
    drift->SetNormalised(true);
    drift->SetXLabel("Across");
    // All three keys have unit length already. The middle one points down, which lets the test see
    // whether the sign of y survives.
    owner.drift2.AddKey(0, {0, 1});
    owner.drift2.AddKey(0.5f, {0, -1});
    owner.drift2.AddKey(1, {0, 1});
    auto editor = Show<PropertyVector2KeyFrameEditor>("Drift2");
    ASSERT_EQ(Ctrl().GetGraphCount(), 2);
    EXPECT_EQ(Ctrl().GetYMin(), -1);
    EXPECT_FALSE(Ctrl().AutoScale());
    EXPECT_EQ(comps.GetVectorObserver()->GetFlags(), 1);
    // Mode 0 stands for two components. The label for the third is still there with its default,
    // although this track has no z.
    EXPECT_EQ(comps.GetVectorEditor()->GetMode(), 0);
    EXPECT_EQ(comps.GetVectorEditor()->GetLabel(0), "Across");
    EXPECT_EQ(comps.GetVectorEditor()->GetLabel(2), "Z");

    // x to 0.6: y keeps its sign (negative) and the length stays 1.
    Drag(At(0, 1), Pixel(0.5f, 0.6f));
    // Graph 0 holds the x component, so the height of its point is x. It is read back from the
    // graph because the drag reaches 0.6 only to the nearest pixel.
    const float x = Point(0, 1).y;
    float t = 0;
    Vector2 v;
    owner.drift2.GetKey(1, t, v);
    EXPECT_EQ(v.x, x);
    EXPECT_NEAR(v.x, 0.6f, 0.01f);
    // For x = 0.6 the root is √(1 - 0.36) = 0.8. The y before the drag was -1, so the result is
    // -0.8.
    EXPECT_FLOAT_EQ(v.y, -std::sqrt(1 - x * x));
    EXPECT_EQ(Point(1, 1).y, v.y);

    // Beyond 1: held at 1, and y becomes 0.
    Drag(At(0, 1), Pixel(0.5f, 1) - QPoint(0, 100));
    // With x held at 1 nothing is left for y: √(1 - 1) = 0. An x above 1 would make the root that
    // of a negative number.
    owner.drift2.GetKey(1, t, v);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 0);
}

// The mode is given as its number of components less two, as the
// components make the observer.
TEST(VectorGraphSyncObserverTest, TheModeIsTakenAsANumber)
{
    using O = VectorGraphSyncObserver;
    struct Case
    {
        int mode;
        O::Mode expected;
    };
    // The numbers 0, 1 and 2 are the modes for two, three and four components. A number outside
    // that range goes to the nearest end: -1 to the first mode and 7 to the last.
    for (const Case c : {Case{0, O::Vector2Mode}, Case{1, O::Vector3Mode},
                         Case{2, O::QuaternionMode}, Case{-1, O::Vector2Mode},
                         Case{7, O::QuaternionMode}})
    {
        const O observer(c.mode, 1);
        EXPECT_EQ(observer.GetMode(), c.expected) << c.mode;
        EXPECT_EQ(observer.GetFlags(), 1);
    }
}

// Without normalising, the sibling components keep their values when one is dragged, and only the
// time of the key moves in all three graphs.
TEST_F(KeyFrameGraphTest, VectorSiblingsFollowAndTheRangeTakesInTheKeys)
{
    owner.drift3.AddKey(0, {0, 0, 0});
    owner.drift3.AddKey(0.5f, {4, -7, 2});
    owner.drift3.AddKey(1, {0, 0, 0});
    auto editor = Show<PropertyVector3KeyFrameEditor>("Drift3");
    ASSERT_EQ(Ctrl().GetGraphCount(), 3);
    EXPECT_EQ(Ctrl().GetGraph(2)->name, "z");
    EXPECT_EQ(Ctrl().GetGraph(2)->colour, GraphOptions::GraphColourRef(2));
    // The property's −1 … 1 widened to the keys: −7 … 4.
    EXPECT_LE(Ctrl().GetYMin(), -7);
    EXPECT_GE(Ctrl().GetYMax(), 4);

    // Moves the y of the middle key from -7 to about -5 and its time from 0.5 to about 0.3. The x
    // of 4 and the z of 2 must come through exactly.
    Drag(At(1, 1), Pixel(0.3f, -5));
    float t = 0;
    Vector3 v;
    owner.drift3.GetKey(1, t, v);
    EXPECT_EQ(v.x, 4);
    EXPECT_EQ(v.z, 2);
    EXPECT_EQ(v.y, Point(1, 1).y);
    // All three graphs draw the same key, so after the drag their points must share one time,
    // which is also the one stored in the track.
    EXPECT_EQ(Point(0, 1).x, Point(1, 1).x);
    EXPECT_EQ(Point(2, 1).x, Point(1, 1).x);
    EXPECT_EQ(t, Point(1, 1).x);
}

TEST_F(KeyFrameGraphTest, AQuaternionPointAddedToWIsTheIdentity)
{
    auto editor = Show<PropertyQuaternionKeyFrameEditor>("Spin");
    ASSERT_EQ(Ctrl().GetGraphCount(), 4);
    EXPECT_EQ(Ctrl().GetGraph(3)->name, "w");
    EXPECT_EQ(comps.GetVectorObserver()->GetFlags(), 1);
    EXPECT_EQ(comps.GetVectorEditor()->GetMode(), 2);
    float t = 0;
    Quaternion q;
    // At this moment index 1 is the end key at time 1. After the point below is added, the same
    // index means the new key at 0.5.
    owner.spin.GetKey(1, t, q);
    EXPECT_EQ(q.w, 1); // the end keys are identities too

    // Adding 1 to "w" with the other three at 0 gives (0, 0, 0, 1), the rotation that turns
    // nothing and a quaternion of unit length.
    Ctrl().AddPoint(3, {0.5f, 1});
    ASSERT_EQ(owner.spin.GetKeyCount(), 3);
    owner.spin.GetKey(1, t, q);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    EXPECT_EQ(q.w, 1);
}

TEST_F(KeyFrameGraphTest, UVPointsStayWithinOneAndTheEditorGetsTheTexture)
{
    // Set before the track is shown. The check below compares addresses, so the editor has to
    // refer to the owner's own string and not to a copy of it.
    owner.file = "/textures/smoke.tga";
    auto editor = Show<PropertyUV2KeyFrameEditor>("Frames");
    ASSERT_EQ(Ctrl().GetGraphCount(), 4);
    EXPECT_EQ(Ctrl().GetGraph(1)->name, "v1");
    EXPECT_EQ(comps.GetUVEditor()->GetTextureFile(), &owner.file);
    // A fixed range of -2 to 2 puts the height 1.5 inside the graph, so the limit of 1 comes from
    // the observer and not from the edge of the control.
    Ctrl().SetAutoScale(false);
    Ctrl().SetYScale(-2, 2);

    // The end key's "v1" lies under its "u1": the preferred graph wins.
    Ctrl().SetPreferredGraph(1);
    Drag(At(1, 1), Pixel(1, 1.5f));
    float t = 0;
    Vector4 v;
    // The end key inserted into an empty UV track is (0, 0, 1, 1). The drag asked for 1.5 in the
    // second component and got 1, and the other three are as inserted. The time stays 1 because it
    // is an outer key.
    owner.frames.GetKey(1, t, v);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.z, 1);
    EXPECT_EQ(v.w, 1);

    // A plain Vector4 track with the UV editor: no texture.
    auto plain = Show<PropertyUV2KeyFrameEditor>("Ramp");
    EXPECT_EQ(comps.GetUVEditor()->GetTextureFile(), nullptr);
}

// Each attempt must be turned down before anything is touched: the graph keeps showing "Rate", and
// no end keys are written into the track that was refused.
TEST_F(KeyFrameGraphTest, TracksAndTypesItDoesNotShowLeaveTheGraphAsItWas)
{
    auto editor = Show<PropertyFloatKeyFrameEditor>("Rate");
    const int points = Ctrl().GetGraph(0)->GetCount();
    // Checked after every attempt. The number of points and the title would show if another track
    // had replaced "Rate", even one with a single graph.
    const auto unchanged = [&]
    {
        EXPECT_EQ(Ctrl().GetGraphCount(), 1);
        EXPECT_EQ(Ctrl().GetGraph(0)->GetCount(), points);
        EXPECT_EQ(Ctrl().GetTitle(), "Rate");
    };
    auto vector4 = Show<PropertyVector4KeyFrameEditor>("Ramp");
    unchanged();
    EXPECT_EQ(owner.ramp.GetKeyCount(), 0);

    // A KUID (or any type that is no track) under a key-frame editor.
    KUIDish kuid;
    owner.AddProperty(new PropertyKUIDish("Content", &kuid), "Tracks");
    auto kuidEditor = Show<PropertyFloatKeyFrameEditor>("Content");
    unchanged();
    // A track of another type under the float editor.
    auto wrongType = Show<PropertyFloatKeyFrameEditor>("Colours");
    unchanged();
    // No end keys were added, so the type was checked before the track was completed.
    EXPECT_EQ(owner.colours.GetKeyCount(), 0);
    // A non-track vector property.
    auto vector = Show<PropertyVector2KeyFrameEditor>("Offset");
    unchanged();
}

// Scale commands given to the control are written to the property, and showing the track again
// reads them back from there.
TEST_F(KeyFrameGraphTest, TheScaleSettingsAreKeptInTheProperty)
{
    auto editor = Show<PropertyUV2KeyFrameEditor>("Frames");
    auto& frames = static_cast<PLib::PropertyKeyFrameBase&>(owner.Get("Frames"));
    // The handler is set up before the command, because the command runs its dialog modally and
    // does not return until the handler has closed it.
    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            dialog->findChild<QLineEdit*>("edit1031")->setText("2");
            dialog->findChild<QLineEdit*>("edit1032")->setText("5");
            QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        });
    Ctrl().OnCommand(GraphCtrl::CmdSetScaleY);
    EXPECT_EQ(frames.GetYScaleMin(), 2);
    EXPECT_EQ(frames.GetYScaleMax(), 5);
    // Entering a range by hand switches automatic scaling off. The next command toggles it on, and
    // its second call off again, so that the entered range counts when the track is shown again
    // below.
    EXPECT_FALSE(frames.IsYAutoScale());
    Ctrl().OnCommand(GraphCtrl::CmdAutoScale);
    EXPECT_TRUE(frames.IsYAutoScale());
    Ctrl().OnCommand(GraphCtrl::CmdAutoScale);

    // Shown again: the property's range; an x scale of 0 shows as 1.
    frames.SetXScale(0);
    // Emptying the graph and entering the editor anew makes sure that the values checked next come
    // from the property and are not left over in the control.
    comps.Clear();
    editor->OnLostFocus(false);
    editor->EditMode();
    EXPECT_FALSE(Ctrl().AutoScale());
    // The inserted UV keys hold values of 0 and 1, which lie outside 2 to 5. For this track the
    // range is not widened to them, unlike that of the float track further down.
    EXPECT_EQ(Ctrl().GetYMin(), 2);
    EXPECT_EQ(Ctrl().GetYMax(), 5);
    EXPECT_EQ(Ctrl().GetXScale(), 1);

    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "Float Edit");
            dialog->findChild<QLineEdit*>("edit1025")->setText("60");
            QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        });
    Ctrl().OnCommand(GraphCtrl::CmdSetScaleX);
    // The entered scale must reach both places: the property, so that it is kept, and the control,
    // so that it is seen.
    EXPECT_EQ(frames.GetXScale(), 60);
    EXPECT_EQ(Ctrl().GetXScale(), 60);

    // A float track's range also takes in its keys (and 0).
    auto rate = Show<PropertyFloatKeyFrameEditor>("Rate");
    auto& rateProperty = static_cast<PLib::PropertyKeyFrameBase&>(owner.Get("Rate"));
    rateProperty.SetYScaleMin(2);
    rateProperty.SetYScaleMax(5);
    rateProperty.SetYAutoScale(false);
    rate->OnLostFocus(false);
    rate->EditMode();
    // The range set is 2 to 5, but the end keys inserted into "Rate" have the value 0, so the
    // lower limit drops to 0 while the upper one stays.
    EXPECT_EQ(Ctrl().GetYMin(), 0);
    EXPECT_EQ(Ctrl().GetYMax(), 5);
}

TEST_F(KeyFrameGraphTest, ADoubleClickEditsTheKeyInItsDialog)
{
    owner.rate.AddKey(0, 1);
    owner.rate.AddKey(0.5f, 2);
    owner.rate.AddKey(1, 3);
    auto editor = Show<PropertyFloatKeyFrameEditor>("Rate");
    // Has to be in place before the double click, which opens the dialog for the key at 0.5. The
    // handler also checks that the dialog starts from the key's present value.
    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1025")->text(), "2.0");
            dialog->findChild<QLineEdit*>("edit1025")->setText("2.75");
            QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        });
    QTest::mouseDClick(&Ctrl(), Qt::LeftButton, Qt::NoModifier, At(0, 1));
    QTest::mouseRelease(&Ctrl(), Qt::LeftButton, Qt::NoModifier, At(0, 1));
    float t = 0;
    float v = 0;
    owner.rate.GetKey(1, t, v);
    EXPECT_EQ(v, 2.75f);
    // The whole double click amounts to one change. The button events that belong to it must not
    // leave a begin or cancel of their own.
    EXPECT_EQ(undo.log, (Strings{"begin Rate", "changed Rate"}));
}

// The observer refers to a track inside the owner, so it has to let go when the owner is destroyed
// or the next edit would write into freed memory.
TEST_F(KeyFrameGraphTest, AnOwnerThatGoesTakesItsTrackOutOfTheGraph)
{
    auto gone = std::make_unique<PropertyIoTest::AllTypesOwner>("Gone");
    PLib::PropertyOwnerList list;
    list.PushBack(gone.get());
    {
        // The editor lives only in this block. The track stays bound to the observer after it is
        // gone, which the check after the block relies on.
        PropertyFloatKeyFrameEditor editor;
        editor.SetProperty("Rate", "Tracks");
        editor.Init(nullptr, &list);
        editor.EditMode();
    }
    ASSERT_EQ(comps.GetFloatObserver()->GetFrames(), &gone->rate);
    // Destroys the owner and its track while the graph still shows the points.
    gone.reset();
    EXPECT_EQ(comps.GetFloatObserver()->GetFrames(), nullptr);
    EXPECT_EQ(comps.GetFloatObserver()->GetProperty(), nullptr);
    // The points still shown change nothing any more.
    Drag(At(0, 0), At(0, 0) - QPoint(0, 20));
    // Nothing is checked after these edits; the test passes if they run without touching the
    // destroyed track.
    Ctrl().AddPoint(0, {0.5f, 0.5f});
}

// Runs the same drag, undo and redo over every kind of track that an editor can show. Each track
// gets keys at 0 and 1, so showing it inserts nothing, and a middle key at 0.5 to drag.
TEST_F(KeyFrameGraphTest, EveryShownTrackComesBackByteForByteAfterUndo)
{
    owner.rate.AddKey(0, 1);
    owner.rate.AddKey(0.5f, 0.5f);
    owner.rate.AddKey(1, 0);
    owner.colours.AddKey(0, Colour(1, 2, 3, 4));
    owner.colours.AddKey(0.5f, Colour(50, 60, 70, 80));
    owner.colours.AddKey(1, Colour(9, 8, 7, 6));
    owner.drift2.AddKey(0, {0.1f, 0.2f});
    owner.drift2.AddKey(0.5f, {0.3f, 0.4f});
    owner.drift2.AddKey(1, {0.5f, 0.6f});
    owner.drift3.AddKey(0, {0.1f, 0.2f, 0.3f});
    owner.drift3.AddKey(0.5f, {0.4f, 0.5f, 0.6f});
    owner.drift3.AddKey(1, {0.7f, 0.8f, 0.9f});
    owner.spin.AddKey(0, {});
    owner.spin.AddKey(0.5f, {0.5f, 0.5f, 0.5f, 0.5f});
    owner.spin.AddKey(1, {});
    owner.frames.AddKey(0, {0, 0, 0.5f, 0.5f});
    owner.frames.AddKey(0.5f, {0.25f, 0.25f, 0.75f, 0.75f});
    owner.frames.AddKey(1, {0.5f, 0.5f, 1, 1});

    struct Case
    {
        const char* name;
        // Each Show returns a pointer to its own editor class. Wrapping the calls in functions
        // that return the base class lets one loop handle them all.
        std::function<std::unique_ptr<PLib::PropertyEditor>()> show;
    };
    const Case cases[] = {
        {"Rate",
         [&]
         {
             return Show<PropertyFloatKeyFrameEditor>("Rate");
         }},
        {"Colours",
         [&]
         {
             return Show<PropertyColourKeyFrameEditor>("Colours");
         }},
        {"Drift2",
         [&]
         {
             return Show<PropertyVector2KeyFrameEditor>("Drift2");
         }},
        {"Drift3",
         [&]
         {
             return Show<PropertyVector3KeyFrameEditor>("Drift3");
         }},
        {"Spin",
         [&]
         {
             return Show<PropertyQuaternionKeyFrameEditor>("Spin");
         }},
        {"Frames",
         [&]
         {
             return Show<PropertyUV2KeyFrameEditor>("Frames");
         }},
    };
    for (const Case& c : cases)
    {
        // Held until the end of the round, so that the editor is there while its track is dragged,
        // undone and redone.
        auto editor = c.show();
        undo.log.clear();
        const Bytes before = TrackBytes(c.name);
        // The tracks have different ranges of their own. One fixed range for all of them makes the
        // same drag target valid in every round.
        Ctrl().SetAutoScale(false);
        Ctrl().SetYScale(-1, 1);
        Drag(At(0, 1), Pixel(0.4f, 0.2f));
        const Bytes after = TrackBytes(c.name);
        // Without this check a drag that missed the point would pass, since undo would then have
        // nothing to bring back.
        EXPECT_NE(after, before) << c.name;
        EXPECT_EQ(undo.log,
                  (Strings{"begin " + std::string(c.name), "changed " + std::string(c.name)}));
        ASSERT_TRUE(undo.history.Undo()) << c.name;
        EXPECT_EQ(TrackBytes(c.name), before) << c.name;
        // The graph shows the track again.
        EXPECT_NEAR(Point(0, 1).x, 0.5f, 1e-6f) << c.name;
        ASSERT_TRUE(undo.history.Redo()) << c.name;
        EXPECT_EQ(TrackBytes(c.name), after) << c.name;
        // Leaves the track as it was before the round, after redo has shown that the changed bytes
        // can be reached again too.
        ASSERT_TRUE(undo.history.Undo()) << c.name;
    }
}

namespace
{

// Replaces the whole text of a dialog's edit as the user types it.
void Type(QWidget* dialog, const char* edit, const char* text)
{
    auto* box = dialog->findChild<QLineEdit*>(edit);
    ASSERT_NE(box, nullptr) << edit;
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Confirms the dialog. Each handler ends with this, because the command that opened the dialog
// waits until it is closed.
void PressOK(QWidget* dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
}

} // namespace

TEST_F(KeyFrameGraphTest, ThePointEditorsOpenTheDialogOfTheirType)
{
    owner.colours.AddKey(0, Colour(0, 0, 0, 0));
    owner.colours.AddKey(0.5f, Colour(50, 60, 70, 80));
    owner.colours.AddKey(1, Colour(0, 0, 0, 0));
    auto colour = Show<PropertyColourKeyFrameEditor>("Colours");
    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "Colour Chooser");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1021")->text(), "50");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1024")->text(), "80");
            Type(dialog, "edit1021", "255");
            PressOK(dialog);
        });
    undo.log.clear();
    // The point selected is the one in "g", yet the dialog opens with the whole key, and the
    // handler changes its red.
    Ctrl().Select(At(1, 1), false);
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    float t = 0;
    Colour c;
    owner.colours.GetKey(1, t, c);
    // Only red was typed over. The other three channels went through the dialog and came back as
    // they were.
    EXPECT_EQ(c, Colour(255, 60, 70, 80));
    EXPECT_EQ(undo.log, (Strings{"begin Colours", "changed Colours"}));

    owner.drift3.AddKey(0, {});
    owner.drift3.AddKey(0.5f, {0.5f, -0.25f, 2});
    owner.drift3.AddKey(1, {});
    auto vector = Show<PropertyVector3KeyFrameEditor>("Drift3");
    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "Vector Editor");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1019")->text(), "-0.25");
            Type(dialog, "edit1018", "1.5");
            PressOK(dialog);
        });
    // Selects x, and the dialog again carries all three components: -0.25 and 2 must come back
    // exactly.
    Ctrl().Select(At(0, 1), false);
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    Vector3 v;
    owner.drift3.GetKey(1, t, v);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -0.25f);
    EXPECT_EQ(v.z, 2);

    // The quaternion editor confirmed without a change: nothing changed.
    owner.spin.AddKey(0, {});
    owner.spin.AddKey(0.5f, {0, 0, 0.6f, 0.8f});
    owner.spin.AddKey(1, {});
    auto spin = Show<PropertyQuaternionKeyFrameEditor>("Spin");
    // The middle key has unit length, 0.36 + 0.64 = 1. The bytes are compared because even the
    // smallest rounding on the way through the dialog would show in them.
    const Bytes spinBefore = TrackBytes("Spin");
    GraphTest::WhenModalOpens(
        [](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "Quaternion Editor");
            PressOK(dialog);
        });
    undo.log.clear();
    Ctrl().Select(At(2, 1), false);
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    EXPECT_EQ(TrackBytes("Spin"), spinBefore);
    // Pressing OK is not enough to count as a change. The key is compared with what it was, and
    // since it is equal the change is cancelled and leaves no undo step.
    EXPECT_EQ(undo.log, (Strings{"begin Spin", "cancel Spin"}));
}

TEST_F(KeyFrameGraphTest, TheUVEditorShowsTheTrackTexture)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "flarions_uv_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "frames.png";
    // All 16 pixels have the same colour, so the pixel taken from the dialog is the expected one
    // whatever part of the image or scale is shown.
    RenderTest::WriteImage(image, RenderTest::ImageKind::Png, 4, 4,
                           std::vector<uint32_t>(16, 0xFF20C040u));
    owner.file = image.string();
    owner.frames.AddKey(0, {0, 0, 0.5f, 0.5f});
    owner.frames.AddKey(1, {0.5f, 0.5f, 1, 1});
    auto editor = Show<PropertyUV2KeyFrameEditor>("Frames");
    QColor shown;
    GraphTest::WhenModalOpens(
        [&](QWidget* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), "UV Edit");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edit1003")->text(), "0.5");
            auto* uv = static_cast<CUVEditDlg*>(dialog);
            // The dialog exists only while the command runs, so the picture is taken inside the
            // handler and its colour carried out through the captured variable.
            shown = dialog->grab().toImage().pixelColor(uv->GetImageRect().center());
            Type(dialog, "edit1004", "0.75");
            PressOK(dialog);
        });
    Ctrl().Select(At(0, 0), false);
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    // The image was filled with 0xFF20C040: the lower three bytes are red 0x20, green 0xC0 and
    // blue 0x40, and the top byte is the opaque alpha.
    EXPECT_EQ(shown, QColor(0x20, 0xC0, 0x40));
    float t = 0;
    Vector4 v;
    owner.frames.GetKey(0, t, v);
    // The edit typed into holds the fourth component. The third, shown as 0.5, is unchanged.
    EXPECT_EQ(v.w, 0.75f);
    EXPECT_EQ(v.z, 0.5f);

    // A texture that cannot be read: the dialog still runs, without it.
    owner.file = (dir / "missing.png").string();
    // The first point is still selected, so the command opens its dialog again. The new path needs
    // no second Show, because the editor refers to the owner's string.
    GraphTest::WhenModalOpens([](QWidget* dialog) { PressOK(dialog); });
    Ctrl().OnCommand(GraphCtrl::CmdEditPoint);
    std::filesystem::remove_all(dir);
}
