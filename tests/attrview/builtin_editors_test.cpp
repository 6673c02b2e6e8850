// The eight built-in editors in a property list: the edit cycle driven with
// mouse and keys, several owners at once, and the rules that keep clicking
// through the list from changing anything.
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <gtest/gtest.h>

#include "attrview/flag_enum_dlg.h"
#include "attrview/property_bool_editor.h"
#include "attrview/property_edit_box_editor.h"
#include "attrview/property_file_name_editor.h"
#include "attrview/property_flag_enum_editor.h"
#include "attrview_test_support.h"

using namespace PLib;
using AttrviewTest::ChangeCounter;
using AttrviewTest::ScalarOwner;

namespace
{

// Runs `act` on the modal dialog as soon as one is up.
void OnModal(std::function<void(QWidget*)> act)
{
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog closes. The timer fires inside the dialog's own event loop and looks for
    // the modal widget every 5 milliseconds.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget())
        {
            // Stopped before `act` runs, since `act` may process events and a further tick would
            // run it again. The timer is inside its own signal here, hence deleteLater and not
            // delete.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Watches an owner: its record and its notifications stay as they were.
class Untouched
{
public:
    explicit Untouched(ScalarOwner& owner) : owner_(owner), record_(owner.Record())
    {
        owner_.AddObserver(&counter_);
    }
    // Takes the counter off the owner before the counter dies. An Untouched has to be declared
    // after its owner, so that it is destroyed first.
    ~Untouched() { owner_.RemoveObserver(&counter_); }
    // The record catches a value that differs, while the counters catch a change that was
    // announced but wrote the same value.
    void Check() const
    {
        EXPECT_EQ(owner_.Record(), record_) << owner_.GetName().c_str();
        EXPECT_EQ(counter_.begins, 0) << owner_.GetName().c_str();
        EXPECT_EQ(counter_.changes, 0) << owner_.GetName().c_str();
    }

private:
    ScalarOwner& owner_;
    std::vector<uint8_t> record_;
    ChangeCounter counter_;
};

} // namespace

// Looks the editor up by name on each call, so the helpers keep working after the rows are
// rebuilt.
class BuiltInEditors : public AttrviewTest::ListFixture
{
protected:
    CString Cell(const char* name) const
    {
        CString text;
        PropertyEditor* editor = EditorOf(name);
        // A function with a result cannot use ASSERT, so a missing row is reported here and an
        // empty text returned.
        EXPECT_NE(editor, nullptr) << name;
        if (editor)
            editor->PropertyValueAsString(text);
        return text;
    }
    PEdit* Box(const char* name) const
    {
        // Null both when there is no such row and when its editor has no edit box of this kind.
        auto* editor = dynamic_cast<PropertyEditBoxEditor*>(EditorOf(name));
        return editor ? editor->GetEdit() : nullptr;
    }
    // Types into whatever has the focus. An edit box that has just opened has its text selected,
    // so the typed text replaces it and is not appended.
    void Type(const char* text)
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClicks(Focus(), text);
    }
};

TEST_F(BuiltInEditors, IntegerCommitsOnFocusLossAndEnterAndCancelsOnEscape)
{
    ScalarOwner a("A");
    Show({&a});
    EXPECT_EQ(Cell("Count"), "7");

    ClickValue("Count");
    PEdit* box = Box("Count");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(EditorOf("Count")->IsEditing());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Focus(), box);
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(box->selectedText(), "7");
    Type("42");
    ClickValue("Label"); // the box loses the focus
    EXPECT_EQ(a.count, 42);
    EXPECT_FALSE(EditorOf("Count")->IsEditing());
    // The box is hidden and not destroyed when the edit ends, so the pointer taken above can still
    // be asked.
    EXPECT_FALSE(box->isVisible());

    ClickValue("Count");
    Type("5");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.count, 5);
    // Return also drops the focused row, and the keyboard goes back to the list.
    EXPECT_EQ(list_->GetFocusedItem(), nullptr);
    EXPECT_FALSE(EditorOf("Count")->IsEditing());
    EXPECT_EQ(Focus(), list_);

    ClickValue("Count");
    // 99 lies within Count's range of 0 to 100, so it is Escape and not the range check that keeps
    // the 5.
    Type("99");
    Key(Qt::Key_Escape);
    EXPECT_EQ(a.count, 5);
    EXPECT_FALSE(EditorOf("Count")->IsEditing());
    EXPECT_EQ(Focus(), list_);
}

TEST_F(BuiltInEditors, OwnersThatDifferShowNothingAndKeepTheirValuesUntilTheUserTypes)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    a.count = 3;
    b.count = 5;
    a.rate = 1.0f;
    b.rate = 2.0f;
    a.label = "smoke";
    b.label = "steam";
    Show({&a, &b});
    EXPECT_EQ(Cell("Count"), "");
    EXPECT_EQ(Cell("Rate"), "");
    EXPECT_EQ(Cell("Label"), "");
    {
        Untouched keepA(a);
        Untouched keepB(b);
        // Nothing is typed in this block. Count and Rate are left by clicking another row and
        // Label by Return, so both ways of committing are tried on untouched boxes.
        ClickValue("Count");
        EXPECT_EQ(Box("Count")->text(), "");
        ClickValue("Rate");
        // The float box opens with "0.0" although the cell is blank. Leaving it must not write
        // that zero to either owner.
        EXPECT_EQ(Box("Rate")->text(), "0.0");
        ClickValue("Label");
        EXPECT_EQ(Box("Label")->text(), "");
        Key(Qt::Key_Return);
        keepA.Check();
        keepB.Check();
    }
    ClickValue("Count");
    Type("4");
    // This click commits the 4 and opens Rate, so the next text goes into Rate's box.
    ClickValue("Rate");
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(b.count, 4);
    Type("0.25");
    ClickValue("Label");
    EXPECT_EQ(a.rate, 0.25f);
    EXPECT_EQ(b.rate, 0.25f);
    Type("fire");
    Key(Qt::Key_Enter);
    EXPECT_EQ(a.label, "fire");
    EXPECT_EQ(b.label, "fire");
    EXPECT_EQ(Cell("Label"), "fire");
}

TEST_F(BuiltInEditors, ClickingInAndOutOfAShownValueChangesNothing)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    // Writing the shown text back would turn 0.123456789f into 0.123457f, a different float, which
    // the byte comparison in Untouched would catch.
    a.rate = b.rate = 0.123456789f; // shown rounded: "0.123457"
    a.count = b.count = 7;
    Show({&a, &b});
    EXPECT_EQ(Cell("Rate"), "0.123457");
    Untouched keepA(a);
    Untouched keepB(b);
    // Each click leaves the row opened by the one before, so every editor here but the last is
    // closed by focus loss. Return then closes Image.
    for (const char* name : {"Rate", "Count", "Label", "Texture", "Image"})
    {
        ClickValue(name);
        ASSERT_TRUE(EditorOf(name)->IsEditing()) << name;
    }
    Key(Qt::Key_Return);
    ClickValue("Rate");
    // Leaves the open Rate row without landing on another one.
    ClickCell(list_->GetItemCount() + 3, PropertyListCtrl::ColValue); // below the rows
    keepA.Check();
    keepB.Check();
}

TEST_F(BuiltInEditors, TypedFloatsAreCommittedAsParsedAndRefusedOnesLeaveTheRealValue)
{
    ScalarOwner a("A");
    Show({&a});
    ClickValue("Rate");
    EXPECT_EQ(Box("Rate")->text(), "1.5");
    // Seven decimals, one more than the row displays. The exact match below shows that the parsed
    // number is stored, not its rounded text.
    Type("0.1234567");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.rate, 0.1234567f);

    // Out of the property's range: refused.
    ClickValue("Rate");
    // Above the maximum of 10000, so the old value stays, and both the cell and the reopened box
    // show it rounded.
    Type("20000");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.rate, 0.1234567f);
    EXPECT_EQ(Cell("Rate"), "0.123457");
    ClickValue("Rate");
    EXPECT_EQ(Box("Rate")->text(), "0.123457");
    Key(Qt::Key_Escape);

    // Vetoed by the owner: the row shows what the owner holds.
    a.refuse = true;
    ClickValue("Count");
    // Within Count's range, so it is the owner's veto that stops it.
    Type("50");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.count, 7);
    EXPECT_EQ(Cell("Count"), "7");
}

// Each owner decides for itself: a veto from one neither stops the others nor takes their new
// value back.
TEST_F(BuiltInEditors, OneOwnerVetoesTheOthersTakeTheValue)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    Show({&a, &b});
    b.refuse = true;
    ClickValue("Count");
    Type("4");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(b.count, 7);
    EXPECT_EQ(Cell("Count"), ""); // the owners differ now
}

// The first click puts the row in edit mode, which for a bool has no window, and the second
// toggles the value. The row reopens after a toggle, so the third click toggles again at once.
TEST_F(BuiltInEditors, BoolTogglesOnTheSecondClick)
{
    ScalarOwner a("A");
    Show({&a});
    EXPECT_EQ(Cell("Enabled"), "false");
    ClickValue("Enabled");
    EXPECT_TRUE(EditorOf("Enabled")->IsEditing());
    EXPECT_EQ(EditorOf("Enabled")->GetWindow(), nullptr);
    EXPECT_FALSE(a.enabled);
    ClickValue("Enabled");
    EXPECT_TRUE(a.enabled);
    EXPECT_TRUE(EditorOf("Enabled")->IsEditing()); // reopened
    EXPECT_EQ(Cell("Enabled"), "true");
    ClickValue("Enabled");
    EXPECT_FALSE(a.enabled);
}

// With one owner false and one true, the toggle does not invert each value but brings both to
// true. The first click still just opens the row.
TEST_F(BuiltInEditors, BoolOfOwnersThatDifferSetsThemAllTrue)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    b.enabled = true;
    Show({&a, &b});
    EXPECT_EQ(Cell("Enabled"), "");
    ClickValue("Enabled");
    EXPECT_FALSE(a.enabled);
    ClickValue("Enabled");
    EXPECT_TRUE(a.enabled);
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(Cell("Enabled"), "true");
}

// An owner's own wording is used where both agree, as with "off". For true they say "on" and
// "yes", so the cell falls back to the plain "true".
TEST_F(BuiltInEditors, BoolTextsFallBackWhereTheOwnersDiffer)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    for (ScalarOwner* owner : {&a, &b})
        static_cast<PropertyBool*>(owner->FindProperty("Enabled"))->SetFalseText("off");
    static_cast<PropertyBool*>(a.FindProperty("Enabled"))->SetTrueText("on");
    static_cast<PropertyBool*>(b.FindProperty("Enabled"))->SetTrueText("yes");
    Show({&a, &b});
    EXPECT_EQ(Cell("Enabled"), "off");
    // Assigning the fields goes past the properties, so the list has to be rebuilt. SetValue
    // further down goes through the property and needs no Rebuild.
    a.enabled = b.enabled = true;
    Rebuild();
    EXPECT_EQ(Cell("Enabled"), "true");
    // A value changed elsewhere (undo, say) shows at once.
    const bool no = false;
    a.FindProperty("Enabled")->SetValue(&no, nullptr);
    EXPECT_EQ(Cell("Enabled"), "");
}

TEST_F(BuiltInEditors, EnumerationChosenInTheDialog)
{
    ScalarOwner a("A");
    Show({&a});
    EXPECT_EQ(Cell("Mode"), "Line");
    ClickValue("Mode");
    auto* editor = dynamic_cast<PropertyFlagEnumEditor*>(EditorOf("Mode"));
    ASSERT_NE(editor, nullptr);
    PButton* button = editor->GetButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "...");
    EXPECT_FALSE(editor->BeginEdit()); // shows the button again; nothing to type in
    EXPECT_TRUE(button->isVisible());
    QApplication::processEvents();
    QRect cell;
    ASSERT_TRUE(list_->GetDisplayItemRect(cell, editor, PropertyListCtrl::ColValue));
    EXPECT_EQ(button->width(), PropertyFlagEnumEditor::ButtonWidth);
    // QRect::right() is the last pixel inside the rectangle, so the button stops one pixel short
    // of the cell's edge.
    EXPECT_EQ(button->geometry().right(), cell.right() - 1);

    // Filled by the lambda while the dialog is up. The click on the button returns after the
    // dialog has closed, so the captured reference stays valid and the rows can be checked
    // afterwards.
    std::vector<std::pair<QString, QString>> rows;
    OnModal([&](QWidget* dialog) {
        auto* flags = dynamic_cast<CFlagEnumDlg*>(dialog);
        ASSERT_NE(flags, nullptr);
        EXPECT_EQ(flags->windowTitle(), "Dialog");
        QTreeWidget* list = flags->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        // The dialog opens with the current value selected: mode 1 is the second row, Line.
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(2)).center());
        // Single choice: Box replaces Line.
        EXPECT_FALSE(list->topLevelItem(1)->isSelected());
        QTest::mouseClick(flags->GetOkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::make_pair(QString("Point"), QString("0 (0)")));
    EXPECT_EQ(rows[2], std::make_pair(QString("Box"), QString("2 (2)")));
    EXPECT_EQ(a.mode, 2u);
    EXPECT_EQ(Cell("Mode"), "Box");
    // Accepting the dialog stores the value but leaves the row in edit mode, so the button can be
    // used again.
    EXPECT_TRUE(editor->IsEditing());
    EXPECT_FALSE(editor->IsDialogOpen());

    // A value in no entry.
    a.mode = 7;
    Rebuild();
    EXPECT_EQ(Cell("Mode"), "#Unknown#");
}

// The value 5 is 1 + 4, so the first and third rows start selected. Adding the second row, worth
// 2, makes 7.
TEST_F(BuiltInEditors, BitFlagsShowTheirNumberAndTheirBitsInTheDialog)
{
    ScalarOwner a("A");
    Show({&a});
    EXPECT_EQ(Cell("Blend"), "5");
    ClickValue("Blend");
    auto* editor = dynamic_cast<PropertyFlagEnumEditor*>(EditorOf("Blend"));
    std::vector<QString> values;
    std::vector<bool> selected;
    OnModal([&](QWidget* dialog) {
        QTreeWidget* list = static_cast<CFlagEnumDlg*>(dialog)->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
        {
            values.push_back(list->topLevelItem(i)->text(1));
            selected.push_back(list->topLevelItem(i)->isSelected());
        }
        // Adds to the selection, where the single-choice dialog would replace it.
        list->topLevelItem(1)->setSelected(true);
        static_cast<CFlagEnumDlg*>(dialog)->OnOK();
    });
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    EXPECT_EQ(values, (std::vector<QString>{"0 (1)", "1 (2)", "2 (4)"}));
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(a.blend, 7u);

    // Cancel changes nothing and the row stays in edit mode.
    OnModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    EXPECT_EQ(a.blend, 7u);
    EXPECT_TRUE(editor->IsEditing());
}

// Both owners hold mode 1, so it is the differing tables and not the values that leave the editor
// without entries. It then has no name to show and nothing to offer in a dialog.
TEST_F(BuiltInEditors, OwnersWithOtherTablesGetNone)
{
    static const char* const otherNames[] = {"Point", "Ring"};
    static const uint32_t otherValues[] = {0, 1};
    ScalarOwner a("A");
    ScalarOwner b("B");
    PropertyGroup* group = b.FindGroup("Emitter");
    Property* old = b.FindProperty("Mode");
    // Removing a property does not delete it, so the test does. This happens before Show, while no
    // row refers to it.
    b.RemoveProperty(old);
    delete old;
    b.AddProperty(new PropertyEnum("Mode", &b.mode, 0, 2, otherNames, otherValues), "Emitter");
    ASSERT_NE(group, nullptr);
    Show({&a, &b});
    auto* editor = dynamic_cast<PropertyFlagEnumEditor*>(EditorOf("Mode"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetEntryValues(), nullptr);
    EXPECT_EQ(Cell("Mode"), "#Unknown#");
    ClickValue("Mode");
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton); // opens no dialog
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(a.mode, 1u);

    // Same table, values that differ: the cell is empty.
    ScalarOwner c("C");
    c.mode = 2;
    // Once b is gone the remaining owners share one table, so entries exist again and the
    // differing values 1 and 2 decide the text.
    list_->RemoveOwner(&b);
    list_->AddOwner(&c);
    Rebuild();
    EXPECT_EQ(Cell("Mode"), "");
}

// Drives the dialog without running it, so OnInitDialog is called by hand after SetData to fill
// the list. The value 9 matches neither 3 nor 5, so no row is selected and accepting gives 0.
TEST(CFlagEnumDlg, SingleChoiceWithNothingSelectedYieldsZero)
{
    const uint32_t values[] = {3, 5};
    CFlagEnumDlg dialog(CFlagEnumDlg::SingleChoice);
    dialog.SetData(2, values, 9, nullptr);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.GetList()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.GetList()->topLevelItem(0)->text(0), "0"); // named by index
    EXPECT_EQ(dialog.GetList()->selectedItems().size(), 0);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), 0u);

    CFlagEnumDlg flags(CFlagEnumDlg::Flags);
    const uint32_t bits[] = {1, 2, 4, 8};
    flags.SetData(4, bits, 10, nullptr);
    flags.OnInitDialog();
    // 10 is 2 + 8, the second and fourth rows. Emitting the signal leaves the selection as it is,
    // where a mouse double click would alter it, so the same 10 must come back.
    emit flags.GetList()->itemDoubleClicked(flags.GetList()->topLevelItem(0), 0);
    EXPECT_EQ(flags.GetValue(), 10u); // the double click read the selection

    // The list's double-click handler itself.
    CFlagEnumDlg single(CFlagEnumDlg::SingleChoice);
    // 5 is the second entry and so starts selected, which is what the handler then accepts.
    single.SetData(2, values, 5, nullptr);
    single.OnInitDialog();
    single.OnNMDblclkValuelist();
    EXPECT_EQ(single.result(), QDialog::Accepted);
    EXPECT_EQ(single.GetValue(), 5u);
}

namespace
{

// Stands in for the system's file dialog. Run is handed over as a plain function with no object
// behind it, so what it was asked and what it answers are kept in static members.
struct FileDialogProbe
{
    static inline CString initial;
    static inline CString filter;
    static inline CString answer;
    static bool Run(const CString& initialName, const CString& filterText, CString& chosen)
    {
        initial = initialName;
        filter = filterText;
        chosen = answer;
        // An empty answer plays the part of a cancelled dialog.
        return !answer.IsEmpty();
    }
};

class FileDialogScope
{
public:
    // The answer is shared, so a second scope in the same test replaces that of the first from
    // then on.
    explicit FileDialogScope(const char* answer)
    {
        FileDialogProbe::answer = answer;
        PropertyFileNameEditor::SetOpenFileDialog(&FileDialogProbe::Run);
    }
    // Takes the probe out again, so that it does not stay installed for later tests.
    ~FileDialogScope() { PropertyFileNameEditor::SetOpenFileDialog(nullptr); }
};

} // namespace

TEST_F(BuiltInEditors, FileNameTypedOrChosen)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    static_cast<PropertyFileName*>(b.FindProperty("Texture"))->SetFilter(CString(AttrviewTest::kTextureFilter).MakeUpper());
    Show({&a, &b});
    auto* editor = dynamic_cast<PropertyFileNameEditor*>(EditorOf("Texture"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFilterText(), AttrviewTest::kTextureFilter); // differs only in case

    ClickValue("Texture");
    ASSERT_TRUE(editor->GetContainer()->isVisible());
    EXPECT_EQ(Focus(), editor->GetEdit());
    EXPECT_EQ(editor->GetEdit()->text(), "/textures/smoke.tga");
    QApplication::processEvents();
    QRect cell;
    ASSERT_TRUE(list_->GetDisplayItemRect(cell, editor, PropertyListCtrl::ColValue));
    EXPECT_TRUE(cell.contains(editor->GetContainer()->geometry()));
    EXPECT_EQ(editor->GetButton()->width(), PropertyFileNameEditor::ButtonWidth);

    FileDialogScope dialog("/textures/fire.tga");
    // A chosen file is committed to both owners at once, with no Return needed, and the row stays
    // open showing the new name.
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    EXPECT_EQ(FileDialogProbe::initial, "/textures/smoke.tga");
    EXPECT_EQ(FileDialogProbe::filter, AttrviewTest::kTextureFilter);
    EXPECT_EQ(a.texture, "/textures/fire.tga");
    EXPECT_EQ(b.texture, "/textures/fire.tga");
    EXPECT_TRUE(editor->IsEditing());
    EXPECT_EQ(editor->GetEdit()->text(), "/textures/fire.tga");

    // The whole name is replaced, so the box has its text selected again after the dialog.
    Type("/x.tga");
    Key(Qt::Key_Return);
    EXPECT_EQ(a.texture, "/x.tga");

    // Filters that differ otherwise give every file.
    static_cast<PropertyFileName*>(b.FindProperty("Texture"))->SetFilter("TGA files|*.tga||");
    Rebuild();
    EXPECT_EQ(dynamic_cast<PropertyFileNameEditor*>(EditorOf("Texture"))->GetFilterText(),
              "All Files (*.*)|*.*||");
}

// The owners share the absolute name, but each derives the relative one from its own base. From
// /scenes the new file is ./tex/new.tga, while from /other it takes a step up first:
// ../scenes/tex/new.tga.
TEST_F(BuiltInEditors, RelativeFileNameIsRecomputedAgainstEachOwnersBase)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    // Moves b's base but leaves its absolute name equal to a's, which is why the cell still shows
    // one value.
    b.image.SetBaseFromFile("/other/b.flarion", false);
    Show({&a, &b});
    EXPECT_EQ(Cell("Image"), "/scenes/tex/a.tga");
    ClickValue("Image");
    auto* editor = dynamic_cast<PropertyRelativeFileNameEditor*>(EditorOf("Image"));
    ASSERT_NE(editor, nullptr);
    FileDialogScope dialog("/scenes/tex/new.tga");
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    EXPECT_EQ(a.image.GetAbsolute(), "/scenes/tex/new.tga");
    EXPECT_EQ(a.image.GetRelative(), "./tex/new.tga");
    EXPECT_EQ(b.image.GetAbsolute(), "/scenes/tex/new.tga");
    EXPECT_EQ(b.image.GetRelative(), "../scenes/tex/new.tga");
    EXPECT_EQ(b.image.GetBase(), "/other");
    EXPECT_EQ(editor->GetEdit()->text(), "/scenes/tex/new.tga");

    // Cancelled: nothing changes, the row stays open.
    FileDialogScope cancelled("");
    // Taken after the first choice, so the record to compare with already holds new.tga.
    Untouched keepA(a);
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    keepA.Check();
    EXPECT_TRUE(editor->IsEditing());
}
