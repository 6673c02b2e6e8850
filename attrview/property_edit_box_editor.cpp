/*
 * Runs the edit cycle shared by the text box editors and supplies its integer and float versions.
 * Init makes a hidden box, BeginEdit fills it and remembers the text, and losing the focus leads
 * through KillEdit to UpdateValue, which decides whether anything is written. The subclasses
 * provide the box, its opening text, the comparison with the common value and the commit.
 */
#include "attrview/property_edit_box_editor.h"

namespace PLib
{

PropertyEditBoxEditor::~PropertyEditBoxEditor()
{
    // The QPointer is null if the box's parent widget has already deleted it, and deleting null
    // does nothing.
    delete edit_.data();
}

void PropertyEditBoxEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    // The base must store the list first, because MakeEdit parents the box to that list's row
    // area.
    PropertyEditor::Init(list, owners);
    delete edit_.data();
    edit_ = MakeEdit();
    if (edit_)
    {
        edit_->setFrame(false); // the cell is its frame
        edit_->SetFocusObserver(this);
    }
}

QWidget* PropertyEditBoxEditor::GetWindow()
{
    return IsEditing() ? edit_.data() : nullptr;
}

bool PropertyEditBoxEditor::BeginEdit()
{
    if (edit_)
    {
        edit_->SetText(OpeningText());
        // Read back from the box rather than kept from OpeningText, so a change the box itself
        // makes to the text does not count as the user's.
        openedText_ = edit_->GetText();
        // Without a parent the box would open as a window of its own.
        if (GetChildParent())
            edit_->show();
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->selectAll();
    }
    // Set up front so that ViewMode calls UpdateValue, which makes the real decision.
    SetModified(true);
    return true;
}

bool PropertyEditBoxEditor::EndEdit(bool)
{
    if (edit_)
        edit_->hide();
    return true;
}

bool PropertyEditBoxEditor::TextChanged() const
{
    return edit_ && edit_->GetText() != openedText_;
}

void PropertyEditBoxEditor::UpdateValue()
{
    // With a common value of 3, typing "03" changes the text but not the number, so nothing is
    // written.
    if (!TextChanged() || EditedEqualsCommon())
        return;
    CommitEdited();
}

void PropertyEditBoxEditor::OnLostFocus(QWidget*, QWidget*)
{
    SetModified(TextChanged() && !EditedEqualsCommon());
    KillEdit(false);
}

// PropertyIntEditor

IntEdit* PropertyIntEditor::GetIntEdit() const
{
    return static_cast<IntEdit*>(GetEdit());
}

PEdit* PropertyIntEditor::MakeEdit()
{
    return MakeChildWindow<IntEdit>();
}

void PropertyIntEditor::PropertyValueAsString(CString& text)
{
    int32_t value = 0;
    if (GetCommonValue<PropertyInt>(value, PropertyTypeIds::Int))
        text = CString::Formatted("%d", value);
    else
        text.Empty();
}

CString PropertyIntEditor::OpeningText()
{
    CString text;
    PropertyValueAsString(text);
    return text;
}

bool PropertyIntEditor::EditedEqualsCommon()
{
    int32_t value = 0;
    return GetIntEdit() && GetCommonValue<PropertyInt>(value, PropertyTypeIds::Int) &&
           value == GetIntEdit()->GetValue();
}

void PropertyIntEditor::CommitEdited()
{
    if (!GetIntEdit())
        return;
    const int32_t value = GetIntEdit()->GetValue();
    SetOwnersValue(PropertyTypeIds::Int, &value, false);
}

// PropertyFloatEditor

FloatEdit* PropertyFloatEditor::GetFloatEdit() const
{
    return static_cast<FloatEdit*>(GetEdit());
}

PEdit* PropertyFloatEditor::MakeEdit()
{
    return MakeChildWindow<FloatEdit>(FloatEdit::FullPrecision);
}

void PropertyFloatEditor::PropertyValueAsString(CString& text)
{
    float value = 0.0f;
    if (GetCommonValue<PropertyFloat>(value, PropertyTypeIds::Float))
        text = FloatEdit::FormatValue(value, FloatEdit::FullPrecision);
    else
        text.Empty();
}

CString PropertyFloatEditor::OpeningText()
{
    float value = 0.0f;
    // Owners that differ open with zero, yet leaving that text untouched commits nothing because
    // TextChanged is false.
    if (!GetCommonValue<PropertyFloat>(value, PropertyTypeIds::Float))
        value = 0.0f;
    return FloatEdit::FormatValue(value, FloatEdit::FullPrecision);
}

bool PropertyFloatEditor::EditedEqualsCommon()
{
    float value = 0.0f;
    return GetFloatEdit() && GetCommonValue<PropertyFloat>(value, PropertyTypeIds::Float) &&
           value == GetFloatEdit()->GetValue();
}

void PropertyFloatEditor::CommitEdited()
{
    if (!GetFloatEdit())
        return;
    const float value = GetFloatEdit()->GetValue();
    SetOwnersValue(PropertyTypeIds::Float, &value, false);
}

} // namespace PLib
