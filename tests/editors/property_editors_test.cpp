// The vector, quaternion and colour editors in a property list: what the
// cells show, and what the dialogs commit to every selected owner.
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

#include "attrview/property_editor_factory.h"
#include "editors/colour4_dlg.h"
#include "editors/colour_statics.h"
#include "editors/property_colour4_editor.h"
#include "editors/property_vector_editors.h"
#include "editors/quaternion_ed_dlg.h"
#include "editors/vector_edit_dlg.h"
#include "editors_test_support.h"
#include "foundation/math/rotation.h"
#include "keyframes/keyframe_properties.h"
#include "tests/attrview/attrview_test_support.h"

using namespace EditorsTest;
using AttrviewTest::ChangeCounter;

// An owner with one property of each type these editors edit.
struct ValueOwner : PLib::PropertyOwner
{
    // The properties are given the addresses of the fields below, so a test can assign a field
    // directly and compare it after a commit.
    explicit ValueOwner(const CString& name) : PLib::PropertyOwner(name)
    {
        AddProperty(new PLib::PropertyVector2("Offset", &offset, 0, false), "Values");
        auto* position = new PLib::PropertyVector3("Position", &position_, 0, false);
        // This label turns up in the vector dialog as the title of the X group, which a test below
        // looks for.
        position->SetXLabel("Across");
        AddProperty(position, "Values");
        // The last argument makes this a normalised vector: its dialog opens with IsNormalised()
        // true and keeps the length at 1.
        AddProperty(new PLib::PropertyVector3("Direction", &direction, 0, true), "Values");
        AddProperty(new PLib::PropertyQuaternion("Turn", &turn, 0), "Values");
        AddProperty(new PLib::PropertyColour4("Tint", &tint, 0), "Values");
    }
    Vector2 offset{0.5f, 0.25f};
    Vector3 position_{1, 2, 3};
    Vector3 direction{0, 0, 1};
    Quaternion turn;
    Colour tint = Colour::Red;
};

// Two owners that start with equal values, so a cell shows a common value until a test changes a
// field of one of them. Each owner has its own counter, so a commit that misses one of them shows.
class ValueEditors : public AttrviewTest::ListFixture
{
protected:
    ValueEditors()
    {
        // The names given here pair an editor class with a property type. They are registered in
        // the constructor, before a test body calls Show.
        new PLib::PropertyEditorFactoryT<PropertyVector2Editor>(&registry_, "Vector2");
        new PLib::PropertyEditorFactoryT<PropertyVector3Editor>(&registry_, "Vector3");
        new PLib::PropertyEditorFactoryT<PropertyQuaternionEditor>(&registry_, "Quaternion");
        new PLib::PropertyEditorFactoryT<PropertyColour4Editor>(&registry_, "Colour4");
        a_.AddObserver(&countA_);
        b_.AddObserver(&countB_);
    }
    // The counters are declared after the owners and so are destroyed before them. Removing them
    // here keeps an owner from holding a pointer to a counter that is gone.
    ~ValueEditors() override
    {
        a_.RemoveObserver(&countA_);
        b_.RemoveObserver(&countB_);
    }

    // Asks the row's editor for its text instead of reading the drawn cell. EditorOf's result is
    // used unchecked, so `name` must be a row of the shown list.
    CString Cell(const char* name)
    {
        CString text;
        EditorOf(name)->PropertyValueAsString(text);
        return text;
    }
    // Null when the row's editor is not one with a button, so callers check the result before
    // using it.
    PropertyButtonEditor* Editor(const char* name)
    {
        return dynamic_cast<PropertyButtonEditor*>(EditorOf(name));
    }
    // Opens the row's dialog with its "..." button and runs `act` on it.
    template <typename D>
    bool WithDialog(const char* name, const std::function<void(D&)>& act)
    {
        // The button opens the dialog only once the row is in edit mode, so the value is clicked
        // first.
        ClickValue(name);
        PropertyButtonEditor* editor = Editor(name);
        EXPECT_TRUE(editor && editor->IsEditing() && editor->GetButton()->isVisible());
        // A failed EXPECT_TRUE lets the test run on, so a null editor has to be turned away here
        // before its button is used.
        if (!editor)
            return false;
        // The mouse click does not return until the modal dialog has closed, so `act` cannot
        // simply follow it. DriveModal runs it from a timer while the click is still in progress.
        return DriveModal<D>([&] { QTest::mouseClick(editor->GetButton(), Qt::LeftButton); }, act);
    }
    static void PressOk(QDialog& dialog) { OkButton(dialog)->click(); }

    ValueOwner a_{"a"};
    ValueOwner b_{"b"};
    ChangeCounter countA_;
    ChangeCounter countB_;
};

// Vectors show three decimals, a quaternion its three angles in degrees with two decimals, and a
// colour its alpha first: opaque red reads 255, 255, 0, 0.
TEST_F(ValueEditors, CellsShowTheCommonValue)
{
    // A quarter turn about Y, pi / 2, which the cell shows as 90.00 in the middle place.
    a_.turn = QuaternionFromAxisAngle({0, 1, 0}, 3.1415927f / 2, true);
    Show({&a_});
    EXPECT_EQ(Cell("Offset"), "(0.500, 0.250)");
    EXPECT_EQ(Cell("Position"), "(1.000, 2.000, 3.000)");
    EXPECT_EQ(Cell("Turn"), "(0.00, 90.00, 0.00)");
    EXPECT_EQ(Cell("Tint"), "(255, 255, 0, 0)");
    // There is no second Show: the text is made from the field at the time of asking, so the new
    // value appears at once.
    a_.turn = Quaternion::Identity;
    EXPECT_EQ(Cell("Turn"), "(0.00, 0.00, 0.00)");
}

TEST_F(ValueEditors, OwnersThatDifferShowNothing)
{
    // Only the second component differs, 0.25 against 0.3, and that is enough to blank the whole
    // cell. Position is left equal to show that rows are judged one by one.
    b_.offset = {0.5f, 0.3f};
    // W comes last, so this is a half turn about Z against the other owner's starting value.
    b_.turn = {0, 0, 1, 0};
    b_.tint = Colour::Blue;
    Show({&a_, &b_});
    EXPECT_EQ(Cell("Offset"), "");
    EXPECT_EQ(Cell("Position"), "(1.000, 2.000, 3.000)");
    EXPECT_EQ(Cell("Turn"), "");
    // Colours that differ show as opaque white.
    EXPECT_EQ(Cell("Tint"), "(255, 255, 255, 255)");
}

TEST_F(ValueEditors, TheFirstClickOnTheButtonOnlyEntersEditMode)
{
    Show({&a_});
    PropertyButtonEditor* editor = Editor("Position");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsEditing());
    // OnClick is called directly because WithDialog would put the row in edit mode first. With no
    // dialog to wait for, it returns at once and DriveModal reports false.
    const bool opened = DriveModal<CVectorEditDlg>([&] { editor->OnClick(editor->GetButton()); },
                                                   [](CVectorEditDlg&) {});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(editor->IsEditing());
    // While the row is edited, its editing window is the button itself, not a text field.
    EXPECT_EQ(editor->GetWindow(), editor->GetButton());
}

// One typed component is followed from the dialog into both owners. X and z must keep their
// values, and each owner must see a single change, not one for each key or component.
TEST_F(ValueEditors, AVectorChosenInTheDialogGoesToEveryOwner)
{
    Show({&a_, &b_});
    const bool opened = WithDialog<CVectorEditDlg>(
        "Position",
        [](CVectorEditDlg& dialog)
        {
            EXPECT_TRUE(dialog.IsThreeDimensional());
            EXPECT_EQ(dialog.GetScale(), 1.0f);
            EXPECT_EQ(dialog.findChild<QWidget*>("group1033")->property("title").toString(),
                      "Across");
            // Edits are numbered from 0, so 1 is y: (1, 2, 3) becomes (1, -4, 3).
            TypeInto(dialog.GetEdit(1), "-4");
            PressOk(dialog);
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(a_.position_, (Vector3{1, -4, 3}));
    EXPECT_EQ(b_.position_, (Vector3{1, -4, 3}));
    EXPECT_EQ(countA_.changes, 1);
    EXPECT_EQ(countB_.changes, 1);
    // The row is open again, showing the new value.
    EXPECT_TRUE(Editor("Position")->IsEditing());
    EXPECT_EQ(Cell("Position"), "(1.000, -4.000, 3.000)");
}

// Five dialogs are opened in a row and none may start a change. The counters are not reset in
// between, so one check at the end covers them together.
TEST_F(ValueEditors, TinyOrNoChangesCommitNothing)
{
    Show({&a_, &b_});
    WithDialog<CVectorEditDlg>("Position", [](CVectorEditDlg& dialog) { PressOk(dialog); });
    WithDialog<CVectorEditDlg>("Position",
                               [](CVectorEditDlg& dialog)
                               {
                                   // The entry differs from the stored 1 by 0.00005, which the
                                   // editor treats as no change. A plain comparison of the floats
                                   // would have committed it.
                                   TypeInto(dialog.GetEdit(0), "1.00005");
                                   PressOk(dialog);
                               });
    // The quaternion is shown as angles, so this also checks that going through the dialog does
    // not pass for an edit.
    WithDialog<QuaternionEdDlg>("Turn", [](QuaternionEdDlg& dialog) { PressOk(dialog); });
    WithDialog<CColour4Dlg>("Tint", [](CColour4Dlg& dialog) { PressOk(dialog); });
    // Cancel after an edit.
    WithDialog<CVectorEditDlg>("Offset",
                               [](CVectorEditDlg& dialog)
                               {
                                   TypeInto(dialog.GetEdit(0), "7");
                                   CancelButton(dialog)->click();
                               });
    // Looks at begins, not changes, so a change that was started and then left empty would be
    // caught as well.
    EXPECT_EQ(countA_.begins, 0);
    EXPECT_EQ(countB_.begins, 0);
    EXPECT_EQ(a_.position_, (Vector3{1, 2, 3}));
    // Cancelling closes the dialog but leaves the row in edit mode, as a commit does.
    EXPECT_TRUE(Editor("Offset")->IsEditing());
}

// From (0, 0, 1), typing x = 0.6 leaves 1 - 0.36 = 0.64 for the other squares. Y is 0, so z
// becomes 0.8.
TEST_F(ValueEditors, ANormalisedVectorStaysUnitLength)
{
    Show({&a_});
    WithDialog<CVectorEditDlg>("Direction",
                               [](CVectorEditDlg& dialog)
                               {
                                   EXPECT_TRUE(dialog.IsNormalised());
                                   TypeInto(dialog.GetEdit(0), "0.6");
                                   PressOk(dialog);
                               });
    EXPECT_FLOAT_EQ(a_.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(a_.direction.z, 0.8f);
}

// A zero vector has no direction, and dividing by its length would give NaN. The dialog must show
// zeros, and OK must not count that as an edit.
TEST_F(ValueEditors, AZeroNormalisedVectorOpensAsZero)
{
    a_.direction = {0, 0, 0};
    Show({&a_});
    WithDialog<CVectorEditDlg>("Direction",
                               [](CVectorEditDlg& dialog)
                               {
                                   EXPECT_EQ(dialog.GetX(), 0.0f);
                                   EXPECT_EQ(dialog.GetZ(), 0.0f);
                                   PressOk(dialog);
                               });
    EXPECT_EQ(a_.direction, (Vector3{0, 0, 0}));
    EXPECT_EQ(countA_.begins, 0);
}

// The owners differ, so the dialog has to start from one of them: it takes a_, the first shown,
// and b_'s (9, 9) is overwritten.
TEST_F(ValueEditors, TwoDimensionsCommitXAndY)
{
    b_.offset = {9, 9};
    Show({&a_, &b_});
    WithDialog<CVectorEditDlg>("Offset",
                               [](CVectorEditDlg& dialog)
                               {
                                   EXPECT_FALSE(dialog.IsThreeDimensional());
                                   // The direction stays as it was and only the scale changes. The
                                   // commit multiplies the two: 0.5 · 2 = 1 and 0.25 · 2 = 0.5.
                                   TypeInto(dialog.GetScaleEdit(), "2");
                                   PressOk(dialog);
                               });
    // The first owner's value, scaled, for both.
    EXPECT_EQ(a_.offset, (Vector2{1.0f, 0.5f}));
    EXPECT_EQ(b_.offset, (Vector2{1.0f, 0.5f}));
}

TEST_F(ValueEditors, AQuaternionEditIsCommitted)
{
    Show({&a_, &b_});
    WithDialog<QuaternionEdDlg>("Turn",
                                [](QuaternionEdDlg& dialog)
                                {
                                    TypeInto(dialog.GetYawEdit(), "90");
                                    PressOk(dialog);
                                });
    const Vector3 e = QuaternionToEuler(b_.turn);
    // The dialog takes degrees and QuaternionToEuler gives radians, so 90 comes back as pi / 2.
    // The tolerance covers the rounding on the way through the quaternion.
    EXPECT_NEAR(e.z, 3.1415927f / 2, 1e-5);
    // An exact comparison holds here because both owners receive the same quaternion, not one
    // worked out for each.
    EXPECT_EQ(a_.turn, b_.turn);
}

// With no common colour the chooser opens at opaque white, the same colour the cell shows.
TEST_F(ValueEditors, ColoursThatDifferOpenTheChooserAtWhite)
{
    b_.tint = Colour::Blue;
    Show({&a_, &b_});
    WithDialog<CColour4Dlg>("Tint",
                            [](CColour4Dlg& dialog)
                            {
                                EXPECT_EQ(dialog.GetEdit(ColourChooserState::Red)->text(), "255");
                                EXPECT_EQ(dialog.GetEdit(ColourChooserState::Blue)->text(), "255");
                                // White has no saturation, so this edit tells it from a bright
                                // tint.
                                EXPECT_EQ(dialog.GetEdit(ColourChooserState::Saturation)->text(),
                                          "0");
                                TypeInto(dialog.GetEdit(ColourChooserState::Alpha), "128");
                                PressOk(dialog);
                            });
    // Only alpha was typed, yet the whole colour is committed: red and blue are both replaced by
    // white with alpha 128.
    EXPECT_EQ(a_.tint, Colour(255, 255, 255, 128));
    EXPECT_EQ(b_.tint, Colour(255, 255, 255, 128));
}

TEST_F(ValueEditors, TheColourCellIsFilledWithTheColour)
{
    // An alpha of 40 would show if the cell blended the colour with its background. The pixel
    // below has to be the plain (10, 200, 30).
    a_.tint = Colour(10, 200, 30, 40);
    Show({&a_});
    const int row = RowOf("Tint");
    const QRect cell =
        list_->GetCellRect(row, list_->GetColumnIndex(PLib::PropertyListCtrl::ColValue));
    // The row area is grabbed, not the whole list, because the cell's rectangle is used as a
    // position inside that picture.
    const QImage shot = list_->GetRowArea()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(10, 200, 30));

    // Owners with different colours: a white cell.
    b_.tint = Colour::Blue;
    // a_ is still in the list from the first Show, so the list is emptied before both owners are
    // shown together. The row and its rectangle are then looked up afresh.
    list_->RemoveAllOwners();
    Show({&a_, &b_});
    const QRect both =
        list_->GetCellRect(RowOf("Tint"), list_->GetColumnIndex(PLib::PropertyListCtrl::ColValue));
    EXPECT_EQ(list_->GetRowArea()->grab().toImage().pixelColor(both.center()),
              QColor(255, 255, 255));
}
