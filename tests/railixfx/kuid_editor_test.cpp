// The KUID editor in a property list, its factory in the registry, and the
// "KUID Edit" dialog driven as a user would.
#include <QFont>
#include <QPushButton>
#include <gtest/gtest.h>

#include "attrview/child_controls.h"
#include "railixfx/kuid_editor/kuid_edit_dlg.h"
#include "railixfx/kuid_editor/property_kuid_editor.h"
#include "railixfx/property_kuid.h"
#include "runtime/facade/flarx.h"
#include "tests/attrview/attrview_test_support.h"
#include "tests/editors/editors_test_support.h"

using namespace EditorsTest;
using AttrviewTest::ChangeCounter;

// An owner with a KUID and, to see that it is passed over, an owner whose
// "Custom KUID" is a number.
struct KUIDOwner : PLib::PropertyOwner
{
    explicit KUIDOwner(const CString& name, KUID value) : PLib::PropertyOwner(name), kuid(value)
    {
        AddProperty(new PropertyKUID("Custom KUID", &kuid, 0), "Material");
    }
    KUID kuid;
};

struct NumberOwner : PLib::PropertyOwner
{
    NumberOwner() : PLib::PropertyOwner("number")
    {
        AddProperty(new PLib::PropertyInt("Custom KUID", &number, 0), "Material");
    }
    int32_t number = 5;
};

class KUIDEditor : public AttrviewTest::ListFixture
{
protected:
    KUIDEditor()
    {
        factory_ = new PropertyKUIDEditorFactory(&registry_);
        a_.AddObserver(&countA_);
        b_.AddObserver(&countB_);
    }
    ~KUIDEditor() override
    {
        a_.RemoveObserver(&countA_);
        b_.RemoveObserver(&countB_);
    }

    PropertyKUIDEditor* Editor()
    {
        return dynamic_cast<PropertyKUIDEditor*>(EditorOf("Custom KUID"));
    }
    CString Cell()
    {
        CString text;
        Editor()->PropertyValueAsString(text);
        return text;
    }
    // Opens the dialog with the "..." button and runs `act` on it.
    bool WithDialog(const std::function<void(CKUIDEditDlg&)>& act)
    {
        ClickValue("Custom KUID");
        PropertyKUIDEditor* editor = Editor();
        EXPECT_TRUE(editor && editor->IsEditing());
        if (!editor)
            return false;
        return DriveModal<CKUIDEditDlg>(
            [&] { QTest::mouseClick(editor->GetButton(), Qt::LeftButton); }, act);
    }

    PropertyKUIDEditorFactory* factory_;
    KUIDOwner a_{"a", {1, 2, 3}};
    KUIDOwner b_{"b", {1, 2, 3}};
    ChangeCounter countA_;
    ChangeCounter countB_;
};

TEST_F(KUIDEditor, TheFactoryRegistersUnderKUIDAndLeavesWhenAsked)
{
    EXPECT_TRUE(factory_->IsRegistered());
    EXPECT_EQ(registry_.Find("KUID"), factory_);
    PLib::PropertyEditor* editor = registry_.Create("KUID");
    EXPECT_NE(dynamic_cast<PropertyKUIDEditor*>(editor), nullptr);
    delete editor;
    // As the plug-in unloads: out of the registry, then deleted.
    EXPECT_TRUE(registry_.Deregister("KUID"));
    EXPECT_FALSE(registry_.CanCreate("KUID"));
    delete factory_;
    // A second factory under the same name is refused while one is there.
    auto* first = new PropertyKUIDEditorFactory(&registry_);
    auto* second = new PropertyKUIDEditorFactory(&registry_);
    EXPECT_TRUE(first->IsRegistered());
    EXPECT_FALSE(second->IsRegistered());
    delete second;
}

TEST_F(KUIDEditor, TheCellShowsTheCommonKUID)
{
    Show({&a_, &b_});
    EXPECT_EQ(Cell(), "1:2:3");
    b_.kuid = {1, 2, 4};
    EXPECT_EQ(Cell(), "0:0:0");
}

TEST_F(KUIDEditor, OwnersWithoutAKUIDPropertyArePassedOver)
{
    NumberOwner number;
    PLib::PropertyOwnerList owners;
    owners.PushBack(&number);
    owners.PushBack(&a_);
    PropertyKUIDEditor editor;
    editor.SetProperty("Custom KUID", "Material");
    editor.Init(nullptr, &owners);
    EXPECT_EQ(editor.GetPropertyValue(), (KUID{1, 2, 3}));
    // Without a list a click opens the dialog at once; the chosen KUID
    // goes to the owner that has one.
    const bool opened = DriveModal<CKUIDEditDlg>([&] { editor.OnClick(editor.GetButton()); },
                                                 [](CKUIDEditDlg& dialog)
                                                 {
                                                     TypeInto(dialog.GetRevisionEdit(), "9");
                                                     OkButton(dialog)->click();
                                                 });
    EXPECT_TRUE(opened);
    EXPECT_EQ(a_.kuid, (KUID{1, 2, 9}));
    EXPECT_EQ(number.number, 5);
}

TEST_F(KUIDEditor, DifferentKUIDsOpenTheDialogAtZero)
{
    b_.kuid = {7, 8, 9};
    Show({&a_, &b_});
    const bool opened = WithDialog(
        [](CKUIDEditDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), "KUID Edit");
            EXPECT_EQ(dialog.GetUserIdEdit()->text(), "0");
            EXPECT_EQ(dialog.GetContentIdEdit()->text(), "0");
            EXPECT_EQ(dialog.GetRevisionEdit()->text(), "0");
            EXPECT_EQ(dialog.focusWidget(), dialog.GetUserIdEdit());
            EXPECT_EQ(dialog.GetUserIdEdit()->selectedText(), "0");
            EXPECT_TRUE(OkButton(dialog)->isDefault());
            OkButton(dialog)->click();
        });
    EXPECT_TRUE(opened);
    // Confirming without a change writes nothing.
    EXPECT_EQ(countA_.begins + countB_.begins, 0);
    EXPECT_EQ(b_.kuid, (KUID{7, 8, 9}));
}

TEST_F(KUIDEditor, AChosenKUIDGoesToEveryOwner)
{
    Show({&a_, &b_});
    WithDialog(
        [](CKUIDEditDlg& dialog)
        {
            EXPECT_EQ(dialog.GetContentIdEdit()->text(), "2");
            TypeInto(dialog.GetUserIdEdit(), "-17");
            TypeInto(dialog.GetContentIdEdit(), "ab"); // letters are refused
            TypeInto(dialog.GetRevisionEdit(), "");    // empty reads as 0
            OkButton(dialog)->click();
        });
    EXPECT_EQ(a_.kuid, (KUID{-17, 0, 0}));
    EXPECT_EQ(b_.kuid, (KUID{-17, 0, 0}));
    EXPECT_EQ(countA_.changes, 1);
    EXPECT_EQ(countB_.changes, 1);
    EXPECT_TRUE(Editor()->IsEditing());
    EXPECT_EQ(Cell(), "-17:0:0");
}

TEST_F(KUIDEditor, CancelChangesNothingAndTheRowStaysInEditMode)
{
    Show({&a_});
    WithDialog(
        [](CKUIDEditDlg& dialog)
        {
            TypeInto(dialog.GetUserIdEdit(), "44");
            CancelButton(dialog)->click();
        });
    EXPECT_EQ(a_.kuid, (KUID{1, 2, 3}));
    EXPECT_EQ(countA_.begins, 0);
    EXPECT_TRUE(Editor()->IsEditing());
    EXPECT_FALSE(Editor()->IsDialogOpen());
}

TEST_F(KUIDEditor, AClickOnTheButtonOutsideEditModeOnlyEntersIt)
{
    Show({&a_});
    PropertyKUIDEditor* editor = Editor();
    const bool opened = DriveModal<CKUIDEditDlg>([&] { editor->OnClick(editor->GetButton()); },
                                                 [](CKUIDEditDlg&) {});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(editor->IsEditing());
    EXPECT_TRUE(editor->GetButton()->isVisible());
}

TEST(KUIDEditDialog, Picture)
{
    CKUIDEditDlg dialog;
    dialog.userId = 123;
    dialog.contentId = 45678;
    dialog.revision = 2;
    ShowAndSettle(dialog);
    SaveShot(dialog, "kuid_edit");
    EXPECT_EQ(dialog.GetContentIdEdit()->text(), "45678");
    EXPECT_EQ(dialog.GetContentIdEdit()->alignment() & Qt::AlignRight, Qt::AlignRight);
    // OK sits above Cancel, right of the boxes.
    EXPECT_LT(OkButton(dialog)->y(), CancelButton(dialog)->y());
    EXPECT_GT(OkButton(dialog)->x(), dialog.GetUserIdEdit()->x());
}

// What the plug-in's entry points do with the facade's registry: the
// factory is there while the plug-in is loaded and gone after it unloads.
TEST(KUIDEditorInTheFacade, RegisteredWhileThePlugInIsLoaded)
{
    Flarx facade;
    PLib::PropertyEditorFactoryDB& registry = facade.GetEditorFactory();
    const int before = registry.GetCount();
    auto* factory = new PropertyKUIDEditorFactory(&registry);
    EXPECT_TRUE(factory->IsRegistered());
    EXPECT_TRUE(registry.CanCreate("KUID"));
    EXPECT_EQ(registry.GetCount(), before + 1);
    EXPECT_TRUE(registry.Deregister("KUID"));
    delete factory;
    EXPECT_FALSE(registry.CanCreate("KUID"));
    EXPECT_EQ(registry.GetCount(), before);
}

// With a GUI application the facade's fonts exist: "Arial" (or what the
// font system gives for it) at 14 pixels, normal and bold.
TEST(FacadeFonts, MadeOnceAGuiApplicationExists)
{
    Flarx facade;
    const QFont* normal = facade.GetFonts().GetNormalFont();
    const QFont* bold = facade.GetFonts().GetBoldFont();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(normal->pixelSize(), 14);
    EXPECT_EQ(bold->pixelSize(), 14);
    EXPECT_EQ(normal->family(), "Arial");
    EXPECT_TRUE(bold->bold());
    EXPECT_FALSE(normal->bold());
}
