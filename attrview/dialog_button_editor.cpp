/*
 * Makes one button at Init, shows it between BeginEdit and EndEdit, and ends the edit when the
 * button loses the focus while no dialog is marked open.
 */
#include "attrview/dialog_button_editor.h"

namespace PLib
{

DialogButtonEditor::DialogButtonEditor() = default;

DialogButtonEditor::~DialogButtonEditor()
{
    // The QPointer is null if Qt already deleted the button with its parent, and deleting null
    // does nothing.
    delete button_.data();
}

void DialogButtonEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    PropertyEditor::Init(list, owners);
    delete button_.data();
    button_ = MakeChildWindow<PButton>();
    if (button_)
    {
        button_->setText("...");
        button_->SetFocusObserver(this);
        button_->SetClickObserver(this);
    }
}

QWidget* DialogButtonEditor::GetWindow()
{
    return IsEditing() ? button_.data() : nullptr;
}

bool DialogButtonEditor::BeginEdit()
{
    if (button_ && GetChildParent())
        button_->show();
    return true;
}

bool DialogButtonEditor::EndEdit(bool)
{
    if (button_)
        button_->hide();
    return true;
}

void DialogButtonEditor::OnLostFocus(QWidget*, QWidget*)
{
    if (!IsDialogOpen())
        KillEdit(false);
}

} // namespace PLib
