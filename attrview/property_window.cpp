/*
 * Turns selection notifications into the owners of the property list: a selection adds its owner,
 * an unselection removes it, and a cleared selection or a manager's shutdown empties the list.
 * Notifications from a manager other than the current one are ignored. Geometry is worked out as
 * plain rectangles from the window's size and then applied to the children, again after each
 * resize, font change or switch of the description pane. The tab widget maps its current tab to
 * the list's mode and paints the frame around the list.
 */
#include "attrview/property_window.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

#include "attrview/property_combo_tree.h"
#include "attrview/property_description_edit.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_tab_ctrl.h"
#include "attrview/property_window_fonts.h"
#include "attrview/qt_text.h"
#include "foundation/properties/po_selection_manager.h"

namespace PLib
{

// PropertyDescriptionEdit

PropertyDescriptionEdit::PropertyDescriptionEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setObjectName("edit2");
}

void PropertyDescriptionEdit::SetFonts(PropertyWindowFonts* fonts)
{
    fonts_ = fonts;
    ApplyFont();
}

void PropertyDescriptionEdit::ApplyFont()
{
    // Without a normal font the pane keeps the font it has; SetText tries again with each new
    // text.
    if (fonts_ && fonts_->GetNormalFont())
        setFont(*fonts_->GetNormalFont());
}

void PropertyDescriptionEdit::SetText(const CString& text)
{
    // Set as plain text, so markup in a description is shown literally.
    setPlainText(ToQString(text));
    ApplyFont();
}

CString PropertyDescriptionEdit::GetText() const
{
    return FromQString(toPlainText());
}

// PropertyTabCtrl

PropertyTabCtrl::PropertyTabCtrl(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)),
      list_(new PropertyListCtrl(PropertyListCtrl::Alphabetic, this))
{
    setObjectName("tab1");
    list_->setObjectName("list0");
    tabs_->addTab("Alphabetic");
    tabs_->addTab("Group");
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    // Connected after the tabs are added, so the change signal Qt emits for the first tab does not
    // reach the list. The list was created in alphabetic mode, which already matches tab 0.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        list_->SetMode(tab == 0 ? PropertyListCtrl::Alphabetic : PropertyListCtrl::Grouped);
    });
    LayOut();
}

void PropertyTabCtrl::SetFonts(PropertyWindowFonts* fonts)
{
    fonts_ = fonts;
    if (fonts_ && fonts_->GetBoldFont())
        tabs_->setFont(*fonts_->GetBoldFont());
    list_->SetFonts(fonts_);
    // The new font can change the tab bar's size hint, on which the list's position depends.
    LayOut();
}

void PropertyTabCtrl::SetCurSel(int tab)
{
    // Qt emits currentChanged only for a real change, so choosing the current tab again does not
    // call SetMode.
    tabs_->setCurrentIndex(tab);
}

int PropertyTabCtrl::GetCurSel() const
{
    return tabs_->currentIndex();
}

QRect PropertyTabCtrl::GetDisplayArea() const
{
    // With a tab bar 24 high in a 200 x 300 widget, the list gets x 2, y 26, width 196 and height
    // 272, which leaves 2 pixels free on each side.
    const int top = tabs_->sizeHint().height();
    const int margin = 2;
    return QRect(margin, top + margin, std::max(0, width() - 2 * margin),
                 std::max(0, height() - top - 2 * margin));
}

void PropertyTabCtrl::LayOut()
{
    tabs_->setGeometry(0, 0, std::min(width(), tabs_->sizeHint().width()),
                       tabs_->sizeHint().height());
    list_->setGeometry(GetDisplayArea());
}

void PropertyTabCtrl::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void PropertyTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts right below the tab bar, and the list sits 2 pixels inside it. The bar
    // draws no base line of its own.
    const int top = tabs_->sizeHint().height();
    frame.rect = QRect(0, top, width(), std::max(0, height() - top));
    frame.tabBarSize = tabs_->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

// PropertyWindow

int PropertyWindow::DescriptionHeight(int height)
{
    // The pane takes 100 pixels in a tall window and just under half of the space in a low one:
    // height 246 leaves 206 and gives 100, height 245 leaves 205 and gives 102 - 5 = 97. Below a
    // height of 50 the result is zero or negative, which LayOut clamps.
    const int below = height - 40;
    return below > 205 ? 100 : below / 2 - 5;
}

PropertyWindow::Layout PropertyWindow::ComputeLayout(int width, int height, bool showDescriptions)
{
    const int w = width - 10;
    Layout layout;
    layout.combo = QRect(5, 5, w, 200);
    if (showDescriptions)
    {
        // At height 300 the pane gets 100, so the tab covers 35 to 195 and the pane 200 to 300,
        // with a gap of 5 between them.
        const int h = DescriptionHeight(height);
        layout.tab = QRect(5, 35, w, height - 40 - h);
        layout.description = QRect(5, height - h, w, h);
        layout.descriptionShown = true;
    }
    else
    {
        layout.tab = QRect(5, 35, w, height - 40);
    }
    return layout;
}

PropertyWindow::PropertyWindow(QWidget* parent)
    : QWidget(parent), combo_(new PropertyComboTree(this)), tab_(new PropertyTabCtrl(this)),
      description_(new PropertyDescriptionEdit(this))
{
    // The window's background is the button face.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    description_->setFrameShape(QFrame::StyledPanel);
    GetPropertyList()->SetDescriptionEdit(description_);
    LayOut();
}

PropertyWindow::~PropertyWindow()
{
    // The child widgets are still alive here, since QWidget deletes them after this body. Stop
    // observing first, then let the list and the combo release what they hold.
    if (manager_)
        manager_->RemoveObserver(this);
    manager_ = nullptr;
    GetPropertyList()->RemoveAllOwners();
    combo_->SetSelectionManager(nullptr);
}

PropertyListCtrl* PropertyWindow::GetPropertyList() const
{
    return tab_->GetPropertyList();
}

void PropertyWindow::SetSelectionManager(POSelectionManager* manager)
{
    // There is no shortcut for an unchanged manager: setting it again registers anew and leaves
    // the list empty.
    if (manager_)
        manager_->RemoveObserver(this);
    GetPropertyList()->RemoveAllOwners();
    manager_ = manager;
    if (manager_)
        manager_->AddObserver(this);
    combo_->SetSelectionManager(manager_);
}

void PropertyWindow::SetFonts(PropertyWindowFonts* fonts)
{
    if (!fonts)
        return;
    fonts_ = fonts;
    if (fonts_->GetBoldFont())
        setFont(*fonts_->GetBoldFont());
    tab_->SetFonts(fonts_);
    combo_->SetFonts(fonts_);
    description_->SetFonts(fonts_);
    // Lay out last, because the combo's size hint, which limits its height, can change with the
    // font.
    LayOut();
}

void PropertyWindow::SetShowDescriptions(bool show)
{
    if (show == showDescriptions_)
        return;
    showDescriptions_ = show;
    LayOut();
}

void PropertyWindow::LayOut()
{
    const Layout layout = ComputeLayout(width(), height(), showDescriptions_);
    // Small windows give negative sizes, for example a pane height of -5 at window height 40; they
    // become 0.
    auto place = [](QWidget* widget, const QRect& rect) {
        widget->setGeometry(rect.x(), rect.y(), std::max(0, rect.width()),
                            std::max(0, rect.height()));
    };
    // The combo's height includes its drop-down list; the closed box is as
    // high as Qt draws it.
    QRect combo = layout.combo;
    combo.setHeight(std::min(combo.height(), combo_->sizeHint().height()));
    place(combo_, combo);
    place(tab_, layout.tab);
    if (layout.descriptionShown)
    {
        place(description_, layout.description);
        description_->show();
    }
    else
    {
        description_->hide();
    }
}

void PropertyWindow::resizeEvent(QResizeEvent*)
{
    LayOut();
}

// Nothing to draw: Qt fills the background before this call because autoFillBackground is set.
void PropertyWindow::paintEvent(QPaintEvent*) {}

void PropertyWindow::OnSelect(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager != manager_)
        return;
    // In single selection the new owner replaces the old ones. With A shown, selecting B gives B
    // alone, or A and B in multiple selection.
    if (!manager->IsMultipleSelection())
        GetPropertyList()->RemoveAllOwners();
    GetPropertyList()->AddOwner(owner);
}

void PropertyWindow::OnUnselect(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager == manager_)
        GetPropertyList()->RemoveOwner(owner);
}

void PropertyWindow::OnSelectionCleared(POSelectionManager* manager)
{
    if (manager == manager_)
        GetPropertyList()->RemoveAllOwners();
}

void PropertyWindow::OnShutdown(POSelectionManager* manager)
{
    if (manager != manager_)
        return;
    GetPropertyList()->RemoveAllOwners();
    // Forget the manager that is going away, so that neither the destructor nor
    // SetSelectionManager calls RemoveObserver on it later.
    manager_ = nullptr;
}

} // namespace PLib
