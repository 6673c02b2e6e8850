#pragma once

#include <QTreeWidget>

#include "attrview/owner_view_links.h"
#include "foundation/properties/observers.h"
#include "platform/export.h"

namespace PLib
{

class POSelectionManager;
class PropertyOwner;
class PropertyWindowFonts;

// A tree of every owner of a selection manager, children under their
// parents. Selecting an item selects its owner alone; selecting a single
// owner elsewhere selects its item.
class ATTRVIEW_API PropertyTree : public QTreeWidget,
                                  public PropertyOwnerObserver,
                                  public POSelectionObserver
{
public:
    explicit PropertyTree(QWidget* parent = nullptr);
    ~PropertyTree() override;

    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    void SetSelectionManager(POSelectionManager* manager);
    POSelectionManager* GetSelectionManager() const { return links_.GetManager(); }

    void GenerateTree();
    // The owner as the last child of `parent` (the root when null), then
    // its children under it.
    void AddItem(PropertyOwner* owner, QTreeWidgetItem* parent);
    // The item of the owner, or null.
    QTreeWidgetItem* FindItem(const PropertyOwner* owner) const;
    static PropertyOwner* ItemOwner(const QTreeWidgetItem* item);
    // Makes the item the current, selected one.
    void SelectItem(QTreeWidgetItem* item);

    // PropertyOwnerObserver
    void OnNameChange(PropertyOwner* owner) override;
    void OnShutdown(PropertyOwner* owner) override;
    // POSelectionObserver
    void OnObjectAdded(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnObjectRemoved(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnSelect(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnShutdown(POSelectionManager* manager) override;

private:
    void Detach();
    void RemoveItem(PropertyOwner* owner);
    // Stops observing the owners of the item and of everything below it.
    void ForgetItems(QTreeWidgetItem* item);

    PropertyWindowFonts* fonts_ = nullptr;
    OwnerViewLinks links_{*this, *this};
    // Set while the tree changes itself, so that only the user's choices
    // select owners.
    bool updating_ = false;
};

} // namespace PLib
