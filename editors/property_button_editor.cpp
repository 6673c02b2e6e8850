/*
 * Splits a property cell between its value and a button, and wraps the dialog that the button
 * opens. Derived editors supply RunDialog, which hands its result to Commit, and may replace
 * DrawCell.
 */
#include "editors/property_button_editor.h"

#include <algorithm>

#include "attrview/property_list_ctrl.h"
#include "attrview/row_text.h"

PropertyButtonEditor::PropertyButtonEditor() = default;

PropertyButtonEditor::~PropertyButtonEditor() = default;

void PropertyButtonEditor::UpdateValue()
{
}

void PropertyButtonEditor::DrawValue(QPainter* dc, QRect& rect)
{
    // Rectangles here end one past their last pixel, as the list's do.
    const int right = rect.x() + rect.width();
    QRect text = rect;
    PLib::PButton* button = GetButton();
    if (IsEditing() && button)
    {
        // A cell at x 100, 80 wide, with a 20-pixel button puts it at 160 and leaves 60 for the
        // value. In a cell narrower than the button, the button takes the whole width.
        const int left = std::max(right - ButtonWidth, rect.x());
        const QRect place(left, rect.y(), right - left, rect.height());
        if (button->geometry() != place)
            button->setGeometry(place);
        button->update();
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

void PropertyButtonEditor::OnClick(PLib::PButton*)
{
    if (!IsEditing() && GetParent() && ForceEdit())
        return;
    SetDialogOpen(true);
    RunDialog();
    SetDialogOpen(false);
    UpdateMe();
}

void PropertyButtonEditor::Commit(PLib::PropertyTypeId typeId, const void* value)
{
    SetOwnersValue(typeId, value, false);
    // The editors' RunDialog commits even an unchanged value while IsModified() holds, so the flag
    // is cleared once the value is set.
    SetModified(false);
}
