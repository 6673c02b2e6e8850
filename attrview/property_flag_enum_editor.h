#pragma once

#include <cstdint>

#include "attrview/dialog_button_editor.h"

namespace PLib
{

// Enumerations (type id 7) and bit flags (type id 8): the cell shows the
// entry's name or the flags' number, and a "..." button at the right end of
// the cell opens the choice dialog (CFlagEnumDlg) over the entry table the
// owners share. Owners whose tables differ get no table: the button opens
// nothing.
class ATTRVIEW_API PropertyFlagEnumEditor : public DialogButtonEditor
{
public:
    enum CompareResult
    {
        Identical = 0,      // same table and value
        SameTable = 1,      // same table, another value
        DifferentTable = 2, // another table
    };

    static constexpr const char* Unknown = "#Unknown#";

    explicit PropertyFlagEnumEditor(PropertyTypeId typeId);
    ~PropertyFlagEnumEditor() override;

    using DialogButtonEditor::Init;
    // Makes the button and reads the owners' table and value.
    void Init(PropertyListCtrl* list, PropertyOwnerList* owners) override;
    // Shows the button. Returns false: the value is chosen in the dialog,
    // nothing is open for typing.
    bool BeginEdit() override;
    // Sets the current value on every owner, then shows what they hold.
    void UpdateValue() override;
    // Bit flags: the value in decimal. Enumerations: the name of the first
    // entry with the value (its index when the table has no names), else
    // "#Unknown#". Empty when the owners share a table but not a value.
    void PropertyValueAsString(CString& text) override;

    // Opens the dialog (entering edit mode first when needed).
    void OnClick(PButton* button) override;

    PropertyTypeId GetPropertyTypeId() const { return typeId_; }
    unsigned GetEntryCount() const { return count_; }
    const uint32_t* GetEntryValues() const { return values_; }
    const char* const* GetEntryNames() const { return names_; }
    uint32_t GetCurrentValue() const { return value_; }
    bool IsValid() const { return valid_; }

protected:
    // The property's value and table; zeros and nulls for other types.
    void GetPropertyData(const Property* property, uint32_t& value, unsigned& count,
                         const uint32_t*& values, const char* const*& names) const;
    CompareResult ComparePropertyData(const Property* property, uint32_t value, unsigned count,
                                      const uint32_t* values, const char* const* names) const;
    void OnValuesChanged() override;

private:
    void ReadOwners();

    PropertyTypeId typeId_;
    unsigned count_ = 0;
    const uint32_t* values_ = nullptr;
    const char* const* names_ = nullptr;
    uint32_t value_ = 0;
    bool valid_ = true;
};

class ATTRVIEW_API PropertyEnumEditor : public PropertyFlagEnumEditor
{
public:
    PropertyEnumEditor();
};

class ATTRVIEW_API PropertyBitFlagEditor : public PropertyFlagEnumEditor
{
public:
    PropertyBitFlagEditor();
};

} // namespace PLib
