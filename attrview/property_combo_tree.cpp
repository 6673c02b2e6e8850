/*
 * Keeps a combo box in step with the owners that a selection manager holds. SetSelectionManager
 * empties the list, attaches to the manager through links_ and has GenerateTree start from the
 * parentless owners, while AddItem lists and observes each owner in one step on the way down. An
 * entry carries its owner's address as item data, and the notification handlers use that to find
 * the entry to rename, remove or show. Selection runs both ways: a user's pick goes to the
 * manager, and the manager's callbacks move the current index.
 */
#include "attrview/property_combo_tree.h"

#include "attrview/property_window_fonts.h"
#include "attrview/qt_text.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

namespace
{

// The address travels as a plain integer, so findData can match entries by value and GetEntryOwner
// can cast it back.
QVariant OwnerData(PropertyOwner* owner)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(owner));
}

// Two spaces, and two more per ancestor.
int OwnerIndent(const PropertyOwner* owner)
{
    // An owner with a parent and a grandparent gets 2 + 2 + 2 = 6 spaces, the same depth AddItem
    // reaches by passing 2, 4 and 6 down the tree.
    int indent = 2;
    for (const PropertyOwner* up = owner->GetParent(); up; up = up->GetParent())
        indent += 2;
    return indent;
}

QString IndentedName(const PropertyOwner* owner, int indent)
{
    return QString(indent, QLatin1Char(' ')) + ToQString(owner->GetName());
}

} // namespace

PropertyComboTree::PropertyComboTree(QWidget* parent) : QComboBox(parent)
{
    setObjectName("combo0");
    setEditable(false);
    setMaxVisibleItems(12);
    // Only the user's picks select owners.
    connect(this, &QComboBox::activated, this, [this](int index) {
        PropertyOwner* owner = GetEntryOwner(index);
        if (GetSelectionManager() && owner)
            GetSelectionManager()->Select(owner, false);
    });
}

PropertyComboTree::~PropertyComboTree()
{
    Detach();
}

void PropertyComboTree::SetFonts(PropertyWindowFonts* fonts)
{
    fonts_ = fonts;
    if (fonts_ && fonts_->GetNormalFont())
        setFont(*fonts_->GetNormalFont());
}

void PropertyComboTree::Detach()
{
    clear();
    links_.Release();
}

void PropertyComboTree::SetSelectionManager(POSelectionManager* manager)
{
    if (manager == links_.GetManager())
        return;
    Detach();
    links_.Attach(manager);
    GenerateTree();
}

void PropertyComboTree::GenerateTree()
{
    if (!GetSelectionManager())
        return;
    for (PropertyOwner* owner : GetSelectionManager()->GetObjects())
        if (!owner->GetParent())
            AddItem(owner, 2);
    // Qt makes the first entry added to an empty combo box current, so that choice is undone
    // before the manager's selection is looked up.
    setCurrentIndex(-1);
    SelectSoleOwner();
}

void PropertyComboTree::AddItem(PropertyOwner* owner, int indent)
{
    if (!owner)
        return;
    addItem(IndentedName(owner, indent), OwnerData(owner));
    links_.Observe(owner);
    for (PropertyOwner* child : owner->GetChildren())
        AddItem(child, indent + 2);
}

int PropertyComboTree::FindEntry(const PropertyOwner* owner) const
{
    return owner ? findData(OwnerData(const_cast<PropertyOwner*>(owner))) : -1;
}

PropertyOwner* PropertyComboTree::GetEntryOwner(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<PropertyOwner*>(itemData(index).value<quintptr>());
}

void PropertyComboTree::SelectSoleOwner()
{
    if (!GetSelectionManager())
        return;
    const auto& selection = GetSelectionManager()->GetSelection();
    if (selection.GetCount() == 1)
    {
        const int entry = FindEntry(*selection.begin());
        if (entry >= 0)
            setCurrentIndex(entry);
    }
    else if (selection.GetCount() > 1)
    {
        setCurrentIndex(-1);
    }
}

void PropertyComboTree::OnNameChange(PropertyOwner* owner)
{
    const int entry = FindEntry(owner);
    if (entry < 0)
        return;
    // Removing an entry can move the current index, so it is saved here and restored below. The
    // renamed entry returns to its old position, which keeps the other indexes valid.
    const int current = currentIndex();
    removeItem(entry);
    // Every entry, renamed or not, is indented by its depth.
    insertItem(entry, IndentedName(owner, OwnerIndent(owner)), OwnerData(owner));
    setCurrentIndex(current);
}

void PropertyComboTree::RemoveEntries(PropertyOwner* owner)
{
    // The index is looked up afresh for each owner because a removal shifts the entries below it.
    // An owner without an entry is still forgotten, and its children are still visited.
    const int entry = FindEntry(owner);
    if (entry >= 0)
        removeItem(entry);
    links_.Forget(owner);
    for (PropertyOwner* child : owner->GetChildren())
        RemoveEntries(child);
}

void PropertyComboTree::OnShutdown(PropertyOwner* owner)
{
    RemoveEntries(owner);
}

void PropertyComboTree::OnObjectAdded(POSelectionManager* manager, PropertyOwner*)
{
    if (manager != GetSelectionManager())
        return;
    // SetSelectionManager returns at once for the manager it already holds, so the links are
    // released first. The full rebuild then places the new owner under its parent.
    Detach();
    SetSelectionManager(manager);
}

void PropertyComboTree::OnObjectRemoved(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager == GetSelectionManager())
        RemoveEntries(owner);
}

void PropertyComboTree::OnSelect(POSelectionManager* manager, PropertyOwner*)
{
    if (manager == GetSelectionManager())
        SelectSoleOwner();
}

void PropertyComboTree::OnUnselect(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager == GetSelectionManager() && currentIndex() >= 0 && currentIndex() == FindEntry(owner))
        setCurrentIndex(-1);
}

void PropertyComboTree::OnSelectionCleared(POSelectionManager* manager)
{
    if (manager == GetSelectionManager())
        setCurrentIndex(-1);
}

void PropertyComboTree::OnShutdown(POSelectionManager* manager)
{
    if (manager == GetSelectionManager())
        Detach();
}

} // namespace PLib
