#pragma once

#include <QRect>
#include <QWidget>

#include "foundation/properties/observers.h"
#include "platform/export.h"

namespace PLib
{

class POSelectionManager;
class PropertyComboTree;
class PropertyDescriptionEdit;
class PropertyListCtrl;
class PropertyTabCtrl;
class PropertyWindowFonts;

// The inspector: a combo box of the manager's owners, the tabbed property
// list showing what the manager selects, and a description pane under it.
// It is a plain widget any container (a dock, say) can hold.
class ATTRVIEW_API PropertyWindow : public QWidget, public POSelectionObserver
{
public:
    // Where the children go in a client area of width x height.
    struct Layout
    {
        QRect combo;
        QRect tab;
        QRect description; // empty when hidden
        bool descriptionShown = false;
    };
    static Layout ComputeLayout(int width, int height, bool showDescriptions);
    // The description pane's height in a window `height` pixels high.
    static int DescriptionHeight(int height);

    explicit PropertyWindow(QWidget* parent = nullptr);
    ~PropertyWindow() override;

    // Lets go of the previous manager and its owners and observes this one;
    // the list fills with the next selection.
    void SetSelectionManager(POSelectionManager* manager);
    POSelectionManager* GetSelectionManager() const { return manager_; }
    // Not null: the window itself gets the bold font, the combo and the
    // list their fonts, the pane the normal font.
    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    void SetShowDescriptions(bool show);
    bool GetShowDescriptions() const { return showDescriptions_; }

    PropertyComboTree* GetPropertyComboTree() const { return combo_; }
    PropertyTabCtrl* GetPropertyTab() const { return tab_; }
    PropertyDescriptionEdit* GetDescriptionEdit() const { return description_; }
    PropertyListCtrl* GetPropertyList() const;

    // POSelectionObserver
    void OnSelect(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnUnselect(POSelectionManager* manager, PropertyOwner* owner) override;
    void OnSelectionCleared(POSelectionManager* manager) override;
    void OnShutdown(POSelectionManager* manager) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();

    POSelectionManager* manager_ = nullptr;
    PropertyComboTree* combo_;
    PropertyTabCtrl* tab_;
    PropertyDescriptionEdit* description_;
    PropertyWindowFonts* fonts_ = nullptr;
    bool showDescriptions_ = true;
};

} // namespace PLib
