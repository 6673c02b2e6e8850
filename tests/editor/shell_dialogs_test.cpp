// The shell's dialogs under the offscreen platform: the about box and its
// plug-in list, the options dialog.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "attrview/property_combo_tree.h"
#include "attrview/property_editor.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_tab_ctrl.h"
#include "attrview/property_window.h"
#include "editor/about_dlg.h"
#include "editor/options_dlg.h"
#include "editor/plugin_info_rows.h"
#include "runtime/facade/flarx.h"

namespace
{

// The property list's rows by name, group rows marked with "+".
QStringList RowNames(const PLib::PropertyListCtrl& list)
{
    // An index in the result is also the row in the list, which the options test uses to find the
    // row it clicks.
    QStringList names;
    for (int row = 0; row < list.GetItemCount(); ++row)
    {
        CString name;
        list.GetItem(row)->GetName(name);
        const bool group = list.GetItem(row)->GetTypeId() == PLib::AttrviewItem::GroupItem;
        names.append((group ? "+" : "") + QString::fromUtf8(name.c_str()));
    }
    return names;
}

QStringList Rows(const QTreeWidget& list)
{
    // Joins the three columns with bars, so that an empty column still shows: a lone message in
    // the first one reads as "text||".
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
    {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows.append(item->text(0) + "|" + item->text(1) + "|" + item->text(2));
    }
    return rows;
}

TEST(AboutBox, ShowsTheVersionWithItsBuildAndOpensThePluginList)
{
    CAboutDlg about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About Flarions");
    QLabel* version = about.findChild<QLabel*>("static1034");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "Flarions Version 1.0 (Build 20)");
    EXPECT_TRUE(about.findChild<QPushButton*>("button1")->isDefault());
    QPushButton* plugins = about.findChild<QPushButton*>("button1031");
    ASSERT_NE(plugins, nullptr);
    EXPECT_EQ(plugins->text(), "About &Plugins");
    for (const char* heading :
         {"Desing and Programming", "Additional Programming", "Third Party Code", "Special Thanks to"})
    {
        bool found = false;
        for (const QLabel* label : about.findChildren<QLabel*>())
            found = found || label->text() == heading;
        EXPECT_TRUE(found) << heading;
    }

    // The button opens "Plugin Info" modally; it closes with its button.
    QString caption;
    // The timer is set before the click because the click does not return until the modal dialog
    // closes. It fires inside that dialog's event loop, finds the window among the top-level ones
    // and presses its button; without that the test would hang here.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
        {
            auto* list = dynamic_cast<CAboutPlugins*>(window);
            if (list && list->isVisible())
            {
                caption = list->windowTitle();
                list->findChild<QPushButton*>("button1")->click();
            }
        }
    });
    plugins->click();
    // The caption stays empty if the timer did not find the list, so this also proves that the
    // dialog was shown.
    EXPECT_EQ(caption, "Plugin Info");
}

TEST(AboutPlugins, ListsEveryPluginInLoadOrderOrSaysThereAreNone)
{
    {
        // A null factory is allowed and gives the same row as a factory that has loaded nothing.
        CAboutPlugins none(nullptr);
        EXPECT_EQ(Rows(*none.GetList()), QStringList({"No plugins loaded.||"}));
    }
    Flarx facade;
    flarxAPI = &facade;
    {
        CAboutPlugins empty(&facade.GetFlarionFactory());
        EXPECT_EQ(Rows(*empty.GetList()), QStringList({"No plugins loaded.||"}));
    }
    // Init returns the number of plug-ins it loaded. An exact count matters, as the rows below are
    // compared by position.
    ASSERT_EQ(facade.Init(SHELL_PLUGIN_DIR), 2);
    CAboutPlugins list(&facade.GetFlarionFactory());
    EXPECT_EQ(list.objectName(), "CAboutPlugins");
    EXPECT_EQ(list.windowTitle(), "Plugin Info");
    QTreeWidget* view = list.findChild<QTreeWidget*>("list1033");
    ASSERT_EQ(view, list.GetList());
    EXPECT_EQ(view->headerItem()->text(0), "Name");
    EXPECT_EQ(view->headerItem()->text(1), "Version");
    EXPECT_EQ(view->headerItem()->text(2), "Description");
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    // The first lists a type it cannot make: not usable.
    const QStringList rows = Rows(*view);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("Listed Fixture (error)|")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("Full Fixture|")) << rows[1].toStdString();

    list.resize(600, 300);
    // Shown first, so that the viewport has its real width when the columns are measured.
    list.show();
    const int width = view->viewport()->width();
    EXPECT_EQ(view->columnWidth(0), static_cast<int>(width * 0.2));
    EXPECT_EQ(view->columnWidth(2), static_cast<int>(width * 0.6));
    // The outer columns are cut to whole pixels, 20% and 60%. The middle one takes what is left,
    // so the sum has no gap and needs no scroll bar.
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1) + view->columnWidth(2), width);
    // The facade is a local, so the global must not keep pointing to it after the test.
    flarxAPI = nullptr;
}

TEST(AboutPlugins, ColumnsShareTheWidthInWholePixels)
{
    struct Case
    {
        int width;
        std::array<int, 3> widths;
    };
    // At 311 the shares are 62.2 and 186.6, cut to 62 and 186, which leaves 63 for the middle
    // column. At 7 they are 1 and 4, leaving 2.
    for (const Case& c : {Case{500, {100, 100, 300}}, Case{311, {62, 63, 186}}, Case{0, {0, 0, 0}},
                          Case{7, {1, 2, 4}}})
        EXPECT_EQ(PluginInfoRows::ColumnWidths(c.width), c.widths) << c.width;
}

TEST(OptionsDialog, ShowsTheOptionsSelectedInItsOwnWindow)
{
    Flarx facade;
    flarxAPI = &facade;
    COptionsDlg dialog(&facade);
    EXPECT_EQ(dialog.objectName(), "COptionsDlg");
    EXPECT_EQ(dialog.windowTitle(), "Options");
    QGroupBox* area = dialog.findChild<QGroupBox*>("group1035");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->title(), "Options Area");
    EXPECT_TRUE(area->isHidden());
    EXPECT_EQ(dialog.GetDoneButton()->text(), "Done");
    EXPECT_TRUE(dialog.GetDoneButton()->isDefault());
    EXPECT_FALSE(dialog.GetSelectionManager().IsMultipleSelection());
    // Its own manager, not the scene's.
    EXPECT_EQ(dialog.GetPropertyWindow()->GetSelectionManager(), &dialog.GetSelectionManager());

    // The options are selected before the dialog runs, so its property window has something to
    // show from its first paint.
    dialog.GetSelectionManager().AddObject(&facade.GetOptions(), true);
    bool shown = false;
    QStringList alphabetic, groups, grid;
    bool onScreen = false;
    QString spacing;
    // Runs inside DoModal's event loop. It stores what it sees in the locals above, which are
    // checked once the dialog has closed, so a wrong value cannot stop it before it reaches the
    // Done button.
    QTimer::singleShot(0, [&] {
        const auto& selection = dialog.GetSelectionManager().GetSelection();
        shown = selection.GetCount() == 1 && *selection.begin() == &facade.GetOptions() &&
                dialog.GetPropertyWindow()->GetPropertyComboTree()->currentText().trimmed() == "Options";
        // The rows come with the dialog's own paint, as the user sees them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Lets the event loop run for a moment, so that pending paints and layouts are done before
        // the rows are read. The waits after the clicks below serve the same end.
        QTest::qWait(50);
        PLib::PropertyListCtrl* list = dialog.GetPropertyWindow()->GetPropertyList();
        alphabetic = RowNames(*list);
        const QRect firstRow = list->GetCellRect(0, -1);
        onScreen = list->isVisible() && !firstRow.isEmpty() &&
                   list->GetRowArea()->rect().contains(firstRow);
        // The "Group" tab shows the options' groups in their order, collapsed.
        auto* tabs = dialog.GetPropertyWindow()->GetPropertyTab()->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::qWait(50);
        groups = RowNames(*list);
        // A click on "Grid" opens it.
        const int gridRow = static_cast<int>(groups.indexOf("+Grid"));
        // indexOf gives -1 if the group is missing. The click is then skipped and the empty grid
        // list fails the check below, while the dialog still closes.
        if (gridRow >= 0)
        {
            const int column = list->GetColumnIndex(PLib::PropertyListCtrl::ColName);
            const QRect name = list->GetCellRect(gridRow, column);
            QTest::mouseClick(list->GetRowArea(), Qt::LeftButton, {}, name.center());
            QTest::qWait(50);
            grid = RowNames(*list);
            // Once opened, the group's own row is followed by "Grid Colour" and then "Grid
            // Spacing", so the spacing is two rows down.
            if (auto* editor = dynamic_cast<PLib::PropertyEditor*>(list->GetItem(gridRow + 2)))
            {
                CString text;
                editor->PropertyValueAsString(text);
                spacing = QString::fromUtf8(text.c_str());
            }
        }
        // Ends the modal loop, so every path through this lambda has to arrive here.
        dialog.GetDoneButton()->click();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(onScreen);
    QStringList graphColours;
    for (int i = 1; i <= 8; ++i)
        graphColours.append(QString("Graph Colour %1").arg(i));
    // The first tab sorts by name across all groups, which puts the eight graph colours between
    // the camera and the grid entries.
    EXPECT_EQ(alphabetic, QStringList({"Background colour", "Camera control type"}) + graphColours +
                              QStringList({"Grid Colour", "Grid Spacing", "Grid Visible", "Name"}));
    EXPECT_EQ(groups, QStringList({"+(misc)", "+Colours", "+Grid", "+Camera"}));
    // Opening one group inserts its three rows below it and leaves the others closed.
    EXPECT_EQ(grid, QStringList({"+(misc)", "+Colours", "+Grid", "Grid Colour", "Grid Spacing",
                                 "Grid Visible", "+Camera"}));
    // Compares the start only, so the number of decimals does not matter.
    EXPECT_TRUE(spacing.startsWith("1")) << spacing.toStdString();
    flarxAPI = nullptr;
}

TEST(OptionsDialog, CannotBeMadeWithoutTheFacade)
{
    COptionsDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetPropertyWindow(), nullptr);
    // -1 is neither Accepted nor Rejected. No timer is set to close the dialog here, so DoModal
    // must return without entering its event loop.
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
