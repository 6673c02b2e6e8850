/*
 * Shows the properties shared by a set of owners as rows of name and value, draws them by hand
 * under a header view, and lets one row at a time be edited. Changes of owners, mode or editor
 * registry only mark the list stale; the next paint rebuilds the groups, which own the editors,
 * while rows_ just points at what is on display. Mouse and keyboard both end in the click handler
 * of a row, with focused_ naming the row in edit. That row is asked before another takes over and
 * may refuse, and parking_ keeps the list's own focus moves from ending an edit.
 */
#include "attrview/property_list_ctrl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

#include "attrview/property_description_edit.h"
#include "attrview/property_editor.h"
#include "attrview/property_editor_factory.h"
#include "attrview/property_group_display.h"
#include "attrview/property_window_fonts.h"
#include "attrview/qt_text.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

PropertyListCtrl::PropertyListCtrl(Mode mode, QWidget* parent)
    : QAbstractScrollArea(parent), mode_(mode), header_(new QHeaderView(Qt::Horizontal, this)),
      columns_(new QStandardItemModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills no background itself; the viewport does it from the Base colour before each
    // paint.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and the tool tips
    // depend on it.
    viewport()->setMouseTracking(true);

    // The columns; the expander column exists in grouped mode only.
    QStringList titles;
    if (mode_ == Grouped)
        titles << QString();
    titles << "Property"
           << "Value";
    columns_->setColumnCount(static_cast<int>(titles.size()));
    columns_->setHorizontalHeaderLabels(titles);
    header_->setModel(columns_);
    header_->setSectionsClickable(false);
    header_->setSectionsMovable(false);
    // No stretching and a minimum of 0 let AdjustColumns give each section the width it computed,
    // down to nothing in a very narrow view.
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(0);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setFocusPolicy(Qt::NoFocus);
    // Widths of 0 tell ComputeColumnWidths that no ratio exists yet, so the first layout splits
    // the space in halves.
    for (int i = 0; i < columns_->columnCount(); ++i)
        header_->resizeSection(i, 0);
    // The cells and vertical grid lines are drawn from the section sizes, so dragging a header
    // divider has to repaint the rows.
    connect(header_, &QHeaderView::sectionResized, viewport(), [this] { viewport()->update(); });

    toolTip_.Init(viewport());
    // Enter, Escape and Tab reach the list before the child controls and
    // Qt's focus chain see them.
    qApp->installEventFilter(this);
    UpdateHeaderGeometry();
}

// The order matters: the edit is cancelled and the rows are deleted while the owners are still
// listed, and only then does the list stop observing them.
PropertyListCtrl::~PropertyListCtrl()
{
    // From here on no key press may be routed to a row that is about to be deleted.
    qApp->removeEventFilter(this);
    toolTip_.SetShowToolTips(false);
    parking_ = true; // no focus moves while going away
    if (AttrviewItem* item = focused_)
    {
        focused_ = nullptr;
        item->OnLostFocus(true);
    }
    ClearGroupList();
    for (PropertyOwner* owner : owners_)
        owner->RemoveObserver(this);
    owners_.Clear();
}

// Columns

int PropertyListCtrl::GetColumnIndex(int col) const
{
    // The modes differ by the expander column: logical column 1 is section 1 in grouped mode but
    // section 0 in alphabetic mode. The result depends on mode_, so header and mode_ must agree
    // whenever this is called.
    return mode_ == Alphabetic ? col - 1 : col;
}

int PropertyListCtrl::GetColumnCount() const
{
    return header_->count();
}

int PropertyListCtrl::GetColumnWidth(int index) const
{
    return index >= 0 && index < header_->count() ? header_->sectionSize(index) : 0;
}

void PropertyListCtrl::SetColumnWidth(int index, int width)
{
    // Negative widths, which ComputeColumnWidths hands through when the view is narrower than a
    // scroll bar, become 0 here.
    if (index >= 0 && index < header_->count())
        header_->resizeSection(index, std::max(0, width));
}

CString PropertyListCtrl::GetColumnTitle(int index) const
{
    return FromQString(columns_->headerData(index, Qt::Horizontal).toString());
}

// Splits the width among the columns, keeping the ratio of the old name and value widths. A view
// too narrow for the expander plus MinNameWidth gives the value column nothing and the name
// whatever the expander leaves.
PropertyListCtrl::ColumnWidths PropertyListCtrl::ComputeColumnWidths(bool grouped, int width,
                                                                     int name, int value)
{
    const int e = grouped ? ExpanderWidth : 0;
    ColumnWidths out;
    if (width > e + MinNameWidth)
    {
        const int t = width - e;
        out.expander = e;
        // If either old width is 0 there is no usable ratio, and the columns get equal halves.
        // This also happens after the user has dragged one of them shut.
        if (name != 0 && value != 0)
        {
            // In alphabetic mode, for instance, old widths of 100 and 300 in a new width of 600
            // give a share of 0.25, so the name gets 150 and the value 450, provided MinNameWidth
            // is not above 150.
            const double share = static_cast<double>(name) / (static_cast<double>(name) + value);
            out.name = std::max(MinNameWidth, static_cast<int>(share * t));
            out.value = std::max(0, t - out.name);
        }
        else
        {
            // Integer halves: an odd remainder such as 301 gives 150 and 150 and leaves one pixel
            // unused.
            out.name = t / 2;
            out.value = t / 2;
        }
        return out;
    }
    if (grouped)
    {
        out.expander = width < e ? width : e;
        out.name = width < e ? 0 : width - e;
    }
    else
    {
        out.name = width;
    }
    out.value = 0;
    return out;
}

void PropertyListCtrl::AdjustColumns()
{
    // Room for the scroll bar is kept out of the columns even while the bar is hidden.
    const int width = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const ColumnWidths widths =
        ComputeColumnWidths(mode_ == Grouped, width, GetColumnWidth(GetColumnIndex(ColName)),
                            GetColumnWidth(GetColumnIndex(ColValue)));
    if (mode_ == Grouped)
        SetColumnWidth(GetColumnIndex(ColExpander), widths.expander);
    SetColumnWidth(GetColumnIndex(ColName), widths.name);
    SetColumnWidth(GetColumnIndex(ColValue), widths.value);
}

// Settings

void PropertyListCtrl::SetFonts(PropertyWindowFonts* fonts)
{
    // The pointer is kept and read again on each paint and row height query, so the fonts must
    // stay alive until they are replaced here or the list is gone.
    fonts_ = fonts;
    // Without fonts the list takes the application's font again.
    const QFont font = fonts_ && fonts_->GetNormalFont() ? *fonts_->GetNormalFont() : QFont();
    setFont(font);
    viewport()->setFont(font);
    // The header's size hint and the row height both follow the font, so header position and
    // scroll range have to be worked out again.
    UpdateHeaderGeometry();
    UpdateScrollRange();
    viewport()->update();
}

void PropertyListCtrl::SetPropertyEditorDB(PropertyEditorFactoryDB* registry)
{
    registry_ = registry;
    InvalidateList();
}

void PropertyListCtrl::SetMode(Mode mode)
{
    // Setting the same mode must stop here, since the code below would insert or remove a column
    // once more.
    if (mode == mode_)
        return;
    // Moving the keyboard focus out of a child control ends its edit as any
    // focus loss does.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    ClearFocusedRow(true);
    if (mode == Grouped)
    {
        columns_->insertColumn(0);
        columns_->setHorizontalHeaderItem(0, new QStandardItem(QString()));
        header_->resizeSection(0, 0);
    }
    else
    {
        columns_->removeColumn(0);
    }
    // mode_ changes only after the header has its new set of columns, and before AdjustColumns,
    // which finds the sections through GetColumnIndex. The name and value sections keep their
    // sizes, so their ratio survives the switch.
    mode_ = mode;
    AdjustColumns();
    InvalidateList();
}

// Owners

void PropertyListCtrl::AddOwner(PropertyOwner* owner)
{
    if (!owner)
        return;
    if (!owners_.Contains(owner))
        owners_.PushBack(owner);
    owner->AddObserver(this);
    InvalidateList();
}

bool PropertyListCtrl::RemoveOwner(PropertyOwner* owner)
{
    if (!owner || !owners_.Contains(owner))
        return false;
    // The edit is cancelled and the rows are deleted before the owner leaves the list, because the
    // rows look at the owners.
    ClearFocusedRow(true);
    ClearGroupList();
    owners_.RemoveValue(owner);
    owner->RemoveObserver(this);
    InvalidateList();
    return true;
}

void PropertyListCtrl::RemoveAllOwners()
{
    ClearFocusedRow(true);
    ClearGroupList();
    for (PropertyOwner* owner : owners_)
        owner->RemoveObserver(this);
    owners_.Clear();
    viewport()->update();
}

// Only empties the display. The editors still belong to their groups, so nothing is deleted here;
// ClearGroupList does that.
void PropertyListCtrl::RemoveAll()
{
    rows_.clear();
    currentRow_ = -1;
    UpdateScrollRange();
    viewport()->update();
}

void PropertyListCtrl::OnFlagsChange(PropertyOwner*, const Property& property, uint32_t oldFlags)
{
    // The exclusive or leaves the bits that changed. Only a change of the hidden bit alters which
    // rows exist, so other flag changes need no rebuild.
    if (((property.GetFlags() ^ oldFlags) & PropertyFlagHidden) == 0)
        return;
    // The edit gets a chance to be committed first; if the row refuses, it is cancelled. focused_
    // is tested again because the first attempt may already have cleared it.
    if (focused_ && !LoseFocus(focused_, false) && focused_)
        LoseFocus(focused_, true);
    InvalidateList();
}

void PropertyListCtrl::OnShutdown(PropertyOwner* owner)
{
    if (!owner || !owners_.Contains(owner))
        return;
    // The owner is being destroyed and the values of its derived class are
    // gone already: take it out before any row looks at the owners again.
    owners_.RemoveValue(owner);
    owner->RemoveObserver(this);
    ClearFocusedRow(true);
    ClearGroupList();
    InvalidateList();
}

// Rows

void PropertyListCtrl::ClearFocusedRow(bool cancel)
{
    AttrviewItem* item = focused_;
    if (!item)
        return;
    ParkFocus();
    // Cleared before the call, so a LoseFocus that comes back from the row finds another state and
    // returns at once.
    focused_ = nullptr;
    item->OnLostFocus(cancel);
    RepaintRow(item);
}

void PropertyListCtrl::ClearGroupList()
{
    // rows_ does not own its items, so it must be emptied before the groups delete the editors it
    // points at. No row is told about losing the focus here; callers do that first, through
    // ClearFocusedRow or by hand in the destructor.
    rows_.clear();
    // A focused row is one of those deleted here.
    focused_ = nullptr;
    // The groups are moved to a local list and the member is emptied before the deletes, so code
    // reached from a destructor finds no half-deleted group in this object.
    ChunkList<PropertyGroupDisplay*, 10> groups = groups_;
    groups_.Clear();
    for (PropertyGroupDisplay* group : groups)
        delete group;
    PropertyGroupDisplay* alphabetic = alphabetic_;
    alphabetic_ = nullptr;
    delete alphabetic;
    UpdateScrollRange();
    viewport()->update();
}

// Deletes all rows and builds them anew from the current owners, mode and registry. It cancels any
// edit and invalidates every item pointer held elsewhere, which is why it runs from paintEvent and
// not at the moment of a change.
void PropertyListCtrl::GenerateGroupList()
{
    ClearFocusedRow(true);
    ClearGroupList();
    if (!registry_)
        return;
    regenerate_ = false;
    if (owners_.IsEmpty())
        return;
    if (mode_ == Alphabetic)
    {
        // This group is never added to rows_ itself. It only owns the editors, and since it is
        // made with expand set, their rows appear at once.
        alphabetic_ = new PropertyGroupDisplay("Alphabetic");
        alphabetic_->Init(this);
        alphabetic_->AddEditors(owners_, registry_, true, true);
    }
    else
    {
        PropertyOwner* first = *owners_.begin();
        // Looking at the first owner is enough, as a group has to be shared by all owners to be of
        // use.
        for (PropertyGroup* group : first->GetGroups())
        {
            auto* row = new PropertyGroupDisplay(group->GetName());
            row->Init(this);
            // False means that no editor came out of this group, so the row would be empty. It is
            // not yet in rows_ or groups_ at that point and can simply be deleted.
            if (row->AddEditors(owners_, registry_, false, false))
            {
                AddItem(row);
                groups_.PushBack(row);
            }
            else
            {
                delete row;
            }
        }
    }
    // The new list may be shorter than the old one; when it is empty this gives -1, which means no
    // current row.
    if (currentRow_ >= GetItemCount())
        currentRow_ = GetItemCount() - 1;
}

AttrviewItem* PropertyListCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? rows_[static_cast<size_t>(index)] : nullptr;
}

int PropertyListCtrl::Find(const AttrviewItem* item) const
{
    auto it = std::find(rows_.begin(), rows_.end(), item);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void PropertyListCtrl::AddItem(AttrviewItem* item)
{
    AddItem(GetItemCount(), item);
}

void PropertyListCtrl::AddItem(int index, AttrviewItem* item)
{
    if (!item)
        return;
    // An index outside the list is moved to the nearest end instead of being refused.
    index = std::clamp(index, 0, GetItemCount());
    rows_.insert(rows_.begin() + index, item);
    // Keeps the current row on the same item: with row 3 current, an insertion at 2 makes it 4.
    if (currentRow_ >= index)
        ++currentRow_;
    UpdateScrollRange();
    viewport()->update();
}

bool PropertyListCtrl::RemoveItem(AttrviewItem* item)
{
    const int index = Find(item);
    if (index < 0)
        return false;
    rows_.erase(rows_.begin() + index);
    // A row removed above the current one shifts it up by one. The second test covers removing the
    // last row while it is current: of five rows with row 4 current, four remain and row 3 becomes
    // current; removing a single row gives -1.
    if (currentRow_ > index || currentRow_ >= GetItemCount())
        --currentRow_;
    UpdateScrollRange();
    viewport()->update();
    return true;
}

// Only sets a mark and asks for a paint, so several changes in a row cost one rebuild. Until that
// paint the old rows remain in place.
void PropertyListCtrl::InvalidateList()
{
    regenerate_ = true;
    viewport()->update();
}

void PropertyListCtrl::InvalidateItem(AttrviewItem* item)
{
    QRect rect;
    // An item that is not on display, such as an editor in a collapsed group, has no rectangle and
    // needs no repaint.
    if (GetDisplayItemRect(rect, item, -1))
        viewport()->update(rect);
}

void PropertyListCtrl::RepaintRow(AttrviewItem* item)
{
    InvalidateItem(item);
}

// Geometry

int PropertyListCtrl::GetRowHeight() const
{
    const QFont& rowFont =
        fonts_ && fonts_->GetNormalFont() ? *fonts_->GetNormalFont() : viewport()->font();
    // Six pixels of padding, but at least 20 in all: a font height of 12 gives 20, one of 17 gives
    // 23. Painting, hit testing and scrolling all assume this one height for every row.
    return std::max(QFontMetrics(rowFont).height() + 6, 20);
}

QRect PropertyListCtrl::GetCellRect(int row, int index) const
{
    const int height = GetRowHeight();
    // The result is in viewport coordinates: with a height of 20 and the bar at 30, row 5 starts
    // at 70. An index below 0 asks for the full width of the row.
    const int top = row * height - verticalScrollBar()->value();
    if (index < 0)
        return QRect(0, top, viewport()->width(), height);
    return QRect(header_->sectionViewportPosition(index), top, header_->sectionSize(index), height);
}

int PropertyListCtrl::HitTest(const QPoint& point) const
{
    // A negative y must be caught before the division, which rounds toward zero and would turn -5
    // into row 0.
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return -1;
    // The inverse of GetCellRect: at a height of 20 with the bar at 30, y = 75 gives 105 / 20,
    // which is row 5.
    const int row = (point.y() + verticalScrollBar()->value()) / GetRowHeight();
    return row < GetItemCount() ? row : -1;
}

bool PropertyListCtrl::GetDisplayItemRect(QRect& rect, AttrviewItem* item, int column) const
{
    const int row = Find(item);
    if (row < 0)
        return false;
    rect = GetCellRect(row, column < 0 ? -1 : GetColumnIndex(column));
    // Two extra pixels above and below take in the grid lines and the edges of the neighbouring
    // rows.
    rect.adjust(0, -2, 0, 2);
    return true;
}

void PropertyListCtrl::UpdateScrollRange()
{
    const int total = GetItemCount() * GetRowHeight();
    QScrollBar* bar = verticalScrollBar();
    // The bar counts pixels, not rows: 30 rows of 20 in a view of 400 give a range of 0 to 200.
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(std::max(1, viewport()->height()));
    bar->setSingleStep(GetRowHeight());
}

void PropertyListCtrl::UpdateHeaderGeometry()
{
    const int height = header_->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    // Read after the margins are set, because they move the viewport. The header is a child of the
    // list, not of the viewport, and fills the strip left free above it.
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void PropertyListCtrl::scrollContentsBy(int dx, int dy)
{
    // The controls of the row being edited move with the rows, also when
    // the row leaves the view and is not painted.
    viewport()->scroll(dx, dy);
}

// Painting

void PropertyListCtrl::paintEvent(QPaintEvent*)
{
    if (regenerate_)
    {
        // A modal dialog of an editor may be running: its row must outlive
        // it. Rebuild once the dialog is gone. A list in the modal window
        // itself (a dialog of its own) has no such dialog above it.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != window())
            QTimer::singleShot(50, viewport(), [this] { viewport()->update(); });
        else
            GenerateGroupList();
    }
    // The painter is opened only after the rebuild. When a modal dialog has put the rebuild off,
    // the old rows are drawn as they stand and the timer leads back here to try again.
    QPainter painter(viewport());
    painter.setFont(fonts_ && fonts_->GetNormalFont() ? *fonts_->GetNormalFont()
                                                      : viewport()->font());
    const int height = GetRowHeight();
    const int first = std::max(0, verticalScrollBar()->value() / height);
    // Only rows that touch the view are drawn. With the bar at 30, a height of 20 and a view of
    // 400 these are rows 1 to 21, fewer if the list ends earlier.
    const int last = std::min(GetItemCount() - 1,
                              (verticalScrollBar()->value() + viewport()->height()) / height);
    const QColor grid = palette().color(QPalette::Midlight);
    for (int row = first; row <= last; ++row)
    {
        DrawItem(painter, row);
        const QRect line = GetCellRect(row, -1);
        painter.setPen(grid);
        painter.drawLine(line.left(), line.bottom(), line.right(), line.bottom());
        // The last section gets no line at its right edge.
        for (int i = 0; i + 1 < header_->count(); ++i)
        {
            const int x = header_->sectionViewportPosition(i) + header_->sectionSize(i) - 1;
            painter.drawLine(x, line.top(), x, line.bottom());
        }
    }
    // The frame marks the current row for keyboard use only, so it is left out while a row is
    // being edited.
    if (hasFocus() && !focused_ && currentRow_ >= first && currentRow_ <= last)
    {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = GetCellRect(currentRow_, -1).adjusted(0, 0, 0, -1);
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PropertyListCtrl::DrawItem(QPainter& painter, int row)
{
    AttrviewItem* item = GetItem(row);
    if (!item)
        return;
    const QColor text = palette().color(QPalette::Text);
    auto draw = [&](int index, auto call) {
        // Shrunk by a pixel on each side, which keeps the contents off the grid lines. Saving and
        // restoring gives each cell the text pen whatever the previous one did to the painter.
        QRect rect = GetCellRect(row, index).adjusted(1, 1, -1, -1);
        painter.save();
        painter.setPen(text);
        call(rect);
        painter.restore();
    };
    if (mode_ == Grouped)
        draw(GetColumnIndex(ColExpander), [&](QRect& r) { item->DrawExpander(&painter, r); });
    draw(GetColumnIndex(ColName), [&](QRect& r) { item->DrawName(&painter, r); });
    draw(GetColumnIndex(ColValue), [&](QRect& r) { item->DrawValue(&painter, r); });
}

// Focus services

void PropertyListCtrl::ParkFocus()
{
    // Nothing to do unless a child control holds the keyboard focus; the list never takes it from
    // a widget elsewhere.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == this || !isAncestorOf(focus))
        return;
    // While this is set, LoseFocus and focusOutEvent ignore the focus change that the next line
    // causes, so the edit goes on until the caller ends it.
    parking_ = true;
    setFocus(Qt::OtherFocusReason);
    parking_ = false;
}

// Makes the item the row in edit as if its value had been clicked. True also when it already is;
// false for null or when the row now in edit refuses to end, which then stays as it was.
bool PropertyListCtrl::EditItem(AttrviewItem* item)
{
    if (!item)
        return false;
    if (item == focused_)
        return true;
    if (focused_ && !LoseFocus(focused_, false))
        return false;
    // Set before OnLClick, so that calls the row makes from its click handler, such as LoseFocus,
    // recognise it as the focused one.
    focused_ = item;
    const int row = Find(item);
    if (row >= 0)
        currentRow_ = row;
    QPoint point(0, 0);
    QRect cell;
    if (GetDisplayItemRect(cell, item, ColValue))
        point = QPoint(cell.width() / 2, cell.height() / 2);
    RepaintRow(item);
    if (item->GetTypeId() == AttrviewItem::EditorItem)
    {
        const CString& description = static_cast<PropertyEditor*>(item)->GetDescription();
        ShowDescription(description.IsEmpty() ? CString(NoDescription) : description);
    }
    item->OnLClick(point);
    return true;
}

// Asks the focused row to end its edit, by commit or by cancel. False means that the row refused
// or that the item was not the focused one; after a refusal focused_ still names it, though the
// keyboard focus has already moved to the list.
bool PropertyListCtrl::LoseFocus(AttrviewItem* item, bool cancel)
{
    // A child control giving up the focus while the list takes it back
    // does not end the edit; the list's own call does.
    if (parking_ || !item || item != focused_)
        return false;
    ParkFocus();
    if (!item->OnLostFocus(cancel))
        return false;
    // Tested again, since OnLostFocus may itself have changed which row is focused.
    if (focused_ == item)
        focused_ = nullptr;
    RepaintRow(item);
    return true;
}

// The last resort after a refused cancel: the editor is made to abandon its edit instead of being
// asked, so this cannot be declined.
void PropertyListCtrl::ForceLoseFocus(AttrviewItem* item)
{
    if (!item || item != focused_)
        return;
    ParkFocus();
    focused_ = nullptr;
    if (item->GetTypeId() == AttrviewItem::EditorItem)
        static_cast<PropertyEditor*>(item)->AbandonEdit();
    RepaintRow(item);
}

void PropertyListCtrl::UpdateItem(AttrviewItem* item, bool reopen)
{
    if (!item)
        return;
    if (item == focused_)
        ParkFocus();
    if (item->OnLostFocus(false) && reopen && item == focused_)
    {
        // EditItem returns early for the row that is already focused, so the mark must go before
        // it can be opened again.
        focused_ = nullptr;
        EditItem(item);
    }
    RepaintRow(item);
}

void PropertyListCtrl::ShowDescription(const CString& text)
{
    if (description_)
        description_->SetText(text);
}

// Mouse

void PropertyListCtrl::ClickRow(int row, const QPoint& point)
{
    AttrviewItem* item = GetItem(row);
    if (!item)
    {
        // A click below the last row ends the current edit but selects nothing; a row that refuses
        // stays focused.
        if (focused_ && focused_->OnLostFocus(false))
        {
            AttrviewItem* previous = focused_;
            focused_ = nullptr;
            RepaintRow(previous);
        }
        return;
    }
    CString text = NoDescription;
    if (focused_ && focused_ != item)
    {
        AttrviewItem* previous = focused_;
        // Taken away during the call so that nested calls do not treat the row as focused, and
        // given back if it refuses. In that case the click on the new row is dropped.
        focused_ = nullptr;
        if (!previous->OnLostFocus(false))
        {
            focused_ = previous;
            return;
        }
        RepaintRow(previous);
    }
    // A second click on the focused row skips the block above and goes straight to its handler, so
    // the edit is not ended in between.
    focused_ = item;
    currentRow_ = row;
    if (item->GetTypeId() == AttrviewItem::EditorItem)
    {
        const CString& description = static_cast<PropertyEditor*>(item)->GetDescription();
        if (!description.IsEmpty())
            text = description;
    }
    if (item->OnLClick(point))
        RepaintRow(item);
    ShowDescription(text);
}

void PropertyListCtrl::mousePressEvent(QMouseEvent* event)
{
    // Qt has moved the keyboard focus to the list by now, which ended the
    // edit of a child control.
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    ClickRow(HitTest(point), point);
}

void PropertyListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click goes to the focused row without a new hit test, because the first press of
    // the pair has already passed through ClickRow.
    if (event->button() == Qt::LeftButton && focused_)
        focused_->OnLDblClick(event->position().toPoint());
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

CString PropertyListCtrl::ToolTipTextAt(const QPoint& point) const
{
    const int row = HitTest(point);
    AttrviewItem* item = GetItem(row);
    if (!item)
        return CString();
    // The name column offers the full name for every kind of row, the value column a tip for
    // editors only. An empty result means no tip.
    if (GetCellRect(row, GetColumnIndex(ColName)).contains(point))
    {
        CString name;
        item->GetName(name);
        return name;
    }
    if (item->GetTypeId() == AttrviewItem::EditorItem &&
        GetCellRect(row, GetColumnIndex(ColValue)).contains(point))
        return static_cast<PropertyEditor*>(item)->GetToolTip();
    return CString();
}

void PropertyListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (HitTest(point) < 0)
    {
        toolTip_.SetShowToolTips(false);
    }
    else
    {
        const CString text = ToolTipTextAt(point);
        CString current;
        toolTip_.GetToolTip(current);
        // Moving within a cell yields the same text and leaves the tip alone; it is hidden and set
        // anew only when the text changes.
        if (text != current)
        {
            toolTip_.SetShowToolTips(false);
            if (!text.IsEmpty())
            {
                toolTip_.SetShowToolTips(true);
                toolTip_.SetToolTip(text);
            }
        }
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PropertyListCtrl::leaveEvent(QEvent* event)
{
    toolTip_.SetShowToolTips(false);
    QAbstractScrollArea::leaveEvent(event);
}

void PropertyListCtrl::hideEvent(QHideEvent* event)
{
    toolTip_.SetShowToolTips(false);
    QAbstractScrollArea::hideEvent(event);
}

void PropertyListCtrl::focusOutEvent(QFocusEvent* event)
{
    // Focus going to a child control, such as the one that edits the value, is no loss for the
    // row. Only a move out of the list commits the edit.
    QWidget* gaining = QApplication::focusWidget();
    const bool inside = gaining && (gaining == this || isAncestorOf(gaining));
    if (focused_ && !inside && !parking_)
    {
        // A row that refuses keeps the focus and stays in edit mode.
        if (!focused_->OnLostFocus(false))
            return;
        AttrviewItem* previous = focused_;
        focused_ = nullptr;
        RepaintRow(previous);
    }
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void PropertyListCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Header first, as it sets the viewport margins; the columns and the scroll range are then
    // computed from the final viewport size.
    UpdateHeaderGeometry();
    AdjustColumns();
    UpdateScrollRange();
}

// Keyboard

bool PropertyListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so it acts only while a row is focused
    // and only for the list and the widgets inside it.
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && focused_)
    {
        // The receiver may also be an object that is no widget, such as a window handle; the cast
        // gives null for it.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
        {
            auto* key = static_cast<QKeyEvent*>(event);
            if (type == QEvent::ShortcutOverride)
            {
                // The row's keys reach the row even when a window shortcut
                // uses them.
                if (IsRowKey(*key))
                    event->accept();
            }
            else if (HandleRowKey(key))
            {
                return true;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool PropertyListCtrl::IsRowKey(const QKeyEvent& event)
{
    switch (event.key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    case Qt::Key_Tab:
    // With Control or Alt held, Tab is left to others, for example for switching between pages.
    case Qt::Key_Backtab: return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    default: return false;
    }
}

bool PropertyListCtrl::HandleRowKey(QKeyEvent* event)
{
    AttrviewItem* item = focused_;
    if (!item)
        return false;
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A refused commit leaves the row in edit, yet the key counts as handled and does not
        // reach the control or a default button.
        LoseFocus(item, false);
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Escape:
        // The way out of a row whatever it says: cancel, and when it refuses
        // even that, leave it anyway.
        if (!LoseFocus(item, true))
            ForceLoseFocus(item);
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    {
        // The modifier rule lives in IsRowKey; returning false lets the key take its normal way.
        if (!IsRowKey(*event))
            return false;
        if (item->GetTypeId() != AttrviewItem::EditorItem)
            return true;
        auto* editor = static_cast<PropertyEditor*>(item);
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // Tab stays within the group that holds the editor, so the holder has to be found first.
        // In grouped mode it is one of groups_, in alphabetic mode the single hidden group.
        PropertyGroupDisplay* holder = nullptr;
        for (PropertyGroupDisplay* group : groups_)
            if (group->Contains(editor))
            {
                holder = group;
                break;
            }
        if (!holder && alphabetic_ && alphabetic_->Contains(editor))
            holder = alphabetic_;
        PropertyEditor* next = nullptr;
        if (holder)
            next = back ? holder->GetPrev(editor) : holder->GetNext(editor);
        // In a group with one editor the neighbour is the editor itself, and nothing happens.
        // Otherwise EditItem commits the present row first and stays there if it refuses.
        if (next && next != item)
            EditItem(next);
        return true;
    }
    default:
        return false;
    }
}

void PropertyListCtrl::MoveCurrentRow(int row)
{
    if (GetItemCount() == 0)
        return;
    // Callers may pass a row outside the list, such as the current row minus a page; it ends at
    // the first or last row.
    row = std::clamp(row, 0, GetItemCount() - 1);
    if (focused_ && !LoseFocus(focused_, false))
        return;
    currentRow_ = row;
    const int height = GetRowHeight();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just far enough to show the whole row: for row 25 at a height of 20 in a view of 400
    // with the bar at 0, the lower edge is 520 and the bar moves to 120.
    if (row * height < bar->value())
        bar->setValue(row * height);
    else if ((row + 1) * height > bar->value() + viewport()->height())
        bar->setValue((row + 1) * height - viewport()->height());
    viewport()->update();
}

void PropertyListCtrl::keyPressEvent(QKeyEvent* event)
{
    // The number of whole rows in view, at least 1 so that the page keys still move in a very low
    // view.
    const int page = std::max(1, viewport()->height() / GetRowHeight());
    const int row = currentRow_;
    switch (event->key())
    {
    // With no current row (-1) Up starts at the first row; Down arrives there by itself, as -1 + 1
    // is 0.
    case Qt::Key_Up: MoveCurrentRow(row < 0 ? 0 : row - 1); return;
    case Qt::Key_Down: MoveCurrentRow(row + 1); return;
    case Qt::Key_PageUp: MoveCurrentRow(row - page); return;
    case Qt::Key_PageDown: MoveCurrentRow(row + page); return;
    case Qt::Key_Home: MoveCurrentRow(0); return;
    case Qt::Key_End: MoveCurrentRow(GetItemCount() - 1); return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    {
        // Collapse or expand the current group row.
        AttrviewItem* item = GetItem(row);
        if (!item || item->GetTypeId() != AttrviewItem::GroupItem)
            break;
        const bool expanded = static_cast<PropertyGroupDisplay*>(item)->IsExpanded();
        // Clicks only when the key would change something: Left on an expanded group or Right on a
        // collapsed one. Otherwise the key is swallowed without effect.
        if (expanded == (event->key() == Qt::Key_Left))
            ClickRow(row, GetCellRect(row, GetColumnIndex(ColName)).center());
        return;
    }
    case Qt::Key_Space:
    case Qt::Key_F2:
        if (GetItem(row))
        {
            // Uses the same path as the mouse, so the previous row is asked first and the
            // description is updated too.
            ClickRow(row, GetCellRect(row, GetColumnIndex(ColValue)).center());
            return;
        }
        break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace PLib
