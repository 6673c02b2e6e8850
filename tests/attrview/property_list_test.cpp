// The property list: rows from several owners in both modes, group rows,
// the focused row and its keys, tool tips and owners that go away.
#include <QAction>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "attrview/property_edit_box_editor.h"
#include "attrview/property_editor.h"
#include "attrview/property_group_display.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_window_fonts.h"
#include "attrview/tool_tip_wnd_ext.h"
#include "attrview_test_support.h"

using namespace PLib;
using AttrviewTest::ScalarOwner;

namespace
{

// A property type only the editor below edits.
class StubbornProperty : public PropertyT<int32_t>
{
public:
    // The last argument is the type name, the key under which the registry looks for an editor. It
    // has to equal the name given to the factory in the test.
    StubbornProperty(const CString& name, int32_t* value)
        : PropertyT<int32_t>(name, value, 0, 4000, "Stubborn")
    {
    }
    void Reset() override {}
};

// Will not leave edit mode unless allowed.
class StubbornEditor : public PropertyEditor
{
public:
    // Static because the list creates the editor through the registry, so a test has no instance
    // to set up beforehand. It outlives a single test, so each user has to set it first.
    static inline bool letGo = false;
    bool BeginEdit() override { return true; }
    bool EndEdit(bool) override { return letGo; }
    void UpdateValue() override {}
};

// Returns the rows in display order. Group rows get a leading "+", so one comparison checks the
// names, the order and the kind of each row.
std::vector<std::string> RowNames(const PropertyListCtrl& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.GetItemCount(); ++row)
    {
        CString name;
        list.GetItem(row)->GetName(name);
        names.push_back((list.GetItem(row)->GetTypeId() == AttrviewItem::GroupItem ? "+" : "") +
                        name.str());
    }
    return names;
}

using Names = std::vector<std::string>;

} // namespace

// Adds access to group rows on top of the shared list fixture.
class PropertyList : public AttrviewTest::ListFixture
{
protected:
    // Returns null if no group row has this name. The comparison is exact, and the pointer is good
    // only until the rows are rebuilt.
    PropertyGroupDisplay* GroupRow(const char* name) const
    {
        for (PropertyGroupDisplay* group : list_->GetGroupRows())
            if (group->GetGroupName() == name)
                return group;
        return nullptr;
    }
    // A click on the name cell toggles the group, so calling this twice restores the first state.
    // It returns void because ASSERT_GE needs that, and a failure there leaves only this helper,
    // not the test.
    void ClickGroup(const char* name)
    {
        const int row = list_->Find(GroupRow(name));
        ASSERT_GE(row, 0) << name;
        ClickCell(row, PropertyListCtrl::ColName);
    }
};

TEST_F(PropertyList, ShowsWhatEveryOwnerHasInBothModes)
{
    ScalarOwner a("A");
    ScalarOwner b("B");
    // B lacks the group "Look", hides "Count" and has "Rate" as an integer.
    for (const char* name : {"Label", "Blend", "Texture", "Image"})
    {
        Property* property = b.FindProperty(name);
        // Removing hands the property back to the caller, so it has to be deleted here. These four
        // are all that "Look" contains, and the group goes with the last of them.
        b.RemoveProperty(property);
        delete property;
    }
    // Hiding it in one owner is enough to drop the row for both.
    b.SetPropertyFlags("Count", PropertyFlagHidden);
    Property* rate = b.FindProperty("Rate");
    b.RemoveProperty(rate);
    delete rate;
    int32_t intRate = 3;
    // Same name and group as in a, but another type. One editor could not serve both, so the row
    // must not appear.
    b.AddProperty(new PropertyInt("Rate", &intRate, 0), "Emitter");
    ASSERT_EQ(b.FindGroup("Look"), nullptr);
    PropertyOwnerList both;
    both.PushBack(&a);
    both.PushBack(&b);
    EXPECT_TRUE(PropertyGroupDisplay::CanAddGroup(both, "Emitter"));
    EXPECT_FALSE(PropertyGroupDisplay::CanAddGroup(both, "Look"));

    Show({&a, &b});
    EXPECT_EQ(list_->GetColumnCount(), 2);
    EXPECT_EQ(list_->GetColumnTitle(0), "Property");
    EXPECT_EQ(list_->GetColumnTitle(1), "Value");
    // Of the nine properties of a, four are missing in b, Count is hidden and Rate differs in
    // type, which leaves three.
    EXPECT_EQ(RowNames(*list_), (Names{"Enabled", "Mode", "Name"}));

    list_->SetMode(PropertyListCtrl::Grouped);
    // A new mode only shows in the rows after a rebuild, so this has to come before they are read.
    Rebuild();
    EXPECT_EQ(list_->GetColumnCount(), 3);
    EXPECT_EQ(list_->GetColumnTitle(0), "");
    EXPECT_EQ(list_->GetColumnWidth(0), PropertyListCtrl::ExpanderWidth);
    EXPECT_EQ(RowNames(*list_), (Names{"+(misc)", "+Emitter"}));
    ClickGroup("Emitter");
    // Emitter has four properties in a, but the rule for common properties also holds inside a
    // group, so only two follow.
    EXPECT_EQ(RowNames(*list_), (Names{"+(misc)", "+Emitter", "Enabled", "Mode"}));
    EXPECT_EQ(list_->GetFocusedItem(), nullptr); // a group row gives the focus up

    // One owner alone: every property, sorted by name.
    list_->RemoveOwner(&b);
    list_->SetMode(PropertyListCtrl::Alphabetic);
    Rebuild();
    EXPECT_EQ(RowNames(*list_), (Names{"Blend", "Count", "Enabled", "Image", "Label", "Mode",
                                       "Name", "Rate", "Texture"}));
}

TEST_F(PropertyList, GroupedModeStartsWithEveryGroupCollapsed)
{
    ScalarOwner a("A");
    list_->SetMode(PropertyListCtrl::Grouped);
    Show({&a});
    EXPECT_EQ(RowNames(*list_), (Names{"+(misc)", "+Emitter", "+Look"}));
    ClickGroup("Emitter");
    ClickGroup("Look");
    EXPECT_TRUE(GroupRow("Look")->IsExpanded());
    // Three group rows, four properties under Emitter and four under Look make 11. The "(misc)"
    // group is still collapsed, so Name is not counted.
    EXPECT_EQ(list_->GetItemCount(), 3 + 4 + 4);
    ClickGroup("Look");
    EXPECT_FALSE(GroupRow("Look")->IsExpanded());
    // Collapsing Look takes away just its own four rows; Emitter stays open.
    EXPECT_EQ(RowNames(*list_), (Names{"+(misc)", "+Emitter", "Count", "Enabled", "Mode", "Rate",
                                       "+Look"}));

    // Going to the other mode and back forgets which groups were open, even without a rebuild in
    // between.
    list_->SetMode(PropertyListCtrl::Alphabetic);
    list_->SetMode(PropertyListCtrl::Grouped);
    Rebuild();
    EXPECT_EQ(RowNames(*list_), (Names{"+(misc)", "+Emitter", "+Look"}));
    for (PropertyGroupDisplay* group : list_->GetGroupRows())
        EXPECT_FALSE(group->IsExpanded());
}

// The order is Count, Enabled, Mode, Rate. Each step ends the edit of one row with a commit and
// opens the next.
TEST_F(PropertyList, TabMovesThroughTheEditorsOfTheGroupAndWraps)
{
    ScalarOwner a("A");
    list_->SetMode(PropertyListCtrl::Grouped);
    Show({&a});
    ClickGroup("Emitter");
    ClickValue("Rate"); // the last of Count, Enabled, Mode, Rate
    // Typing replaces the old value instead of adding to it, so the result is 12 and not 1.5 with
    // digits appended.
    QTest::keyClicks(Focus(), "12");
    Key(Qt::Key_Tab);
    EXPECT_FLOAT_EQ(a.rate, 12.0f); // leaving committed
    // Rate is the last of its group, so Tab goes back to the first and does not go on to the next
    // group row.
    EXPECT_EQ(list_->GetFocusedItem(), EditorOf("Count"));
    EXPECT_TRUE(EditorOf("Count")->IsEditing());
    EXPECT_FALSE(EditorOf("Rate")->IsEditing());
    // Checks the keyboard focus as well as the focused row, since keys typed next must reach the
    // new edit box.
    EXPECT_EQ(Focus(), static_cast<PropertyEditBoxEditor*>(EditorOf("Count"))->GetEdit());
    Key(Qt::Key_Tab);
    EXPECT_EQ(list_->GetFocusedItem(), EditorOf("Enabled"));
    // Going back can arrive as Backtab or as Tab with Shift, and both must work: the first moves
    // from Enabled to Count, the second wraps from Count to Rate.
    Key(Qt::Key_Backtab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(list_->GetFocusedItem(), EditorOf("Rate"));
    // The focus stays in the list throughout.
    EXPECT_TRUE(Focus() == list_ || list_->isAncestorOf(Focus()));
}

TEST_F(PropertyList, RowKeysWinOverWindowShortcuts)
{
    int fired = 0;
    // A window shortcut on the same key as the row's cancel. Qt offers a key to shortcuts first,
    // so the list has to claim it while a row is being edited.
    QAction cancel(top_.get());
    cancel.setShortcut(Qt::Key_Escape);
    top_->addAction(&cancel);
    QObject::connect(&cancel, &QAction::triggered, [&] { ++fired; });
    ScalarOwner a("A");
    Show({&a});
    ClickValue("Count");
    QTest::keyClicks(Focus(), "3");
    // Goes to the row alone: the typed 3 is dropped, count keeps its 7, and the window's action is
    // not triggered.
    Key(Qt::Key_Escape);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(a.count, 7);
    EXPECT_FALSE(EditorOf("Count")->IsEditing());
    Key(Qt::Key_Escape); // no row has the focus: the window's shortcut
    EXPECT_EQ(fired, 1);
}

TEST_F(PropertyList, ArrowKeysMoveBetweenRowsAndSpaceOpensOne)
{
    ScalarOwner a("A");
    Show({&a});
    list_->setFocus();
    QApplication::processEvents();
    // With no current row the first Down selects row 0 and the second moves to row 1.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(list_->GetCurrentRow(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(list_->GetCurrentRow(), list_->GetItemCount() - 1);
    Key(Qt::Key_Home);
    // Home went to row 0, which is Blend in alphabetical order, so Space opens that editor.
    Key(Qt::Key_Space);
    EXPECT_EQ(list_->GetFocusedItem(), EditorOf("Blend"));
    EXPECT_TRUE(EditorOf("Blend")->IsEditing());
    // Ending the edit has to give the keyboard focus back to the list, or the arrow keys would
    // stop working.
    Key(Qt::Key_Escape);
    EXPECT_EQ(list_->GetFocusedItem(), nullptr);
    EXPECT_EQ(Focus(), list_);
}

TEST_F(PropertyList, ARowThatRefusesKeepsTheFocusUntilEscape)
{
    // Registered before Show, because the rows ask the registry for their editors when they are
    // built.
    PropertyEditorFactoryT<StubbornEditor> factory(&registry_, "Stubborn");
    ScalarOwner a("A");
    int32_t value = 0;
    a.AddProperty(new StubbornProperty("Anchor", &value), "Emitter");
    // It stays false for the whole test, so EndEdit refuses each time, also on the final Escape.
    StubbornEditor::letGo = false;
    Show({&a});
    ClickValue("Anchor");
    PropertyEditor* stubborn = EditorOf("Anchor");
    ASSERT_NE(stubborn, nullptr);
    EXPECT_TRUE(stubborn->IsEditing());

    // The list moves on only when the focused row lets go, so a refusal also keeps the clicked row
    // from opening.
    ClickValue("Count"); // ignored
    EXPECT_EQ(list_->GetFocusedItem(), stubborn);
    EXPECT_FALSE(EditorOf("Count")->IsEditing());
    Key(Qt::Key_Return); // refused too
    EXPECT_TRUE(stubborn->IsEditing());

    // Escape leaves edit mode although EndEdit still returns false. Without this a row that
    // refuses would lock the list.
    Key(Qt::Key_Escape); // the way out
    EXPECT_FALSE(stubborn->IsEditing());
    EXPECT_EQ(list_->GetFocusedItem(), nullptr);
    ClickValue("Count");
    EXPECT_TRUE(EditorOf("Count")->IsEditing());
    Key(Qt::Key_Escape);
    // The factory is on the stack and the registry belongs to the fixture. It has to be out before
    // the scope ends, since a registry deletes what is still registered.
    registry_.Deregister("Stubborn");
}

TEST_F(PropertyList, ToolTipsNameTheRowAndDescribeTheValue)
{
    ScalarOwner a("A");
    // An empty text gives one row whose value cell has nothing to show, while its name cell still
    // has.
    a.FindProperty("Label")->SetToolTip("");
    Show({&a});
    CToolTipWndExt& tip = list_->GetToolTip();
    // Moves the mouse over one cell, lets the list handle the event and returns the text now set.
    // The captured tip is the list's own, so its show flag can be checked after each call.
    auto hover = [&](const char* name, int column) {
        QTest::mouseMove(list_->GetRowArea(), CellCentre(RowOf(name), column));
        QApplication::processEvents();
        CString text;
        tip.GetToolTip(text);
        return text;
    };
    EXPECT_EQ(hover("Count", PropertyListCtrl::ColName), "Count");
    EXPECT_TRUE(tip.GetShowToolTips());
    EXPECT_EQ(hover("Count", PropertyListCtrl::ColValue), "Particle count.");
    EXPECT_EQ(hover("Label", PropertyListCtrl::ColValue), "");
    // For an empty text the tip is switched off, so the text of the cell visited before cannot
    // linger.
    EXPECT_FALSE(tip.GetShowToolTips());
    EXPECT_EQ(hover("Label", PropertyListCtrl::ColName), "Label");
    // Two pixels above the lower edge of the row area, a place the nine rows do not reach.
    QTest::mouseMove(list_->GetRowArea(), QPoint(5, list_->GetRowArea()->height() - 2));
    QApplication::processEvents();
    EXPECT_FALSE(tip.GetShowToolTips()); // below the rows

    // Text from documents is never taken for markup.
    const QString shown = CToolTipWndExt::TipText("<b>x</b> & y");
    // Each special character is escaped, so the tags appear as plain text in the tip.
    EXPECT_TRUE(shown.contains("&lt;b&gt;x&lt;/b&gt; &amp; y"));
    EXPECT_FALSE(shown.contains("<b>"));
}

TEST_F(PropertyList, HidingAPropertyCommitsTheEditAndRebuildsWithoutIt)
{
    ScalarOwner a("A");
    Show({&a});
    ClickValue("Count");
    QTest::keyClicks(Focus(), "9");
    // Changes another row than the one being edited. The rows have to be rebuilt for it, so the
    // open edit is committed first and the typed 9 is not lost.
    a.SetPropertyFlags("Rate", PropertyFlagHidden);
    EXPECT_EQ(a.count, 9);
    // The change only marks the list; the row itself goes with the rebuild.
    EXPECT_TRUE(list_->NeedsRegenerate());
    Rebuild();
    EXPECT_EQ(RowOf("Rate"), -1);
    a.ClearPropertyFlags("Rate", PropertyFlagHidden);
    Rebuild();
    EXPECT_GE(RowOf("Rate"), 0);
    // Other flag bits are the owner's own business.
    a.SetPropertyFlags("Rate", 0x10);
    EXPECT_FALSE(list_->NeedsRegenerate());
}

TEST_F(PropertyList, OwnersThatGoAwayWhileShownAreDropped)
{
    auto a = std::make_unique<ScalarOwner>("A");
    ScalarOwner b("B");
    Show({a.get(), &b});
    ClickValue("Label");
    QTest::keyClicks(Focus(), "x");
    // The owner tells the list about its end, and the list must drop it together with the open
    // editor, which would otherwise keep a dangling pointer.
    a.reset(); // while its row is being edited
    EXPECT_EQ(list_->GetOwners().GetCount(), 1);
    EXPECT_EQ(list_->GetFocusedItem(), nullptr);
    // A commit would have written "x" to the owner that is left, although the edit was made for
    // both.
    EXPECT_EQ(b.label, "smoke"); // the edit was cancelled, not committed
    Rebuild();
    EXPECT_EQ(list_->GetItemCount(), 9);
    const int32_t value = 3;
    // A change after the rebuild must reach only live observers; the editors of the old rows have
    // to be signed off by now.
    EXPECT_TRUE(b.FindProperty("Count")->SetValue(&value, nullptr));
    EXPECT_TRUE(list_->RemoveOwner(&b));
    // Already removed, so the second call reports false and changes nothing.
    EXPECT_FALSE(list_->RemoveOwner(&b));
}

TEST_F(PropertyList, TheEditBoxLiesOverTheValueCell)
{
    ScalarOwner a("A");
    Show({&a});
    ClickValue("Count");
    QApplication::processEvents();
    PEdit* box = static_cast<PropertyEditBoxEditor*>(EditorOf("Count"))->GetEdit();
    ASSERT_TRUE(box->isVisible());
    // The box is a child of the row area, so its geometry and the cell rectangle share one
    // coordinate system and can be compared directly.
    EXPECT_EQ(box->parentWidget(), list_->GetRowArea());
    QRect cell;
    ASSERT_TRUE(list_->GetDisplayItemRect(cell, EditorOf("Count"), PropertyListCtrl::ColValue));
    // The box covers the cell inside its one-pixel frame.
    EXPECT_EQ(box->geometry(), cell.adjusted(1, 3, -1, -3));
    EXPECT_EQ(box->font().pixelSize(), PropertyWindowFonts::PixelHeight);
    // Ends the edit while the owner still exists; a is destroyed before the fixture.
    Key(Qt::Key_Escape);
}

TEST_F(PropertyList, TheEditBoxScrollsWithItsRow)
{
    ScalarOwner a("A");
    // Made low on purpose, so that the rows do not fit and the scroll bar gets a range of at least
    // three rows, as asserted below.
    top_->resize(420, 140);
    Show({&a});
    ClickValue("Count");
    QApplication::processEvents();
    PEdit* box = static_cast<PropertyEditBoxEditor*>(EditorOf("Count"))->GetEdit();
    ASSERT_TRUE(box->isVisible());
    const QRect before = box->geometry();
    QScrollBar* bar = list_->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 3 * list_->GetRowHeight());
    // Three rows down: the row and its box leave the view upwards together.
    bar->setValue(3 * list_->GetRowHeight());
    QApplication::processEvents();
    EXPECT_EQ(box->geometry(), before.translated(0, -3 * list_->GetRowHeight()));
    // Count is row 1. With row height h it starts at h, and three rows up it lies from -2h to just
    // above -h, fully outside the view.
    EXPECT_LT(box->geometry().bottom(), 0);
    bar->setValue(0);
    QApplication::processEvents();
    // The position follows from the scroll offset alone, so going there and back leaves no drift.
    EXPECT_EQ(box->geometry(), before);
    Key(Qt::Key_Escape);
}

// The rows are built by the paint, also in a modal dialog of the list's own;
// a modal dialog above it (one an editor opened) holds the rebuild back
// until it closes.
TEST(PropertyListPaint, RowsComeInTheirOwnModalDialogAndWaitForOneAbove)
{
    PropertyEditorFactoryDB registry(true);
    PropertyWindowFonts fonts;
    ScalarOwner a("A");
    QDialog dialog;
    dialog.resize(420, 360);
    // The dialog owns the list and deletes it. Registry, fonts and owner are declared before the
    // dialog and so outlive the list that uses them.
    auto* list = new PropertyListCtrl(PropertyListCtrl::Alphabetic, &dialog);
    (new QVBoxLayout(&dialog))->addWidget(list);
    list->SetPropertyEditorDB(&registry);
    list->SetFonts(&fonts);
    list->AddOwner(&a);
    // -1 is no possible row count, so a callback that never ran shows up as a failure.
    int shown = -1, whileAbove = -1, afterAbove = -1;
    bool waitedAbove = false;
    // exec blocks, so the checks run from a timer inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(50);
        shown = list->GetItemCount();
        QDialog above(&dialog);
        // Started before above.exec for the same reason: it fires once the inner loop runs, while
        // the second dialog is modal.
        QTimer::singleShot(0, [&] {
            list->InvalidateList();
            // Forces a paint, which would normally build the rows. The flag read next is still set
            // if the list held back.
            list->viewport()->repaint();
            waitedAbove = list->NeedsRegenerate();
            whileAbove = list->GetItemCount();
            above.accept();
        });
        above.exec();
        // Leaves the list time to notice that the dialog above has closed and to catch up.
        QTest::qWait(120);
        // A rebuild that is still pending counts as a failure, even though the old rows would give
        // the right number.
        afterAbove = list->NeedsRegenerate() ? -1 : list->GetItemCount();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(shown, 9);
    EXPECT_TRUE(waitedAbove);
    EXPECT_EQ(whileAbove, 9); // the old rows stay while the dialog above runs
    EXPECT_EQ(afterAbove, 9);
}

TEST(CToolTipWndExt, ShowFlagTextAndBinding)
{
    // Without a window each call must fail quietly instead of using a null pointer.
    CToolTipWndExt unbound;
    EXPECT_FALSE(unbound.SetShowToolTips(true)); // no window
    EXPECT_FALSE(unbound.SetToolTip("tip"));
    CString text = "untouched";
    EXPECT_FALSE(unbound.GetToolTip(text));

    QWidget window;
    window.resize(200, 100);
    CToolTipWndExt tip(&window);
    EXPECT_EQ(tip.GetWnd(), &window);
    // The constructor has already bound the window, and a second binding is refused even for the
    // same one.
    EXPECT_FALSE(tip.Init(&window)); // bound once
    // The order matters: SetShowToolTips(true) has to come before a text is accepted.
    EXPECT_FALSE(tip.SetToolTip("hidden")); // tool tips not shown yet
    EXPECT_TRUE(tip.SetShowToolTips(true));
    EXPECT_TRUE(tip.SetShowToolTips(true)); // unchanged
    EXPECT_NE(tip.GetToolTipHWnd(), nullptr);
    // SetToolTip refuses an empty text, while UpdateToolTip further down accepts one and clears
    // the tip with it.
    EXPECT_FALSE(tip.SetToolTip(""));
    EXPECT_TRUE(tip.SetToolTip("Particles a second."));
    EXPECT_EQ(tip.GetMaxTipWidth(), 100);
    EXPECT_TRUE(tip.GetToolTip(text));
    EXPECT_EQ(text, "Particles a second.");
    tip.UpdateToolTip("Other.");
    tip.GetToolTip(text);
    EXPECT_EQ(text, "Other.");
    tip.UpdateToolTip("");
    tip.GetToolTip(text);
    EXPECT_EQ(text, "");
    tip.SetDelay(40);
    EXPECT_EQ(tip.GetDelay(), 40);
    EXPECT_TRUE(tip.SetShowToolTips(false));
    // Switching off also gives up the tip window, so there is no text left to read and GetToolTip
    // fails as it does without a window.
    EXPECT_EQ(tip.GetToolTipHWnd(), nullptr);
    EXPECT_FALSE(tip.GetToolTip(text));
}
