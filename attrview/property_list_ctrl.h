#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractScrollArea>

#include "attrview/attrview_item.h"
#include "attrview/tool_tip_wnd_ext.h"
#include "foundation/containers/chunk_list.h"
#include "foundation/properties/observers.h"
#include "platform/cstring.h"
#include "platform/export.h"

class QHeaderView;
class QStandardItemModel;

namespace PLib
{

class PropertyDescriptionEdit;
class PropertyEditor;
class PropertyEditorFactoryDB;
class PropertyGroupDisplay;
class PropertyWindowFonts;

// The property list: one row per property that every shown owner has, each
// with the editor the registry gives for its type, under the columns
// "Property" and "Value". In alphabetic mode the rows are all the shared
// properties sorted by name; in grouped mode they sit under collapsible
// group rows, with an expander column in front.
//
// Rows are rebuilt lazily: every change of the owners, the mode or a hidden
// flag marks the list (InvalidateList) and the next paint rebuilds it
// (GenerateGroupList). At most one row has the focus; an editor in edit
// mode is always the focused row.
//
// Keys: Enter commits the focused row, Escape cancels it, Tab and Shift+Tab
// move to the next and previous editor of its group; with the keyboard
// focus on the list itself the arrow keys move between rows and Space or F2
// opens the current one.
class ATTRVIEW_API PropertyListCtrl : public QAbstractScrollArea, public PropertyOwnerObserver
{
public:
    enum Mode
    {
        Alphabetic = 0,
        Grouped = 1,
    };

    // The logical columns.
    enum Col
    {
        ColExpander = 0,
        ColName = 1,
        ColValue = 2,
    };

    static constexpr int ExpanderWidth = 15;
    static constexpr int MinNameWidth = 30;
    static constexpr const char* NoDescription = "No description available.";

    explicit PropertyListCtrl(Mode mode = Alphabetic, QWidget* parent = nullptr);
    ~PropertyListCtrl() override;

    // The header index of a logical column: c - 1 in alphabetic mode (there
    // is no expander column), c in grouped mode.
    int GetColumnIndex(int col) const;
    int GetColumnCount() const;
    int GetColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);
    CString GetColumnTitle(int index) const;

    // Null: the widget's own font.
    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    void SetPropertyEditorDB(PropertyEditorFactoryDB* registry);
    PropertyEditorFactoryDB* GetPropertyEditorDB() const { return registry_; }
    void SetDescriptionEdit(PropertyDescriptionEdit* pane) { description_ = pane; }
    PropertyDescriptionEdit* GetDescriptionEdit() const { return description_; }
    Mode GetMode() const { return mode_; }
    // Switches the columns and rebuilds the rows; a focused row is
    // cancelled.
    void SetMode(Mode mode);

    // Shows the owner too (and observes it).
    void AddOwner(PropertyOwner* owner);
    // False when the owner is not shown; otherwise cancels the focused row,
    // clears the rows and lets go of the owner.
    bool RemoveOwner(PropertyOwner* owner);
    void RemoveAllOwners();
    const PropertyOwnerList& GetOwners() const { return owners_; }
    // Clears the rows.
    void RemoveAll();

    // Row services for the editors and group rows.
    // Makes the item the focused row and clicks it in the middle of its
    // value cell; false when the focused row refused to let go.
    bool EditItem(AttrviewItem* item);
    // Takes the focus from the item when it is the focused row and it lets
    // go (committing unless `cancel`).
    bool LoseFocus(AttrviewItem* item, bool cancel);
    // Commits the item; with `reopen` a focused item enters edit mode again.
    void UpdateItem(AttrviewItem* item, bool reopen);
    void InvalidateItem(AttrviewItem* item);
    // Marks the rows for a rebuild at the next paint.
    void InvalidateList();
    // The item's cell of a logical column (the whole row for a negative
    // column), grown by 2 pixels at top and bottom, in the coordinates of
    // the row area (GetRowArea); false when the item is not a row.
    bool GetDisplayItemRect(QRect& rect, AttrviewItem* item, int column) const;
    // The row index of the item, or -1.
    int Find(const AttrviewItem* item) const;
    void AddItem(AttrviewItem* item);
    void AddItem(int index, AttrviewItem* item);
    // Removes the item's row (the item is not deleted).
    bool RemoveItem(AttrviewItem* item);

    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    AttrviewItem* GetItem(int index) const;
    AttrviewItem* GetFocusedItem() const { return focused_; }
    // The row the arrow keys move, or -1.
    int GetCurrentRow() const { return currentRow_; }
    bool NeedsRegenerate() const { return regenerate_; }
    const ChunkList<PropertyGroupDisplay*, 10>& GetGroupRows() const { return groups_; }
    PropertyGroupDisplay* GetAlphabeticRow() const { return alphabetic_; }
    CToolTipWndExt& GetToolTip() { return toolTip_; }

    // Rebuilds the rows now (the paint does this when they are marked).
    void GenerateGroupList();
    // Deletes every row with its editors.
    void ClearGroupList();
    // Sizes the columns to the width of the list.
    void AdjustColumns();

    // The widget the rows are painted in and child controls live in.
    QWidget* GetRowArea() const { return viewport(); }
    int GetRowHeight() const;
    // The row under a point of the row area, or -1.
    int HitTest(const QPoint& point) const;
    // A cell of a row in row-area coordinates: the header column `index`
    // (-1: the whole row), not grown.
    QRect GetCellRect(int row, int index) const;

    // Column sizing on a list of width `width` (from the left of the list
    // to the scroll bar): the widths of the expander (grouped only), name
    // and value columns given their current widths.
    struct ColumnWidths
    {
        int expander = 0;
        int name = 0;
        int value = 0;
    };
    static ColumnWidths ComputeColumnWidths(bool grouped, int width, int name, int value);

    // PropertyOwnerObserver
    void OnFlagsChange(PropertyOwner* owner, const Property& property, uint32_t oldFlags) override;
    void OnShutdown(PropertyOwner* owner) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void DrawItem(QPainter& painter, int row);
    // The click of the left button on a row (or on no row: -1).
    void ClickRow(int row, const QPoint& point);
    // Enter, Escape and Tab while a row has the focus; true when consumed.
    bool HandleRowKey(QKeyEvent* event);
    static bool IsRowKey(const QKeyEvent& event);
    void MoveCurrentRow(int row);
    // Pulls the keyboard focus back from a child control to the list
    // without the control's focus loss ending the edit.
    void ParkFocus();
    // Ends the focused row's edit even when it refuses to (Escape).
    void ForceLoseFocus(AttrviewItem* item);
    void ShowDescription(const CString& text);
    void UpdateScrollRange();
    void UpdateHeaderGeometry();
    void RepaintRow(AttrviewItem* item);
    void ClearFocusedRow(bool cancel);
    CString ToolTipTextAt(const QPoint& point) const;

    ChunkList<PropertyGroupDisplay*, 10> groups_;
    PropertyGroupDisplay* alphabetic_ = nullptr;
    PropertyOwnerList owners_;
    Mode mode_;
    PropertyEditorFactoryDB* registry_ = nullptr;
    PropertyWindowFonts* fonts_ = nullptr;
    AttrviewItem* focused_ = nullptr;
    bool regenerate_ = true;
    CToolTipWndExt toolTip_;
    PropertyDescriptionEdit* description_ = nullptr;

    std::vector<AttrviewItem*> rows_;
    int currentRow_ = -1;
    QHeaderView* header_;
    QStandardItemModel* columns_;
    // While set, focus losses of child controls do not end their edit.
    bool parking_ = false;
};

} // namespace PLib
