#pragma once

#include <QComboBox>

#include "attrview/owner_view_links.h"
#include "foundation/properties/observers.h"
#include "platform/export.h"

namespace PLib
{

class POSelectionManager;
class PropertyOwner;
class PropertyWindowFonts;

// A drop-down list of every owner of a selection manager, each child under
// its parent and indented by two spaces per level (two more than its
// parent, top-level owners two). Picking an entry selects that owner alone.
class ATTRVIEW_API PropertyComboTree : public QComboBox,
                                       public PropertyOwnerObserver,
                                       public POSelectionObserver
{
public:
    explicit PropertyComboTree(QWidget* parent = nullptr);
    ~PropertyComboTree() override;

    // Null allowed: the widget's own font.
    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    // Empties the list and lets go of the previous manager and its owners;
    // lists the new manager's owners.
    void SetSelectionManager(POSelectionManager* manager);
    POSelectionManager* GetSelectionManager() const { return links_.GetManager(); }

    // Lists every top-level owner of the manager with its children.
    void GenerateTree();
    // The owner's entry and then its children's, `indent` spaces in.
    void AddItem(PropertyOwner* owner, int indent);
    // The entry of the owner, or -1.
    int FindEntry(const PropertyOwner* owner) const;
    PropertyOwner* GetEntryOwner(int index) const;

    // PropertyOwnerObserver
    void OnNameChange(PropertyOwner* owner) override;
    void OnShutdown(PropertyOwner* owner) override;
    // POSelectionObserver
    void OnObjectAdded(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnObjectRemoved(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnSelect(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnUnselect(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnSelectionCleared(POSelectionManager* manager) override;
    void OnShutdown(POSelectionManager* manager) override;

private:
    void Detach();
    // Deletes the entries of the owner and its children.
    void RemoveEntries(PropertyOwner* owner);
    void SelectSoleOwner();

    PropertyWindowFonts* fonts_ = nullptr;
    OwnerViewLinks links_{*this, *this};
};

} // namespace PLib
