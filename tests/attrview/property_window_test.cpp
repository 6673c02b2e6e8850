// The property window with its selection manager, the owner combo and the
// owner tree.
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "attrview/property_combo_tree.h"
#include "attrview/property_description_edit.h"
#include "attrview/property_tab_ctrl.h"
#include "attrview/property_tree.h"
#include "attrview/property_window.h"
#include "attrview_test_support.h"

using namespace PLib;
using AttrviewTest::ScalarOwner;

namespace
{

// Gives the entries in combo order with their leading spaces, so one comparison covers order,
// indent and text.
std::vector<std::string> ComboTexts(const QComboBox& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.push_back(combo.itemText(i).toStdString());
    return texts;
}

using Texts = std::vector<std::string>;

} // namespace

// A window over a manager holding a root with a child, and a second root.
class PropertyWindowTest : public ::testing::Test
{
protected:
    // child_ is not added to the manager itself: it comes in through root_. The manager is filled
    // before the window gets it, so the combo has to pick up owners that are there already.
    // `multiple` decides whether several owners can be selected together.
    explicit PropertyWindowTest(bool multiple = false) : manager_(std::make_unique<POSelectionManager>(multiple))
    {
        root_.AddChild(&child_);
        manager_->AddObject(&root_, true);
        manager_->AddObject(&other_, true);
        window_ = std::make_unique<PropertyWindow>();
        window_->resize(320, 480);
        window_->SetFonts(&fonts_);
        window_->GetPropertyList()->SetPropertyEditorDB(&registry_);
        window_->SetSelectionManager(manager_.get());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window goes before the manager it points at, and both go before the owners. Resetting an
    // empty pointer does nothing, so a test may drop the manager early.
    ~PropertyWindowTest() override
    {
        window_.reset();
        manager_.reset();
    }
    PropertyListCtrl& List() { return *window_->GetPropertyList(); }
    PropertyComboTree& Combo() { return *window_->GetPropertyComboTree(); }

    // Declared ahead of window_, which holds the addresses of both, so that they outlive it.
    PropertyEditorFactoryDB registry_{true};
    PropertyWindowFonts fonts_;
    ScalarOwner root_{"Root"};
    ScalarOwner child_{"Child"};
    ScalarOwner other_{"Other"};
    std::unique_ptr<POSelectionManager> manager_;
    std::unique_ptr<PropertyWindow> window_;
};

class MultiSelectionWindow : public PropertyWindowTest
{
protected:
    // GoogleTest builds a fixture without arguments, so the choice of several selected owners
    // needs a class of its own.
    MultiSelectionWindow() : PropertyWindowTest(true) {}
};

TEST_F(PropertyWindowTest, LaysOutComboTabsAndDescription)
{
    // A window height and the height expected for the description pane. The pair 246 and 245 marks
    // the edge: from 246 up the pane has its full 100 pixels, below that it shrinks.
    struct Case
    {
        int height, pane;
    };
    for (const Case c : {Case{246, 100}, Case{245, 97}, Case{200, 75}, Case{600, 100}})
    {
        window_->resize(300, c.height);
        QApplication::processEvents();
        const QWidget* pane = window_->GetDescriptionEdit();
        // The pane sits on the bottom edge with 5 pixels free on either side: 300 - 10 = 290. At
        // height 245 it starts at 148; the tab control starts at 35 and is 245 - 40 - 97 = 108
        // high, so it ends at 143 and leaves a gap of 5.
        EXPECT_EQ(pane->geometry(), QRect(5, c.height - c.pane, 290, c.pane)) << c.height;
        EXPECT_EQ(window_->GetPropertyTab()->geometry(), QRect(5, 35, 290, c.height - 40 - c.pane));
        EXPECT_EQ(Combo().geometry().topLeft(), QPoint(5, 5));
        EXPECT_EQ(Combo().width(), 290);
        // The combo's height depends on the style and font, so the test asks just that it ends by
        // the tab control's top.
        EXPECT_LE(Combo().geometry().bottom(), 35);
    }
    window_->SetShowDescriptions(false);
    EXPECT_FALSE(window_->GetShowDescriptions());
    EXPECT_FALSE(window_->GetDescriptionEdit()->isVisible());
    // The window is still 600 high from the last case. Without the pane the tab control takes
    // everything but the 35 pixels above it and 5 below.
    EXPECT_EQ(window_->GetPropertyTab()->geometry(), QRect(5, 35, 290, 600 - 40));
    window_->SetShowDescriptions(true);
    EXPECT_TRUE(window_->GetDescriptionEdit()->isVisible());
}

TEST_F(PropertyWindowTest, FontsAndTabs)
{
    ASSERT_NE(fonts_.GetNormalFont(), nullptr);
    EXPECT_EQ(fonts_.GetNormalFont()->pixelSize(), 14);
    EXPECT_EQ(fonts_.GetBoldFont()->pixelSize(), 14);
    EXPECT_TRUE(fonts_.GetBoldFont()->bold());
    EXPECT_FALSE(fonts_.GetNormalFont()->bold());
    // Qt children inherit their parent's font unless they have one of their own, so the bold
    // window font would show up in the list, combo and description pane if they were not given the
    // normal one.
    EXPECT_TRUE(window_->font().bold());
    EXPECT_TRUE(window_->GetPropertyTab()->GetTabBar()->font().bold());
    EXPECT_FALSE(List().font().bold());
    EXPECT_FALSE(Combo().font().bold());
    EXPECT_FALSE(window_->GetDescriptionEdit()->font().bold());

    QTabBar* tabs = window_->GetPropertyTab()->GetTabBar();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Alphabetic");
    EXPECT_EQ(tabs->tabText(1), "Group");
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(List().GetMode(), PropertyListCtrl::Grouped);
    // Going back to the first tab shows that the mode follows the tabs in both directions.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_EQ(List().GetMode(), PropertyListCtrl::Alphabetic);
}

TEST_F(PropertyWindowTest, TheListShowsTheSelectionAndTheDescriptionFollowsClicks)
{
    EXPECT_TRUE(List().GetOwners().IsEmpty()); // filled by the next selection
    manager_->Select(&root_, false);
    ASSERT_EQ(List().GetOwners().GetCount(), 1);
    EXPECT_EQ(*List().GetOwners().begin(), &root_);
    // With false as second argument the new owner replaces the selected one, so the count stays at
    // 1.
    manager_->Select(&other_, false);
    ASSERT_EQ(List().GetOwners().GetCount(), 1);
    EXPECT_EQ(*List().GetOwners().begin(), &other_);

    // The rows are built and pending events handled first, because the row numbers and the cell
    // rectangles for the clicks are read from the list as it stands.
    List().GenerateGroupList();
    QApplication::processEvents();
    int countRow = -1;
    int labelRow = -1;
    for (int row = 0; row < List().GetItemCount(); ++row)
    {
        CString name;
        List().GetItem(row)->GetName(name);
        if (name == "Count")
            countRow = row;
        if (name == "Label")
            labelRow = row;
    }
    auto click = [&](int row) {
        QTest::mouseClick(List().GetRowArea(), Qt::LeftButton, Qt::NoModifier,
                          List().GetCellRect(row, 0).center());
    };
    click(countRow);
    EXPECT_EQ(window_->GetDescriptionEdit()->GetText(), "The most particles alive at once.");
    click(labelRow); // no description
    EXPECT_EQ(window_->GetDescriptionEdit()->GetText(), "No description available.");

    // Both ways of ending up with nothing selected, Unselect on the last owner and ClearSelection,
    // must empty the list.
    manager_->Unselect(&other_);
    EXPECT_TRUE(List().GetOwners().IsEmpty());
    manager_->Select(&root_, false);
    manager_->ClearSelection();
    EXPECT_TRUE(List().GetOwners().IsEmpty());
}

// Follows the combo through a selection of several owners. Select with true adds to the selection:
// Root, then Other, makes two, and the combo shows no entry. Unselect leaves Other alone but the
// combo stays at -1; it takes a Select to make it show an entry again.
TEST_F(MultiSelectionWindow, SeveralOwnersAndTheManagerGoingFirst)
{
    manager_->Select(&root_, false);
    manager_->Select(&other_, true);
    EXPECT_EQ(List().GetOwners().GetCount(), 2);
    EXPECT_EQ(Combo().currentIndex(), -1); // two selected: no entry
    manager_->Unselect(&root_);
    EXPECT_EQ(List().GetOwners().GetCount(), 1);
    EXPECT_EQ(Combo().currentIndex(), -1);
    manager_->Select(&root_, false); // alone again
    EXPECT_EQ(Combo().currentText(), "  Root");

    List().GenerateGroupList();
    manager_.reset(); // the window, combo and list let go of everything
    EXPECT_EQ(window_->GetSelectionManager(), nullptr);
    EXPECT_TRUE(List().GetOwners().IsEmpty());
    EXPECT_EQ(Combo().count(), 0);
    // The owners change and go after the manager: nobody hears of a freed
    // window, combo or editor.
    const CString renamed = "Renamed";
    // root_ is a fixture member and outlives the manager, so this rename would reach any listener
    // that was still registered with it.
    root_.GetNameProperty()->SetValue(&renamed, nullptr);
}

TEST_F(PropertyWindowTest, ComboListsOwnersIndentedAndPicksOne)
{
    // Two spaces for a root and two more for its child, with the child straight after its parent
    // and the roots in the order they were added.
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Root", "    Child", "  Other"}));
    EXPECT_EQ(Combo().currentIndex(), -1);

    manager_->Select(&child_, false);
    EXPECT_EQ(Combo().currentText(), "    Child");
    // A rename keeps every entry's indent.
    const CString top = "Top";
    root_.GetNameProperty()->SetValue(&top, nullptr);
    const CString kid = "Kid";
    child_.GetNameProperty()->SetValue(&kid, nullptr);
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Top", "    Kid", "  Other"}));
    EXPECT_EQ(Combo().currentText(), "    Kid");

    // The user picks an entry: that owner alone is selected.
    Combo().setCurrentIndex(2);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test emits
    // it by hand.
    emit Combo().activated(2);
    ASSERT_EQ(manager_->GetSelection().GetCount(), 1);
    EXPECT_EQ(*manager_->GetSelection().begin(), &other_);
    EXPECT_EQ(*List().GetOwners().begin(), &other_);

    // Owners that leave the manager or go away leave the combo.
    manager_->RemoveObject(&root_); // its child's entry goes too
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Other"}));
    // Adding root_ again puts it after Other, since it is now the later one, and brings its child
    // back with it.
    manager_->AddObject(&root_, true); // rebuilt
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Other", "  Top", "    Kid"}));
    {
        // The scope ends while the manager still holds this owner, so its destructor has to take
        // the fourth entry away. The markup in its name must appear as typed.
        ScalarOwner brief("<b>Brief</b>");
        manager_->AddObject(&brief, false);
        EXPECT_EQ(Combo().itemText(Combo().count() - 1), "  <b>Brief</b>"); // plain text
    }
    EXPECT_EQ(Combo().count(), 3);
}

TEST_F(PropertyWindowTest, TreeSelectsBothWays)
{
    // The tree stands apart from the window and shares just the manager with it, so what one
    // selects reaches the other through the manager.
    PropertyTree tree;
    tree.SetFonts(&fonts_);
    tree.SetSelectionManager(manager_.get());
    tree.show();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // Points into the tree's own items, so it must not be used after RemoveObject takes root_ out
    // further down.
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Root");
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "Child");
    EXPECT_EQ(tree.FindItem(&child_), root->child(0));
    EXPECT_EQ(PropertyTree::ItemOwner(tree.topLevelItem(1)), &other_);

    manager_->Select(&child_, false);
    EXPECT_EQ(tree.currentItem(), root->child(0));
    // Changing the current item makes the tree select that owner in the manager, the opposite
    // direction to the Select call before it.
    tree.setCurrentItem(tree.topLevelItem(1)); // as the user does
    ASSERT_EQ(manager_->GetSelection().GetCount(), 1);
    EXPECT_EQ(*manager_->GetSelection().begin(), &other_);

    const CString renamed = "Renamed";
    child_.GetNameProperty()->SetValue(&renamed, nullptr);
    EXPECT_EQ(root->child(0)->text(0), "Renamed");
    manager_->RemoveObject(&root_);
    EXPECT_EQ(tree.FindItem(&root_), nullptr);
    EXPECT_EQ(tree.FindItem(&child_), nullptr);
    // The selection is still Other alone: the tree must not pass on a change of current item
    // caused by removing rows as if the user had made it.
    ASSERT_EQ(manager_->GetSelection().GetCount(), 1); // removing items selects nothing
    manager_->AddObject(&root_, true);
    EXPECT_NE(tree.FindItem(&child_), nullptr);
    tree.SetSelectionManager(nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(PropertyWindowTest, OwnersDestroyedWhileShownLeaveEveryView)
{
    PropertyTree tree;
    tree.SetSelectionManager(manager_.get());
    // Held by pointer so that it can be destroyed in mid-test. AddChild does not take ownership;
    // the reset below deletes it while it is still a child of root_.
    auto brief = std::make_unique<ScalarOwner>("Brief");
    root_.AddChild(brief.get()); // held through its parent
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Root", "    Child", "    Brief", "  Other"}));
    manager_->Select(brief.get(), false);
    List().GenerateGroupList();
    QApplication::processEvents();
    ASSERT_GT(List().GetItemCount(), 0);
    // The click puts a row of the doomed owner in use, so its destruction meets a list that is
    // being worked with and not just displayed.
    QTest::mouseClick(List().GetRowArea(), Qt::LeftButton, Qt::NoModifier,
                      List().GetCellRect(1, 1).center());
    brief.reset();
    EXPECT_TRUE(List().GetOwners().IsEmpty());
    // No events are processed after the reset: the rows must be gone by the time the destructor
    // returns, or they would refer to a freed owner.
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(ComboTexts(Combo()), (Texts{"  Root", "    Child", "  Other"}));
    EXPECT_EQ(tree.FindItem(&child_)->parent()->childCount(), 1);
    EXPECT_TRUE(manager_->GetSelection().IsEmpty());
}
