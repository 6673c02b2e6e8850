// The property window in a real X window: every editor opened in turn and
// the grouped view, each saved as a picture for review. The assertions are
// what a person looks for; no picture is compared with a stored one.
#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "attrview/flag_enum_dlg.h"
#include "attrview/property_combo_tree.h"
#include "attrview/property_description_edit.h"
#include "attrview/property_editor.h"
#include "attrview/property_flag_enum_editor.h"
#include "attrview/property_group_display.h"
#include "attrview/property_tab_ctrl.h"
#include "attrview/property_window.h"
#include "attrview_test_support.h"

using namespace PLib;
using AttrviewTest::ScalarOwner;

// Members are destroyed in reverse order, so window_ goes first, while the owner, manager, fonts
// and editor registry whose addresses it was given still exist. A new member that the window
// points at belongs above window_.
class PropertyWindowShots : public ::testing::Test
{
protected:
    PropertyWindowShots()
    {
        QDir().mkpath(SHOT_DIR);
        manager_.AddObject(&owner_, true);
        window_.resize(380, 560);
        window_.SetFonts(&fonts_);
        window_.GetPropertyList()->SetPropertyEditorDB(&registry_);
        window_.SetSelectionManager(&manager_);
        manager_.Select(&owner_, false);
        window_.show();
        window_.activateWindow();
        // Clicks and keyboard focus need a window that is shown and active, so the constructor
        // waits for both. The waits are EXPECTs: a timeout is reported, but the test body still
        // runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::setActiveWindow(&window_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        Settle();
    }

    // Five rounds of about 10 ms each: work posted in one round, such as a repaint after a layout,
    // gets its turn in a later one before a picture is taken or a rectangle read.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    }
    PropertyListCtrl& List() { return *window_.GetPropertyList(); }
    // Searches the rows as they stand now, so a result is out of date once a group opens or the
    // mode changes. Gives -1 when no row has the name.
    int RowOf(const char* name)
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
        {
            CString text;
            List().GetItem(row)->GetName(text);
            if (text == name)
                return row;
        }
        return -1;
    }
    QImage Save(QWidget& widget, const char* name)
    {
        const QImage image = widget.grab().toImage();
        const QString path = QString(SHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return image;
    }
    // The cell of a row in window coordinates.
    QRect CellInWindow(int row, int column)
    {
        // The column comes in as an identifier, and GetColumnIndex turns it into the position
        // GetCellRect takes. The rectangle is relative to the row area, while the pictures show
        // the whole window, hence mapTo.
        const QRect cell = List().GetCellRect(row, List().GetColumnIndex(column));
        return QRect(List().GetRowArea()->mapTo(&window_, cell.topLeft()), cell.size());
    }

    PropertyEditorFactoryDB registry_{true};
    PropertyWindowFonts fonts_;
    POSelectionManager manager_{false};
    ScalarOwner owner_{"Emitter A"};
    PropertyWindow window_;
};

TEST_F(PropertyWindowShots, EveryEditorOpenInTurn)
{
    const char* const order[] = {"Blend", "Count", "Enabled", "Image", "Label",
                                 "Mode",  "Name",  "Rate",    "Texture"};
    ASSERT_EQ(List().GetItemCount(), 9);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(RowOf(order[row]), row) << order[row];
    EXPECT_EQ(window_.GetPropertyComboTree()->currentText(), "  Emitter A");
    Save(window_, "00_alphabetic");

    const QColor highlight = List().palette().color(QPalette::Highlight);
    int shot = 1;
    for (const char* name : order)
    {
        const int row = RowOf(name);
        const QRect value = List().GetCellRect(row, List().GetColumnIndex(PropertyListCtrl::ColValue));
        QTest::mouseClick(List().GetRowArea(), Qt::LeftButton, Qt::NoModifier, value.center());
        Settle();
        auto* editor = static_cast<PropertyEditor*>(List().GetItem(row));
        ASSERT_TRUE(editor->IsEditing()) << name;
        // The counter is padded to two digits, so the first file is 01_edit_Blend and the files
        // sort in the order of opening. The temporary byte array lives until Save returns, which
        // keeps its constData valid.
        const QImage image =
            Save(window_, QString("%1_edit_%2").arg(shot++, 2, 10, QChar('0')).arg(name).toUtf8().constData());

        // The name cell is highlighted while editing: its far end, past the
        // text, has the highlight colour.
        const QRect nameCell = CellInWindow(row, PropertyListCtrl::ColName);
        EXPECT_EQ(QColor(image.pixel(nameCell.right() - 4, nameCell.center().y())), highlight) << name;
        // The child control, where there is one, lies inside the value cell
        // and shows the value.
        if (QWidget* child = editor->GetWindow())
        {
            EXPECT_TRUE(child->isVisible()) << name;
            const QRect placed(child->mapTo(&window_, QPoint(0, 0)), child->size());
            EXPECT_TRUE(CellInWindow(row, PropertyListCtrl::ColValue).contains(placed)) << name;
            EXPECT_GT(placed.width(), 0) << name;
        }
        // The description pane shows the property's description.
        const CString description = owner_.FindProperty(name)->GetDescription();
        EXPECT_EQ(window_.GetDescriptionEdit()->GetText(),
                  description.IsEmpty() ? CString("No description available.") : description)
            << name;
    }
    CString rate;
    static_cast<PropertyEditor*>(List().GetItem(RowOf("Rate")))->PropertyValueAsString(rate);
    EXPECT_EQ(rate, "1.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(PropertyWindowShots, GroupedViewAndTheChoiceDialog)
{
    QTabBar* tabs = window_.GetPropertyTab()->GetTabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    Settle();
    ASSERT_EQ(List().GetMode(), PropertyListCtrl::Grouped);
    ASSERT_EQ(List().GetItemCount(), 3);
    const int emitter = RowOf("Emitter");
    ASSERT_GE(emitter, 0);
    const QImage collapsed = Save(window_, "20_grouped");
    QTest::mouseClick(List().GetRowArea(), Qt::LeftButton, Qt::NoModifier,
                      List().GetCellRect(emitter, 1).center());
    Settle();
    // Three group rows plus the four properties of the opened group.
    EXPECT_EQ(List().GetItemCount(), 7);
    EXPECT_EQ(RowOf("Count"), emitter + 1);
    const QImage expanded = Save(window_, "21_grouped_expanded");

    // Each group row draws an expander: text-coloured strokes in its cell,
    // the upright one only while collapsed.
    auto strokes = [&](const QImage& image, int row) {
        // Counts the pixels of exactly the text colour; each comparison adds 0 or 1. bottom() and
        // right() are the last pixels inside a QRect, hence <=. The cell is measured in the
        // present layout for both pictures, which works because the opened group adds its rows
        // below the Emitter row.
        const QRect cell = CellInWindow(row, PropertyListCtrl::ColExpander);
        const QColor text = List().palette().color(QPalette::WindowText);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += QColor(image.pixel(x, y)) == text;
        return count;
    };
    EXPECT_GT(strokes(collapsed, emitter), strokes(expanded, emitter));
    EXPECT_GT(strokes(expanded, emitter), 0);

    // The choice dialog of the "Mode" row.
    const int mode = RowOf("Mode");
    QTest::mouseClick(List().GetRowArea(), Qt::LeftButton, Qt::NoModifier,
                      List().GetCellRect(mode, 2).center());
    Settle();
    auto* editor = static_cast<PropertyFlagEnumEditor*>(List().GetItem(mode));
    ASSERT_TRUE(editor->GetButton()->isVisible());
    Save(window_, "22_enum_button");
    bool seen = false;
    // The click further down opens a modal dialog and does not return until that closes, so the
    // checks have to be queued beforehand. The outer timer fires once events run, and the inner
    // one leaves 100 ms for the dialog to appear. reject() is what lets the click return; without
    // it the test would hang. The ASSERT leaves just the lambda, so `seen` tells the test whether
    // the checks were reached.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(100, [&] {
            auto* dialog = dynamic_cast<CFlagEnumDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->GetList()->topLevelItemCount(), 3);
            Save(*dialog, "23_enum_dialog");
            dialog->reject();
        });
    });
    QTest::mouseClick(editor->GetButton(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    // The dialog was rejected, so the owner keeps its value.
    EXPECT_EQ(owner_.mode, 1u);
}
