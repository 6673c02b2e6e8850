#pragma once

#include "attrview/property_editor.h"

namespace PLib
{

// A yes/no value shown with the property's own true and false texts. The
// first click on the row only puts it into edit mode; every further click
// on the focused row toggles the value and commits it to every owner.
class ATTRVIEW_API PropertyBoolEditor : public PropertyEditor
{
public:
    PropertyBoolEditor();

    using PropertyEditor::Init;
    // Reads the owners' common value and texts.
    void Init(PropertyListCtrl* list, PropertyOwnerList* owners) override;
    bool OnLClick(const QPoint& point) override;
    // Nothing to show.
    bool BeginEdit() override;
    // Sets the value on every owner, then shows what they hold.
    void UpdateValue() override;
    // The true or false text; empty when the owners differ.
    void PropertyValueAsString(CString& text) override;

    bool GetValue() const { return value_; }
    bool IsValid() const { return valid_; }
    const CString& GetTrueText() const { return trueText_; }
    const CString& GetFalseText() const { return falseText_; }

protected:
    void OnValuesChanged() override;

private:
    // Value and texts from the owners: the texts fall back to "true" and
    // "false" where the owners' texts differ.
    void ReadOwners();

    CString trueText_ = "true";
    CString falseText_ = "false";
    bool value_ = false;
    bool valid_ = true;
};

} // namespace PLib
