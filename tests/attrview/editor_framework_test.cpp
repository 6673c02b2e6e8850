// The editor base, its change observer, the child controls and the registry.
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "attrview/child_controls.h"
#include "attrview/property_bool_editor.h"
#include "attrview/property_edit_box_editor.h"
#include "attrview/property_editor.h"
#include "attrview/property_editor_factory.h"
#include "attrview/property_file_name_editor.h"
#include "attrview/property_flag_enum_editor.h"
#include "attrview_test_support.h"
#include "platform/message_box.h"

using namespace PLib;
using AttrviewTest::ScalarOwner;

namespace
{

// An editor without child controls that records its calls.
class ProbeEditor : public PropertyEditor
{
public:
    // Accepts in each case, so a failed entry into edit mode is not covered by this probe. The
    // counter shows whether a click called it again.
    bool BeginEdit() override
    {
        ++begins;
        return true;
    }
    // Counts the call and keeps the flag even when it refuses. With endAccepts false the base has
    // to stay in edit mode.
    bool EndEdit(bool cancel) override
    {
        lastCancel = cancel;
        ++ends;
        return endAccepts;
    }
    // Stands for writing the value to the owners. Here it only counts, so a test can tell a commit
    // from a plain end of editing.
    void UpdateValue() override { ++commits; }
    void PropertyValueAsString(CString& text) override { text = "probe"; }
    void OnValuesChanged() override { ++refreshes; }

    using PropertyEditor::ForceEdit;
    using PropertyEditor::KillEdit;
    using PropertyEditor::SetModified;
    using PropertyEditor::SetOwnersValue;
    using PropertyEditor::UpdateMe;

    // Public counters, so the tests compare exact numbers of calls. They are not reset between
    // steps, which makes the later expectations running totals.
    int begins = 0, ends = 0, commits = 0, refreshes = 0;
    bool lastCancel = false;
    bool endAccepts = true;
};

class ProbeFactory : public PropertyEditorFactory
{
public:
    // The base constructor enters the factory in the registry under this name, so creating the
    // object is all a plug-in has to do.
    ProbeFactory(PropertyEditorFactoryDB* registry, const char* name)
        : PropertyEditorFactory(registry, name)
    {
    }
    // The caller owns the new editor; the tests below wrap it in a unique_ptr.
    PropertyEditor* Create() override { return new ProbeEditor; }
};

} // namespace

// Walks one editor through three edits: left unmodified, cancelled, and committed. Only the last
// may reach UpdateValue.
TEST(PropertyEditorCycle, ClickEntersEditModeAndLosingFocusCommitsWhenModified)
{
    ProbeEditor editor;
    EXPECT_EQ(editor.GetTypeId(), AttrviewItem::EditorItem);
    // Before the first click the position reads -1, which cannot be mistaken for a click at the
    // left edge, x = 0.
    EXPECT_EQ(editor.GetClickX(), -1);
    EXPECT_TRUE(editor.OnLClick(QPoint(12, 3)));
    EXPECT_TRUE(editor.IsEditing());
    EXPECT_EQ(editor.begins, 1);
    EXPECT_EQ(editor.GetClickX(), 12);
    EXPECT_EQ(editor.GetClickY(), 3);
    editor.OnLClick(QPoint(1, 1)); // already editing: no second BeginEdit
    EXPECT_EQ(editor.begins, 1);

    // Not modified: nothing is committed.
    EXPECT_TRUE(editor.OnLostFocus(false));
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_EQ(editor.commits, 0);

    editor.OnLClick(QPoint());
    // SetModified stands in for typing. Without it the cancel below would prove nothing, since an
    // unmodified edit is not committed anyway.
    editor.SetModified(true);
    EXPECT_TRUE(editor.OnLostFocus(true)); // cancel never commits
    EXPECT_EQ(editor.commits, 0);
    EXPECT_TRUE(editor.lastCancel);
    // The flag is cleared on a cancel too. If it survived, the next edit would commit although
    // nothing had been typed in it.
    EXPECT_FALSE(editor.IsModified());

    editor.OnLClick(QPoint());
    editor.SetModified(true);
    EXPECT_TRUE(editor.OnLostFocus(false));
    EXPECT_EQ(editor.commits, 1);
    EXPECT_TRUE(editor.OnLostFocus(false)); // in view mode: nothing to do
    // One end for each of the three edits. The fourth OnLostFocus found the editor in view mode
    // and did not call EndEdit.
    EXPECT_EQ(editor.ends, 3);
}

// The commit does not depend on EndEdit's answer: the value is written once, the modified flag is
// cleared, and only the change to view mode is held back. A later attempt therefore does not write
// the same value again.
TEST(PropertyEditorCycle, RefusedEndCommitsButStaysInEditMode)
{
    ProbeEditor editor;
    editor.EditMode();
    editor.SetModified(true);
    editor.endAccepts = false;
    // The result tells whether the editor really left edit mode, not whether the value was
    // written.
    EXPECT_FALSE(editor.ViewMode(false));
    EXPECT_EQ(editor.commits, 1);
    EXPECT_TRUE(editor.IsEditing());
    EXPECT_FALSE(editor.IsModified());
}

// The editor is never given to a list by Init. ForceEdit can still act on the editor alone, while
// KillEdit and UpdateMe go through the list and so have no effect.
TEST(PropertyEditorCycle, WithoutAListForceEditEntersEditModeAndTheRestDoesNothing)
{
    ProbeEditor editor;
    EXPECT_TRUE(editor.ForceEdit());
    EXPECT_TRUE(editor.IsEditing());
    editor.SetModified(true);
    // Asks for an end with commit on a modified editor. That the edit stays open with zero commits
    // shows the call did nothing.
    editor.KillEdit(false);
    editor.UpdateMe();
    EXPECT_TRUE(editor.IsEditing());
    EXPECT_EQ(editor.commits, 0);
    EXPECT_EQ(editor.GetWindow(), nullptr);
}

TEST(PropertyEditorOwners, DescriptionsCommitsAndRegistrations)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    b.FindProperty("Count")->SetToolTip("B's tip.");
    b.FindProperty("Count")->SetDescription("B's text.");
    // The list holds plain pointers to the two owners on the stack. The order matters: b is pushed
    // last, so its texts are the ones the editor shows.
    PropertyOwnerList owners;
    owners.PushBack(&a);
    owners.PushBack(&b);
    {
        // Lives on the heap in an inner scope so that it is destroyed before both owners. The
        // lines after the scope depend on that order.
        auto editor = std::make_unique<ProbeEditor>();
        editor->SetProperty("Count", "Emitter");
        // A null list is allowed here. The owners alone are enough to read the descriptions, write
        // values and observe changes.
        editor->Init(nullptr, &owners);
        EXPECT_EQ(editor->GetPropertyName(), "Count");
        EXPECT_EQ(editor->GetPropertyGroup(), "Emitter");
        EXPECT_EQ(editor->GetOwners(), &owners);
        // The last owner with the property decides.
        EXPECT_EQ(editor->GetToolTip(), "B's tip.");
        EXPECT_EQ(editor->GetDescription(), "B's text.");
        CString name;
        editor->GetName(name);
        EXPECT_EQ(name, "Count");

        // One owner refuses; the other still takes the value.
        b.refuse = true;
        const int32_t value = 42;
        // One refusal makes the whole result false, but the values already taken are not rolled
        // back: a goes to 42 while b keeps 7.
        EXPECT_FALSE(editor->SetOwnersValue(PropertyTypeIds::Int, &value, false));
        EXPECT_EQ(a.count, 42);
        EXPECT_EQ(b.count, 7);

        Platform::MessageRecorder recorder;
        // Sends message boxes to the recorder until the end of the scope, so no real box blocks
        // the test. Declared after the recorder, it is destroyed before it.
        Platform::ScopedMessageSink sink(recorder);
        // The last argument asks for the error to be shown. a accepts 42 again and only b refuses,
        // hence exactly one message; the call above with false left none to count.
        EXPECT_FALSE(editor->SetOwnersValue(PropertyTypeIds::Int, &value, true));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, "Refused by B.");
        EXPECT_EQ(recorder.Messages()[0].caption, "Propery Error");
        // A value of the wrong type id is never written through the pointer.
        EXPECT_FALSE(editor->SetOwnersValue(PropertyTypeIds::Float, &value, false));
        EXPECT_FLOAT_EQ(a.rate, 1.5f);
        b.refuse = false;

        // Changes of the edited property reach the editor, also through a
        // rename of the owner for the "Name" row.
        const int before = editor->refreshes;
        const int32_t other = 3;
        // A change in one of the two owners is enough for a refresh.
        a.FindProperty("Count")->SetValue(&other, nullptr);
        EXPECT_EQ(editor->refreshes, before + 1);
        const float rate = 2.0f;
        // Rate belongs to the same owner but is not the edited property, so the observer has to
        // filter it out.
        a.FindProperty("Rate")->SetValue(&rate, nullptr);
        EXPECT_EQ(editor->refreshes, before + 1);
    }
    // The editor left both owners when it went: notifying them now reaches
    // no freed observer (AddressSanitizer watches).
    const int32_t last = 1;
    // Succeeds only if the editor removed its observers in its destructor; otherwise the
    // notification would call into freed memory.
    EXPECT_TRUE(a.FindProperty("Count")->SetValue(&last, nullptr));
    EXPECT_TRUE(b.FindProperty("Count")->SetValue(&last, nullptr));
}

TEST(PropertyEditorOwners, ChangeObserverMatchesNameAndGroupIgnoringCase)
{
    ScalarOwner owner("A");
    PropertyOwnerList owners;
    owners.PushBack(&owner);
    ProbeEditor editor;
    // Both spellings differ in case from the owner's "Count" in "Emitter", so each match below
    // depends on ignoring case.
    editor.SetProperty("count", "EMITTER");
    editor.Init(nullptr, &owners);

    // The row's own property, names compared ignoring case.
    const int32_t value = 9;
    owner.FindProperty("Count")->SetValue(&value, nullptr);
    // The total is exactly 1, so Init itself did not count as a refresh.
    EXPECT_EQ(editor.refreshes, 1);

    // A same-named property in another group is not this row's.
    int32_t loose = 0;
    auto* elsewhere = new PropertyInt("Count", &loose, 0);
    // The same name now exists in two groups of one owner, and only the group can tell the rows
    // apart.
    owner.AddProperty(elsewhere, "Other");
    elsewhere->SetValue(&value, nullptr);
    EXPECT_EQ(editor.refreshes, 1);

    // One in no group is.
    PropertyInt groupless("COUNT", &loose, 0);
    // This property was never added to the owner, so it carries no group. SendChange passes it to
    // the observers directly, and the name alone decides.
    owner.SendChange(groupless);
    EXPECT_EQ(editor.refreshes, 2);

    // A "Name" row hears renames.
    ProbeEditor nameRow;
    nameRow.SetProperty("Name", "(misc)");
    nameRow.Init(nullptr, &owners);
    const CString renamed = "Renamed";
    // A rename goes through the owner's name property. The first editor hears it too but stays at
    // 2, because its row is "count".
    owner.GetNameProperty()->SetValue(&renamed, nullptr);
    EXPECT_EQ(nameRow.refreshes, 1);
    EXPECT_EQ(editor.refreshes, 2);
}

TEST(PropertyEditorOwners, ErrorShowsTheMessageUnderItsCaption)
{
    Platform::MessageRecorder recorder;
    Platform::ScopedMessageSink sink(recorder);
    ProbeEditor editor;
    editor.Error("Value '11' out of range (0, 10].");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "Value '11' out of range (0, 10].");
    EXPECT_EQ(recorder.Messages()[0].caption, "Propery Error");
    // The mask keeps just the button bits, so other bits of the style, such as an icon, do not
    // affect the comparison.
    EXPECT_EQ(recorder.Messages()[0].style & Platform::kMsgButtonsMask, unsigned(Platform::MsgOk));
}

// Child controls

namespace
{

// Takes both observer roles, so one object can watch a button's clicks and its focus.
struct FocusProbe : FocusObserver, ClickObserver
{
    void OnGotFocus(QWidget* control) override { gained.push_back(control); }
    // Both vectors grow together: gainers[i] is the control that took the focus from lost[i].
    void OnLostFocus(QWidget* control, QWidget* gaining) override
    {
        lost.push_back(control);
        gainers.push_back(gaining);
    }
    void OnClick(PButton* button) override { clicked.push_back(button); }
    std::vector<QWidget*> gained, lost, gainers;
    std::vector<PButton*> clicked;
};

} // namespace

// Puts one control of each kind in an active window, since Qt delivers focus changes only there.
class ChildControls : public ::testing::Test
{
protected:
    ChildControls()
    {
        // The layout makes top_ the parent of the three controls. They are declared after top_ and
        // so destroyed first, each leaving its parent; otherwise top_ would delete members.
        auto* layout = new QVBoxLayout(&top_);
        layout->addWidget(&ints_);
        layout->addWidget(&floats_);
        layout->addWidget(&button_);
        top_.show();
        QApplication::setActiveWindow(&top_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top_));
    }
    // Type `text` into an edit whose whole text is `start`, with the caret
    // at `caret`.
    static QString Typed(PEdit& edit, const char* start, int caret, const char* text)
    {
        edit.setText(start);
        // Has to follow setText, which moves the caret to the end.
        edit.setCursorPosition(caret);
        QTest::keyClicks(&edit, text);
        return edit.text();
    }

    QWidget top_;
    IntEdit ints_;
    FloatEdit floats_{FloatEdit::FullPrecision};
    PButton button_;
};

TEST_F(ChildControls, IntEditTakesDigitsAndALeadingMinusOnly)
{
    // Traced by key: "-" is taken at position 0, then 1 and 2, "a" is dropped, 3 is taken, and "."
    // and "b" are dropped, which leaves -123.
    EXPECT_EQ(Typed(ints_, "", 0, "-12a3.b"), "-123");
    EXPECT_EQ(Typed(ints_, "12", 2, "-"), "12"); // caret after "12"
    EXPECT_EQ(Typed(ints_, "12", 0, "-"), "-12");
    ints_.setText("12");
    // With everything selected the minus replaces the whole text and so comes first, although the
    // caret was behind the 2.
    ints_.selectAll();
    QTest::keyClicks(&ints_, "-");
    EXPECT_EQ(ints_.text(), "-");
    // Control keys go through.
    ints_.setText("45");
    ints_.setCursorPosition(2);
    QTest::keyClick(&ints_, Qt::Key_Backspace);
    EXPECT_EQ(ints_.text(), "4");
    // The filter looks at characters, not at the size of the number, so all eleven digits stay in
    // the text. The limit is applied when the value is read.
    EXPECT_EQ(Typed(ints_, "", 0, "99999999999"), "99999999999");
    EXPECT_EQ(ints_.GetValue(), INT32_MAX); // saturates
}

TEST_F(ChildControls, FloatEditTakesOnePointAndReadsInTheCLocale)
{
    // The second point and the "e" are dropped while the 2 between them is kept, which gives
    // -1.52.
    EXPECT_EQ(Typed(floats_, "", 0, "-1.5.2e"), "-1.52");
    floats_.setText("2.5");
    floats_.selectAll();
    // The old text already has a point, but it is selected and about to be replaced, so the new
    // one is allowed.
    QTest::keyClicks(&floats_, ".7");
    EXPECT_EQ(floats_.text(), ".7");
    EXPECT_FLOAT_EQ(floats_.GetValue(), 0.7f);
    floats_.setText("");
    EXPECT_EQ(floats_.GetValue(), 0.0f);
    // setText does not pass the key filter, so an exponent can get in this way although a typed
    // "e" is refused.
    floats_.setText("1e300");
    EXPECT_EQ(floats_.GetValue(), FLT_MAX); // beyond float: saturates
    floats_.SetDecimalPlaces(FloatEdit::Places2);
    // Two places are a maximum, not a fixed width: 3.10 is written without its last zero.
    floats_.SetValue(3.10f);
    EXPECT_EQ(floats_.text(), "3.1");
}

TEST_F(ChildControls, EditsReportFocusAndSelectTheirText)
{
    FocusProbe probe;
    // Parks the focus on another control first, so that moving it to ints_ is a real change. The
    // observer is attached afterwards and sees just that one.
    button_.setFocus(Qt::OtherFocusReason);
    ints_.SetFocusObserver(&probe);
    ints_.setText("123");
    ints_.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(probe.gained.size(), 1u);
    EXPECT_EQ(probe.gained[0], &ints_);
    EXPECT_EQ(ints_.selectedText(), "123");

    floats_.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(probe.lost.size(), 1u);
    EXPECT_EQ(probe.lost[0], &ints_);
    EXPECT_EQ(probe.gainers[0], &floats_);
    EXPECT_FALSE(ints_.hasSelectedText());
}

TEST_F(ChildControls, ButtonReportsClicksAndFocusLoss)
{
    FocusProbe probe;
    button_.SetClickObserver(&probe);
    button_.SetFocusObserver(&probe);
    QTest::mouseClick(&button_, Qt::LeftButton);
    ASSERT_EQ(probe.clicked.size(), 1u);
    EXPECT_EQ(probe.clicked[0], &button_);
    // Sets the focus explicitly, so the loss that follows does not depend on whether a mouse click
    // gives the button the focus.
    button_.setFocus(Qt::OtherFocusReason);
    ints_.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(probe.lost.size(), 1u);
    EXPECT_EQ(probe.lost[0], &button_);
    EXPECT_EQ(probe.gainers[0], &ints_);
}

// The registry

TEST(PropertyEditorFactoryDB, BuiltInsInOrderWithTheirEditors)
{
    // true fills the registry with the built-in factories; false, used further down, leaves it
    // empty.
    PropertyEditorFactoryDB registry(true);
    const char* names[] = {"bool", "float", "int", "CString", "BitFlag", "Enum", "FileName",
                           "RelativeFileName"};
    ASSERT_EQ(registry.GetCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(registry.GetAt(i)->GetTypeName(), names[i]);
        EXPECT_TRUE(registry.CanCreate(names[i]));
    }
    EXPECT_FALSE(registry.CanCreate("Bool")); // keys are case-sensitive
    EXPECT_FALSE(registry.CanCreate("Colour"));
    EXPECT_EQ(registry.Create("Vector3"), nullptr);

    // Create returns an object the caller owns, so each editor made for a cast is freed at the end
    // of its statement.
    auto made = [&](const char* name) { return std::unique_ptr<PropertyEditor>(registry.Create(name)); };
    EXPECT_NE(dynamic_cast<PropertyBoolEditor*>(made("bool").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyFloatEditor*>(made("float").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyIntEditor*>(made("int").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyCStringEditor*>(made("CString").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyBitFlagEditor*>(made("BitFlag").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyEnumEditor*>(made("Enum").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyRelativeFileNameEditor*>(made("RelativeFileName").get()), nullptr);
    auto file = made("FileName");
    EXPECT_NE(dynamic_cast<PropertyFileNameEditor*>(file.get()), nullptr);
    // The negative check tells the two file name editors apart; the cast above alone would also
    // accept a class derived from PropertyFileNameEditor.
    EXPECT_EQ(dynamic_cast<PropertyRelativeFileNameEditor*>(file.get()), nullptr);

    // By a property's type name.
    ScalarOwner owner("A");
    // This overload takes the key from the property itself. Blend is a bit flag property, so its
    // editor is the BitFlag one.
    std::unique_ptr<PropertyEditor> blend(registry.Create(*owner.FindProperty("Blend")));
    EXPECT_NE(dynamic_cast<PropertyBitFlagEditor*>(blend.get()), nullptr);

    PropertyEditorFactoryDB empty(false);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.Create("bool"), nullptr);
}

TEST(PropertyEditorFactoryDB, PlugInFactoriesComeAndGo)
{
    PropertyEditorFactoryDB registry(true);
    auto* kuid = new ProbeFactory(&registry, "KUID");
    EXPECT_TRUE(kuid->IsRegistered());
    // New factories go to the end: the eight built-ins fill 0 to 7, so this one is at 8.
    EXPECT_EQ(registry.GetAt(8), kuid);
    std::unique_ptr<PropertyEditor> editor(registry.Create("KUID"));
    EXPECT_NE(dynamic_cast<ProbeEditor*>(editor.get()), nullptr);

    // A second factory of a taken name stays out and stays its creator's.
    ProbeFactory duplicate(&registry, "KUID");
    EXPECT_FALSE(duplicate.IsRegistered());
    EXPECT_FALSE(registry.Register(&duplicate));
    EXPECT_FALSE(registry.Register(nullptr));
    EXPECT_FALSE(registry.Register(kuid)); // already in

    // Removing keeps the others' order and does not delete.
    std::unique_ptr<PropertyEditorFactory> floats(registry.Find("float"));
    EXPECT_TRUE(registry.Deregister("float"));
    EXPECT_FALSE(registry.Deregister("float"));
    EXPECT_FALSE(floats->IsRegistered());
    // int was at 2 and moves up by one into the gap that float left.
    EXPECT_EQ(registry.GetAt(1)->GetTypeName(), "int");
    EXPECT_TRUE(registry.Deregister("KUID"));
    EXPECT_FALSE(kuid->IsRegistered());
    EXPECT_FALSE(registry.CanCreate("KUID"));
    // Ownership came back with Deregister, so the test deletes it. Deleting a factory the registry
    // still owned would rely on its destructor to sign off, as tried next.
    delete kuid;

    // A factory deleted while registered leaves the registry first.
    delete new ProbeFactory(&registry, "Late");
    EXPECT_FALSE(registry.CanCreate("Late"));
    // One left registered is deleted with the registry.
    new ProbeFactory(&registry, "Kept");
    EXPECT_TRUE(registry.CanCreate("Kept"));
}
