#pragma once

#include <QPointer>

#include "attrview/child_controls.h"
#include "attrview/property_editor.h"

namespace PLib
{

// The editors whose value is chosen in a dialog: while the row is in edit
// mode a "..." button shows at the right end of the cell, and its click
// opens the dialog (OnClick, the derived editor's). The button is a hidden
// child of the list made at Init; it ends the edit when it loses the focus,
// unless to the dialog.
class ATTRVIEW_API DialogButtonEditor : public PropertyEditor,
                                        public FocusObserver,
                                        public ClickObserver
{
public:
    static constexpr int ButtonWidth = 20;

    ~DialogButtonEditor() override;

    using PropertyEditor::Init;
    using PropertyEditor::OnLostFocus;
    // Makes the "..." button (hidden) with the list's font.
    void Init(PropertyListCtrl* list, PropertyOwnerList* owners) override;
    // The button while editing.
    QWidget* GetWindow() override;
    // Shows the button.
    bool BeginEdit() override;
    // Hides the button.
    bool EndEdit(bool cancel) override;

    // The button lost the focus: ends the edit unless the dialog is open.
    void OnLostFocus(QWidget* control, QWidget* gaining) override;

    PButton* GetButton() const { return button_; }
    bool IsDialogOpen() const { return dialogOpen_; }

protected:
    DialogButtonEditor();

    // Set while the dialog runs, so that the focus it takes ends no edit.
    void SetDialogOpen(bool open) { dialogOpen_ = open; }

private:
    QPointer<PButton> button_;
    bool dialogOpen_ = false;
};

} // namespace PLib
