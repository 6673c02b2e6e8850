/*
 * Implements the row behaviour that concrete property editors build on: drawing, the switch
 * between view and edit mode, and reading and writing one named property across several owners. A
 * click leads to EditMode and BeginEdit; leaving the row leads to ViewMode, which commits through
 * UpdateValue before EndEdit. Values go to the owners through SetOwnersValue, and changes come
 * back through ChangeObserver, which has the list repaint the row. SetProperty has to come before
 * Init, since Init looks up the description by property name.
 */
#include "attrview/property_editor.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "attrview/child_controls.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_window_fonts.h"
#include "attrview/row_text.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_error.h"
#include "foundation/properties/property_group.h"
#include "platform/message_box.h"

namespace PLib
{

AttrviewItem::~AttrviewItem() = default;

void AttrviewItem::Init(PropertyListCtrl* parent)
{
    parent_ = parent;
}

void AttrviewItem::DrawExpander(QPainter*, QRect&) {}
void AttrviewItem::DrawName(QPainter*, QRect&) {}
void AttrviewItem::DrawValue(QPainter*, QRect&) {}

bool AttrviewItem::OnLClick(const QPoint&)
{
    return false;
}

void AttrviewItem::OnLDblClick(const QPoint&) {}

bool AttrviewItem::OnLostFocus(bool)
{
    return true;
}

// ChangeObserver

PropertyEditor::ChangeObserver::~ChangeObserver()
{
    // Owners may outlive the editor, so they must not keep a pointer to this observer.
    Unregister();
}

void PropertyEditor::ChangeObserver::SetOwners(PropertyOwnerList* owners)
{
    owners_ = owners;
    if (!owners_)
        return;
    // Only owners that accepted the observer are recorded, so Unregister undoes exactly those
    // registrations, whatever the owner list holds by then.
    for (PropertyOwner* owner : *owners_)
        if (owner && owner->AddObserver(this)) // refuses what it holds already
            registered_.PushBack(owner);
}

void PropertyEditor::ChangeObserver::Unregister()
{
    for (PropertyOwner* owner : registered_)
        owner->RemoveObserver(this);
    registered_.Clear();
    owners_ = nullptr;
}

void PropertyEditor::ChangeObserver::OnShutdown(PropertyOwner* owner)
{
    // Dropping the owner from registered_ keeps Unregister from calling into it after it is gone.
    if (registered_.RemoveValue(owner))
        owner->RemoveObserver(this);
}

void PropertyEditor::ChangeObserver::OnChange(PropertyOwner*, const Property& property)
{
    // Names and groups are compared without regard to case, so a change to "mass" repaints a row
    // made for "Mass". A property that has no group matches by name alone.
    if (!editor_ || property.GetName().CompareNoCase(editor_->GetPropertyName()) != 0)
        return;
    const PropertyGroup* group = property.GetGroup();
    if (group && group->GetName().CompareNoCase(editor_->GetPropertyGroup()) != 0)
        return;
    editor_->OnOwnerPropertyChanged();
}

void PropertyEditor::ChangeObserver::OnNameChange(PropertyOwner* owner)
{
    // A rename arrives as its own notification, so it is passed on as a change of the name
    // property; a row that edits the name then repaints like any other.
    if (owner && owner->GetNameProperty())
        OnChange(owner, *owner->GetNameProperty());
}

// PropertyEditor

PropertyEditor::PropertyEditor() : AttrviewItem(EditorItem), changeObserver_(this) {}

// The new observer points at this editor and starts with no registrations. The copy shares the
// owner list but hears of changes only once Init registers it.
PropertyEditor::PropertyEditor(const PropertyEditor& other)
    : AttrviewItem(other), changeObserver_(this)
{
    CopyFields(other);
}

PropertyEditor& PropertyEditor::operator=(const PropertyEditor& other)
{
    if (this != &other)
    {
        AttrviewItem::operator=(other);
        CopyFields(other);
    }
    return *this;
}

void PropertyEditor::CopyFields(const PropertyEditor& other)
{
    // The observer stays this editor's, with its own registrations.
    editing_ = other.editing_;
    clickX_ = other.clickX_;
    clickY_ = other.clickY_;
    owners_ = other.owners_;
    propertyName_ = other.propertyName_;
    propertyGroup_ = other.propertyGroup_;
    description_ = other.description_;
    toolTip_ = other.toolTip_;
    windowOffsetX_ = other.windowOffsetX_;
    windowOffsetY_ = other.windowOffsetY_;
    drawValueWhileEditing_ = other.drawValueWhileEditing_;
    modified_ = other.modified_;
}

// The observer member unregisters from its owners as it is destroyed.
PropertyEditor::~PropertyEditor() = default;

void PropertyEditor::GetName(CString& name) const
{
    name = propertyName_;
}

void PropertyEditor::DrawName(QPainter* dc, QRect& rect)
{
    if (!dc)
        return;
    if (editing_)
    {
        const QPalette palette = GetParent() ? GetParent()->palette() : QPalette();
        dc->fillRect(rect, palette.color(QPalette::Highlight));
        const QPen previous = dc->pen();
        dc->setPen(palette.color(QPalette::HighlightedText));
        DrawRowText(*dc, rect, propertyName_, true);
        dc->setPen(previous);
        return;
    }
    DrawRowText(*dc, rect, propertyName_, true);
}

void PropertyEditor::PlaceWindow(QWidget* window, const QRect& rect) const
{
    if (!window)
        return;
    // Right and bottom counted one past the last pixel, so that the control
    // covers the cell exactly.
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    // A negative offset counts back from the far edge. For a cell at x 100 and 80 wide, an offset
    // of -20 gives x = 180 - 20 = 160 and a width of 20, while an offset of 0 gives the whole
    // cell.
    const int x = (windowOffsetX_ < 0 ? right : left) + windowOffsetX_;
    const int y = (windowOffsetY_ < 0 ? bottom : top) + windowOffsetY_;
    // An offset larger than the cell would make the size negative, so it stops at zero.
    const QRect target(x, y, std::max(0, right - x), std::max(0, bottom - y));
    // This runs at every repaint, so an unchanged geometry is not set again.
    if (window->geometry() != target)
        window->setGeometry(target);
    window->update();
}

void PropertyEditor::DrawValue(QPainter* dc, QRect& rect)
{
    QWidget* window = GetWindow();
    if (window)
    {
        // Placement comes before the painter check, so the control follows its cell even when
        // there is nothing to draw with.
        PlaceWindow(window, rect);
        if (!drawValueWhileEditing_)
            return;
    }
    if (!dc)
        return;
    CString text;
    PropertyValueAsString(text);
    DrawRowText(*dc, rect, text, true);
}

bool PropertyEditor::OnLClick(const QPoint& point)
{
    // The point is stored before EditMode so that BeginEdit can already read where the click fell.
    // A click during editing only updates the point.
    clickX_ = point.x();
    clickY_ = point.y();
    if (!editing_)
        EditMode();
    return true;
}

bool PropertyEditor::OnLostFocus(bool cancel)
{
    if (editing_)
        return ViewMode(cancel);
    return true;
}

void PropertyEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    AttrviewItem::Init(list);
    owners_ = owners;
    changeObserver_.SetOwners(owners);
    ExtractDescription();
}

QWidget* PropertyEditor::GetWindow()
{
    return nullptr;
}

void PropertyEditor::Error(const CString& message)
{
    Platform::ShowMessage(message, "Propery Error", Platform::MsgOk);
}

bool PropertyEditor::EndEdit(bool)
{
    return true;
}

void PropertyEditor::PropertyValueAsString(CString&) {}

void PropertyEditor::SetProperty(const CString& propertyName, const CString& groupName)
{
    propertyName_ = propertyName;
    propertyGroup_ = groupName;
}

void PropertyEditor::EditMode()
{
    // Set before BeginEdit because an editor's GetWindow may return its control only while
    // editing, as the edit box editors do.
    editing_ = true;
    BeginEdit();
}

bool PropertyEditor::ViewMode(bool cancel)
{
    // Hiding a focused control makes it report a focus loss, which can lead back here through
    // KillEdit. The nested call reports success and leaves the work to the outer one.
    if (leaving_)
        return true; // a control hidden by EndEdit reported its focus loss
    leaving_ = true;
    if (!cancel && modified_)
    {
        // Cleared before the commit, so if EndEdit then refuses to leave, a later attempt does not
        // commit again unless the editor has been marked modified anew.
        modified_ = false;
        UpdateValue();
    }
    // The control is hidden only after UpdateValue has read it.
    const bool left = EndEdit(cancel);
    leaving_ = false;
    if (!left)
        return false;
    // Cleared a second time because a focus loss during EndEdit can set the flag again, as
    // PropertyEditBoxEditor::OnLostFocus does.
    modified_ = false;
    editing_ = false;
    return true;
}

void PropertyEditor::AbandonEdit()
{
    if (!editing_)
        return;
    // Blocks ViewMode while the control is being hidden, so the resulting focus loss cannot commit
    // the value being abandoned.
    leaving_ = true;
    EndEdit(true);
    // EndEdit's answer is ignored, so the control is hidden here in case it refused. This must
    // precede clearing editing_, after which GetWindow may return null.
    if (QWidget* window = GetWindow())
        window->hide();
    leaving_ = false;
    modified_ = false;
    editing_ = false;
}

bool PropertyEditor::ForceEdit()
{
    if (PropertyListCtrl* list = GetParent())
        return list->EditItem(this);
    EditMode();
    return true;
}

void PropertyEditor::KillEdit(bool cancel)
{
    if (PropertyListCtrl* list = GetParent())
        list->LoseFocus(this, cancel);
}

void PropertyEditor::UpdateMe()
{
    if (PropertyListCtrl* list = GetParent())
        list->UpdateItem(this, true);
}

void PropertyEditor::ExtractDescription()
{
    description_.Empty();
    toolTip_.Empty();
    if (!owners_)
        return;
    for (PropertyOwner* owner : *owners_)
    {
        // The lookup goes by name alone, without the type id check of FindOwnerProperty. The loop
        // runs on after a match, so later owners overwrite earlier ones.
        const Property* property = owner ? owner->FindProperty(propertyName_) : nullptr;
        if (!property)
            continue;
        toolTip_ = property->GetToolTip();
        description_ = property->GetDescription();
    }
}

QWidget* PropertyEditor::GetChildParent() const
{
    return GetParent() ? GetParent()->GetRowArea() : nullptr;
}

void PropertyEditor::InitChildWindow(QWidget* window) const
{
    if (!window)
        return;
    window->hide();
    if (QWidget* parent = GetChildParent())
        window->setParent(parent);
    // The empty geometry lasts until DrawValue places the control over its cell.
    window->setGeometry(QRect());
    window->hide();
    ApplyNormalFont(window);
}

void PropertyEditor::ApplyNormalFont(QWidget* control) const
{
    const PropertyListCtrl* list = GetParent();
    if (control && list && list->GetFonts() && list->GetFonts()->GetNormalFont())
        control->setFont(*list->GetFonts()->GetNormalFont());
}

bool PropertyEditor::CanMakeWidgets()
{
    // Qt cannot construct widgets without a QApplication; the cast also yields null when only a
    // QCoreApplication is running.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

Property* PropertyEditor::FindOwnerProperty(const PropertyOwner* owner, PropertyTypeId typeId) const
{
    Property* property = owner ? owner->FindProperty(propertyName_) : nullptr;
    // SetOwnersValue hands over an untyped pointer, so a property of the same name but another
    // type must not get through.
    return property && property->GetTypeId() == typeId ? property : nullptr;
}

bool PropertyEditor::SetOwnersValue(PropertyTypeId typeId, const void* value, bool reportErrors)
{
    // With no owner list there is nothing to refuse the value, so the result is true.
    if (!owners_)
        return true;
    bool all = true;
    // If the second of three owners refuses, the first and third still take the value and the
    // result is false. Nothing already set is rolled back.
    for (PropertyOwner* owner : *owners_)
    {
        Property* property = FindOwnerProperty(owner, typeId);
        if (!property)
        {
            all = false;
            continue;
        }
        PropertyError error;
        if (!property->SetValue(value, &error))
        {
            all = false;
            if (reportErrors)
                Error(error.GetMessage());
        }
    }
    return all;
}

void PropertyEditor::OnOwnerPropertyChanged()
{
    // Editors that keep a copy of the value refresh it first, so the repaint does not show the old
    // one.
    OnValuesChanged();
    if (PropertyListCtrl* list = GetParent())
        list->InvalidateItem(this);
}

} // namespace PLib
