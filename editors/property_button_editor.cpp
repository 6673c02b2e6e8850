#include "editors/property_button_editor.h"

#include <algorithm>

#include "attrview/property_list_ctrl.h"
#include "attrview/row_text.h"

PropertyButtonEditor::PropertyButtonEditor() = default;

PropertyButtonEditor::~PropertyButtonEditor()
{
    delete button_.data();
}

void PropertyButtonEditor::Init(PLib::PropertyListCtrl* list, PLib::PropertyOwnerList* owners)
{
    PLib::PropertyEditor::Init(list, owners);
    delete button_.data();
    button_ = MakeChildWindow<PLib::PButton>();
    if (button_)
    {
        button_->setText("...");
        button_->SetFocusObserver(this);
        button_->SetClickObserver(this);
    }
}

QWidget* PropertyButtonEditor::GetWindow()
{
    return IsEditing() ? button_.data() : nullptr;
}

bool PropertyButtonEditor::BeginEdit()
{
    if (button_ && GetChildParent())
        button_->show();
    return true;
}

bool PropertyButtonEditor::EndEdit(bool)
{
    if (button_)
        button_->hide();
    return true;
}

void PropertyButtonEditor::UpdateValue()
{
}

void PropertyButtonEditor::DrawValue(QPainter* dc, QRect& rect)
{
    // Rectangles here end one past their last pixel, as the list's do.
    const int right = rect.x() + rect.width();
    QRect text = rect;
    if (IsEditing() && button_)
    {
        const int left = std::max(right - ButtonWidth, rect.x());
        const QRect place(left, rect.y(), right - left, rect.height());
        if (button_->geometry() != place)
            button_->setGeometry(place);
        button_->update();
        text.setWidth(left - rect.x());
    }
    if (dc)
        DrawCell(*dc, text);
}

void PropertyButtonEditor::DrawCell(QPainter& dc, const QRect& rect)
{
    CString text;
    PropertyValueAsString(text);
    PLib::DrawRowText(dc, rect, text, false);
}

void PropertyButtonEditor::OnLostFocus(QWidget*, QWidget*)
{
    if (!dialogOpen_)
        KillEdit(false);
}

void PropertyButtonEditor::OnClick(PLib::PButton*)
{
    if (!IsEditing() && GetParent() && ForceEdit())
        return;
    dialogOpen_ = true;
    RunDialog();
    dialogOpen_ = false;
    UpdateMe();
}

void PropertyButtonEditor::Commit(PLib::PropertyTypeId typeId, const void* value)
{
    SetOwnersValue(typeId, value, false);
    SetModified(false);
}
