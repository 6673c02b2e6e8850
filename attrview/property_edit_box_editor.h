#pragma once

#include <QPointer>

#include "attrview/child_controls.h"
#include "attrview/property_editor.h"
#include "foundation/properties/property_cstring.h"
#include "foundation/properties/property_float.h"
#include "foundation/properties/property_int.h"

namespace PLib
{

// The editors that edit their value as text in an edit box over the value
// cell (integers, floats, strings). Opening fills the box from the owners'
// common value and selects it; the edit is committed when the box loses
// the focus or the row is left, but only when the user changed the text
// and it then reads as a value other than the common one. So clicking in
// and out of a row never writes to its owners: neither the text shown for
// owners that differ nor a value shown rounded is ever committed unchanged.
class ATTRVIEW_API PropertyEditBoxEditor : public PropertyEditor, public FocusObserver
{
public:
    ~PropertyEditBoxEditor() override;

    using PropertyEditor::Init;
    using PropertyEditor::OnLostFocus;
    // Makes the box.
    void Init(PropertyListCtrl* list, PropertyOwnerList* owners) override;
    // The box while editing.
    QWidget* GetWindow() override;
    bool BeginEdit() override;
    // Hides the box.
    bool EndEdit(bool cancel) override;
    // Commits the box's value unless the text is the one shown on opening
    // or it equals the common value.
    void UpdateValue() override;
    // The box lost the focus: end the edit (committing when changed).
    void OnLostFocus(QWidget* control, QWidget* gaining) override;

    PEdit* GetEdit() const { return edit_; }
    // The text the box showed when edit mode began.
    const CString& GetOpenedText() const { return openedText_; }

protected:
    // The new box (the right class for the type).
    virtual PEdit* MakeEdit() = 0;
    // The text to open the box with.
    virtual CString OpeningText() = 0;
    // Whether a common value exists and the box's value equals it.
    virtual bool EditedEqualsCommon() = 0;
    // Reads the box and sets the value on every owner.
    virtual void CommitEdited() = 0;

    // Whether the box holds other text than it opened with.
    bool TextChanged() const;

private:
    QPointer<PEdit> edit_;
    CString openedText_;
};

// A signed integer in an IntEdit: "%d" of the common value.
class ATTRVIEW_API PropertyIntEditor : public PropertyEditBoxEditor
{
public:
    void PropertyValueAsString(CString& text) override;
    IntEdit* GetIntEdit() const;

protected:
    PEdit* MakeEdit() override;
    CString OpeningText() override;
    bool EditedEqualsCommon() override;
    void CommitEdited() override;
};

// A float in a FloatEdit at full precision. The cell shows "%f" without
// trailing zeros (2.5 as "2.5", 3 as "3.0"); owners that differ open the
// box with "0.0".
class ATTRVIEW_API PropertyFloatEditor : public PropertyEditBoxEditor
{
public:
    void PropertyValueAsString(CString& text) override;
    FloatEdit* GetFloatEdit() const;

protected:
    PEdit* MakeEdit() override;
    CString OpeningText() override;
    bool EditedEqualsCommon() override;
    void CommitEdited() override;
};

// A text value of type T in a PEdit, for the text types with type id `Id`.
template <typename T, int Id>
class PropertyStringEditorTemplate : public PropertyEditBoxEditor
{
public:
    void PropertyValueAsString(CString& text) override
    {
        T value;
        if (GetCommonValue<PropertyT<T>>(value, Id))
            text = CString::Formatted("%s", CString(value).c_str());
        else
            text.Empty();
    }

protected:
    PEdit* MakeEdit() override { return MakeChildWindow<PEdit>(); }
    CString OpeningText() override
    {
        CString text;
        PropertyValueAsString(text);
        return text;
    }
    bool EditedEqualsCommon() override
    {
        T value;
        return GetEdit() && GetCommonValue<PropertyT<T>>(value, Id) &&
               CString(value) == GetEdit()->GetText();
    }
    void CommitEdited() override
    {
        if (!GetEdit())
            return;
        const T value(GetEdit()->GetText());
        SetOwnersValue(Id, &value, false);
    }
};

using PropertyCStringEditor = PropertyStringEditorTemplate<CString, PropertyTypeIds::CString>;

} // namespace PLib
