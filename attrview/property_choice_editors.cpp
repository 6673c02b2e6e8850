// The editors that choose rather than type: booleans, enumerations and bit
// flags.
#include <cstring>

#include "attrview/flag_enum_dlg.h"
#include "attrview/property_bool_editor.h"
#include "attrview/property_flag_enum_editor.h"
#include "attrview/property_list_ctrl.h"
#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum_base.h"

namespace PLib
{

// PropertyBoolEditor

PropertyBoolEditor::PropertyBoolEditor() = default;

void PropertyBoolEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    PropertyEditor::Init(list, owners);
    ReadOwners();
}

// Leaves valid_ false when there are no owners, when one lacks the property or its value, or when
// two values differ. value_ is then false, and the texts keep what they held before.
void PropertyBoolEditor::ReadOwners()
{
    value_ = false;
    valid_ = false;
    PropertyOwnerList* owners = GetOwners();
    if (!owners || owners->IsEmpty())
        return;
    bool value = false;
    CString trueText;
    CString falseText;
    bool first = true;
    valid_ = true;
    for (PropertyOwner* owner : *owners)
    {
        const auto* property =
            dynamic_cast<const PropertyBool*>(FindOwnerProperty(owner, PropertyTypeIds::Bool));
        if (!property || !property->GetValuePtr())
        {
            valid_ = false;
            break;
        }
        if (first)
        {
            value = property->GetValue();
            trueText = property->GetTrueText();
            falseText = property->GetFalseText();
            first = false;
            continue;
        }
        if (property->GetValue() != value)
        {
            valid_ = false;
            break;
        }
        // The first owner sets the texts, and a differing one puts the default in their place.
        // Owners with On/Off and On/Closed give "On" and "false".
        if (property->GetTrueText() != trueText)
            trueText = "true";
        if (property->GetFalseText() != falseText)
            falseText = "false";
    }
    if (valid_)
    {
        value_ = value;
        trueText_ = trueText;
        falseText_ = falseText;
    }
}

bool PropertyBoolEditor::OnLClick(const QPoint& point)
{
    // The click that starts the edit arrives before the row is editing and so leaves the value
    // alone. Where the owners differ, value_ was read as false, so the first toggle gives true.
    if (IsEditing())
    {
        SetModified(true);
        value_ = !value_;
        UpdateMe();
    }
    return PropertyEditor::OnLClick(point);
}

bool PropertyBoolEditor::BeginEdit()
{
    return true;
}

void PropertyBoolEditor::UpdateValue()
{
    // Each owner's change notification reads the owners again: commit a
    // copy.
    const bool value = value_;
    const bool all = SetOwnersValue(PropertyTypeIds::Bool, &value, false);
    ReadOwners();
    if (all)
        valid_ = true;
}

void PropertyBoolEditor::PropertyValueAsString(CString& text)
{
    if (valid_)
        text = value_ ? trueText_ : falseText_;
    else
        text.Empty();
}

void PropertyBoolEditor::OnValuesChanged()
{
    ReadOwners();
}

// PropertyFlagEnumEditor

PropertyFlagEnumEditor::PropertyFlagEnumEditor(PropertyTypeId typeId) : typeId_(typeId)
{
    SetWindowOffset(-ButtonWidth, 0);
    SetDrawValueWhileEditing(true);
}

PropertyFlagEnumEditor::~PropertyFlagEnumEditor() = default;

// The outputs are cleared first, so every early return hands back an empty table and the value 0.
// The table pointers are the property's own, not copies.
void PropertyFlagEnumEditor::GetPropertyData(const Property* property, uint32_t& value,
                                             unsigned& count, const uint32_t*& values,
                                             const char* const*& names) const
{
    value = 0;
    count = 0;
    values = nullptr;
    names = nullptr;
    if (!property || (property->GetTypeId() != PropertyTypeIds::Enum &&
                      property->GetTypeId() != PropertyTypeIds::BitFlag))
        return;
    const auto* table = dynamic_cast<const PropertyEnumBase*>(property);
    if (!table || !table->GetValuePtr())
        return;
    value = table->GetValue();
    // A negative count is cut to 0 before the conversion, which would otherwise make it a huge
    // unsigned number.
    count = table->GetEntryCount() > 0 ? static_cast<unsigned>(table->GetEntryCount()) : 0u;
    values = table->GetEntryValues();
    names = table->GetEntryNames();
}

namespace
{

// A null name and an empty one count as the same.
bool SameName(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

} // namespace

// Compares tables by content, not by address, so owners with separate but equal tables can be
// edited together. SameTable means that only the current values differ. A missing property reads
// as an empty table and so differs from any filled one.
PropertyFlagEnumEditor::CompareResult
PropertyFlagEnumEditor::ComparePropertyData(const Property* property, uint32_t value,
                                            unsigned count, const uint32_t* values,
                                            const char* const* names) const
{
    uint32_t otherValue = 0;
    unsigned otherCount = 0;
    const uint32_t* otherValues = nullptr;
    const char* const* otherNames = nullptr;
    GetPropertyData(property, otherValue, otherCount, otherValues, otherNames);
    // Both sides must agree on which tables are null before the loop indexes them.
    if (otherCount != count || (names == nullptr) != (otherNames == nullptr) ||
        (values == nullptr) != (otherValues == nullptr))
        return DifferentTable;
    for (unsigned i = 0; values && i < count; ++i)
    {
        if (values[i] != otherValues[i])
            return DifferentTable;
        if (names && !SameName(names[i], otherNames[i]))
            return DifferentTable;
    }
    return otherValue != value ? SameTable : Identical;
}

void PropertyFlagEnumEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    DialogButtonEditor::Init(list, owners);
    ReadOwners();
}

// The first owner's table is the reference for all the others. One different table leaves the
// members empty, and OnClick then opens no dialog. With equal tables but the values 1 and 2, the
// table is kept while valid_ stays false and value_ stays 0.
void PropertyFlagEnumEditor::ReadOwners()
{
    value_ = 0;
    valid_ = false;
    count_ = 0;
    values_ = nullptr;
    names_ = nullptr;
    PropertyOwnerList* owners = GetOwners();
    if (!owners || owners->IsEmpty())
        return;
    uint32_t value = 0;
    unsigned count = 0;
    const uint32_t* values = nullptr;
    const char* const* names = nullptr;
    GetPropertyData(FindOwnerProperty(*owners->begin(), typeId_), value, count, values, names);
    bool sameValue = true;
    bool first = true;
    for (PropertyOwner* owner : *owners)
    {
        if (first)
        {
            first = false;
            continue;
        }
        const CompareResult result =
            ComparePropertyData(FindOwnerProperty(owner, typeId_), value, count, values, names);
        if (result == DifferentTable)
            return;
        if (result == SameTable)
            sameValue = false;
    }
    // Stored only after every owner has passed, so a partly checked table is never seen.
    count_ = count;
    values_ = values;
    names_ = names;
    // Owners that all lack the property compare as identical, with no table and the value 0. The
    // extra lookup keeps that case from counting as a valid value.
    if (sameValue && FindOwnerProperty(*owners->begin(), typeId_))
    {
        valid_ = true;
        value_ = value;
    }
}

bool PropertyFlagEnumEditor::BeginEdit()
{
    DialogButtonEditor::BeginEdit();
    return false;
}

void PropertyFlagEnumEditor::UpdateValue()
{
    // ReadOwners sets value_ to 0 on entry and also runs from OnValuesChanged, so the owners are
    // given a copy that a notification during the commit cannot change.
    const uint32_t value = value_;
    SetOwnersValue(typeId_, &value, false);
    ReadOwners();
}

void PropertyFlagEnumEditor::PropertyValueAsString(CString& text)
{
    const bool tableKnown = values_ != nullptr && count_ > 0;
    if (tableKnown && !valid_)
    {
        // The owners share the table but not the value.
        text.Empty();
        return;
    }
    // Flags show as a plain number: the bits 2 and 4 together read "6".
    if (typeId_ == PropertyTypeIds::BitFlag)
    {
        text = CString::Formatted("%u", value_);
        return;
    }
    // This text stays when no entry holds the value. With duplicate values the first entry names
    // it, and an entry without a name shows its index, as in the dialog.
    text = Unknown;
    for (unsigned i = 0; values_ && i < count_; ++i)
    {
        if (values_[i] != value_)
            continue;
        if (names_ && names_[i])
            text = CString::Formatted("%s", names_[i]);
        else
            text = CString::Formatted("%d", static_cast<int>(i));
        break;
    }
}

void PropertyFlagEnumEditor::OnClick(PButton*)
{
    // A click outside edit mode must start the edit first; if the list refuses, nothing is opened.
    if (!IsEditing() && GetParent() && !GetParent()->EditItem(this))
        return;
    if (values_)
    {
        CFlagEnumDlg dialog(typeId_ == PropertyTypeIds::Enum ? CFlagEnumDlg::SingleChoice
                                                             : CFlagEnumDlg::Flags);
        dialog.SetData(static_cast<int>(count_), values_, value_, names_);
        // Must be set before the dialog runs: the dialog takes the focus from the button, and
        // OnLostFocus would otherwise end the edit.
        SetDialogOpen(true);
        if (dialog.DoModal() == QDialog::Accepted)
        {
            const uint32_t chosen = dialog.GetValue();
            // With differing owners value_ is 0, so choosing 0 looks like no change; testing
            // valid_ makes sure it is still written to all of them.
            if (!valid_ || chosen != value_ || IsModified())
            {
                value_ = chosen;
                UpdateValue();
            }
        }
        // Reached after Cancel as well, so no modified mark outlives the dialog.
        SetModified(false);
        SetDialogOpen(false);
    }
    UpdateMe();
}

void PropertyFlagEnumEditor::OnValuesChanged()
{
    ReadOwners();
}

// The type id passed here decides the behaviour of the shared base: Enum gives a single choice
// shown by name, while BitFlag gives values or-ed together and shown as a number.
PropertyEnumEditor::PropertyEnumEditor() : PropertyFlagEnumEditor(PropertyTypeIds::Enum)
{
}

PropertyBitFlagEditor::PropertyBitFlagEditor() : PropertyFlagEnumEditor(PropertyTypeIds::BitFlag)
{
}

} // namespace PLib
