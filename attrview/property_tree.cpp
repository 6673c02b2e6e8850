/*
 * Shows a selection manager's owners as a tree and keeps the two selections in step. Each item
 * carries its owner's address, and notifications about an owner search for that address to find
 * the item to rename, delete or make current. Attaching a manager builds the tree from its
 * parentless owners downwards, and an added object leads to a full rebuild. Choosing an item calls
 * the manager's Select, while changes made by the tree's own code run under updating_ so that they
 * are not sent back.
 */
#include "attrview/property_tree.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include "attrview/property_window_fonts.h"
#include "attrview/qt_text.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

namespace
{

constexpr int OwnerRole = Qt::UserRole;

// Sets a flag for the lifetime of the object.
class Updating
{
public:
    // Remembers the earlier value, so the end of a nested guard does not clear the flag for the
    // outer one.
    explicit Updating(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Updating() { flag_ = was_; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

PropertyTree::PropertyTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true); // buttons and lines at the root too
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        PropertyOwner* owner = ItemOwner(item);
        if (!updating_ && GetSelectionManager() && owner)
            GetSelectionManager()->Select(owner, false);
    });
}

PropertyTree::~PropertyTree()
{
    Detach();
}

void PropertyTree::SetFonts(PropertyWindowFonts* fonts)
{
    fonts_ = fonts;
    if (fonts_ && fonts_->GetNormalFont())
        setFont(*fonts_->GetNormalFont());
}

PropertyOwner* PropertyTree::ItemOwner(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<PropertyOwner*>(item->data(0, OwnerRole).value<quintptr>())
                : nullptr;
}

void PropertyTree::Detach()
{
    {
        // Emptying the tree can change the current item, which without the guard would select an
        // owner in the manager.
        Updating updating(updating_);
        clear();
    }
    links_.Release();
}

void PropertyTree::SetSelectionManager(POSelectionManager* manager)
{
    if (manager == links_.GetManager())
        return;
    Detach();
    links_.Attach(manager);
    GenerateTree();
}

// Clears nothing itself, so the tree has to be empty beforehand, as Detach leaves it.
void PropertyTree::GenerateTree()
{
    if (!GetSelectionManager())
        return;
    Updating updating(updating_);
    // Start from the owners without a parent; AddItem reaches the others by recursion. If A is the
    // parent of B, adding both here would show B twice.
    for (PropertyOwner* owner : GetSelectionManager()->GetObjects())
        if (!owner->GetParent())
            AddItem(owner, nullptr);
    const auto& selection = GetSelectionManager()->GetSelection();
    if (selection.GetCount() == 1)
        SelectItem(FindItem(*selection.begin()));
}

void PropertyTree::AddItem(PropertyOwner* owner, QTreeWidgetItem* parent)
{
    if (!owner)
        return;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, ToQString(owner->GetName()));
    item->setData(0, OwnerRole, QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
    links_.Observe(owner);
    for (PropertyOwner* child : owner->GetChildren())
        AddItem(child, item);
}

QTreeWidgetItem* PropertyTree::FindItem(const PropertyOwner* owner) const
{
    if (!owner)
        return nullptr;
    // Pre-order: an item, its children, then its next sibling.
    for (QTreeWidgetItemIterator it(const_cast<PropertyTree*>(this)); *it; ++it)
        if (ItemOwner(*it) == owner)
            return *it;
    return nullptr;
}

// Does not set updating_ itself. GenerateTree and OnSelect hold the guard around it; a call
// without the guard counts as a choice and selects the owner.
void PropertyTree::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    setCurrentItem(item);
}

void PropertyTree::OnNameChange(PropertyOwner* owner)
{
    if (QTreeWidgetItem* item = FindItem(owner))
        item->setText(0, ToQString(owner->GetName()));
}

void PropertyTree::ForgetItems(QTreeWidgetItem* item)
{
    if (PropertyOwner* owner = ItemOwner(item))
        links_.Forget(owner);
    for (int i = 0; i < item->childCount(); ++i)
        ForgetItems(item->child(i));
}

void PropertyTree::RemoveItem(PropertyOwner* owner)
{
    QTreeWidgetItem* item = FindItem(owner);
    if (!item)
    {
        // Observation of the owner ends even when it has no item.
        links_.Forget(owner);
        return;
    }
    // The item takes its children's items with it: stop observing them.
    ForgetItems(item);
    // When the current item is deleted, Qt moves on to another one; without the guard that item's
    // owner would become selected.
    Updating updating(updating_);
    delete item;
}

void PropertyTree::OnShutdown(PropertyOwner* owner)
{
    RemoveItem(owner);
}

void PropertyTree::OnObjectAdded(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager != GetSelectionManager())
        return;
    // Detach comes first because SetSelectionManager returns at once when given the manager that
    // links_ still holds.
    Detach();
    SetSelectionManager(manager);
    // The rebuild has already made the item if the manager lists the owner. Otherwise it is added
    // here, at the root when its parent is null or has no item.
    if (!FindItem(owner))
    {
        Updating updating(updating_);
        AddItem(owner, FindItem(owner->GetParent()));
    }
}

void PropertyTree::OnObjectRemoved(POSelectionManager* manager, PropertyOwner* owner)
{
    if (manager == GetSelectionManager())
        RemoveItem(owner);
}

void PropertyTree::OnSelect(POSelectionManager* manager, PropertyOwner*)
{
    // With no owner or several owners selected, the current item stays as it is.
    if (manager != GetSelectionManager() || manager->GetSelection().GetCount() != 1)
        return;
    QTreeWidgetItem* item = FindItem(*manager->GetSelection().begin());
    if (!item)
        return;
    Updating updating(updating_);
    SelectItem(item);
    scrollToItem(item);
}

void PropertyTree::OnShutdown(POSelectionManager* manager)
{
    if (manager == GetSelectionManager())
        Detach();
}

} // namespace PLib
