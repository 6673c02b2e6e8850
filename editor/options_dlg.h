#pragma once

#include <QDialog>

#include "foundation/properties/po_selection_manager.h"

class Flarx;
class QGroupBox;
class QPushButton;

namespace PLib
{
class PropertyWindow;
}

// "Options": the facade's options in a property window of their own, with
// a selection manager of its own (single selection). Edits take effect at
// once; "Done" closes; the options reach the profile when the program ends.
class COptionsDlg : public QDialog
{
public:
    // Without a facade there is no property window and DoModal fails.
    explicit COptionsDlg(Flarx* facade, QWidget* parent = nullptr);
    ~COptionsDlg() override;

    PLib::POSelectionManager& GetSelectionManager() { return selection_; }
    // Selects the first object the manager holds alone, so that the window
    // shows it at once, then runs the dialog. -1 when it could not be made.
    int DoModal();

    PLib::PropertyWindow* GetPropertyWindow() const { return propertyWindow_; }
    QPushButton* GetDoneButton() const { return done_; }

private:
    PLib::POSelectionManager selection_{false};
    PLib::PropertyWindow* propertyWindow_ = nullptr;
    QGroupBox* area_ = nullptr;
    QPushButton* done_ = nullptr;
};
