/*
 * Edits one KUID for a whole selection of property owners. GetPropertyValue folds the owners'
 * values into one, which serves both as the cell's text and as the dialog's starting numbers.
 * RunDialog commits the result under the property's type id.
 */
#include "railixfx/kuid_editor/property_kuid_editor.h"

#include "railixfx/kuid_editor/kuid_edit_dlg.h"
#include "railixfx/property_kuid.h"

PropertyKUIDEditor::PropertyKUIDEditor() = default;

KUID PropertyKUIDEditor::GetPropertyValue() const
{
    const PLib::PropertyOwnerList* owners = GetOwners();
    if (!owners)
        return KUID{};
    bool found = false;
    KUID common;
    for (PLib::PropertyOwner* owner : *owners)
    {
        const auto* property =
            dynamic_cast<const PropertyKUID*>(FindOwnerProperty(owner, PropertyKUID::kTypeId));
        // Skipped owners neither supply the value nor count as a difference: 1:2:0, none, 1:2:0
        // still gives 1:2:0, while 1:2:0 and 1:3:0 give 0:0:0.
        if (!property || !property->GetValuePtr())
            continue;
        if (!found)
        {
            common = property->GetValue();
            found = true;
        }
        else if (!(property->GetValue() == common))
        {
            return KUID{};
        }
    }
    return common;
}

void PropertyKUIDEditor::PropertyValueAsString(CString& text)
{
    text = FormatKUID(GetPropertyValue());
}

void PropertyKUIDEditor::RunDialog()
{
    const KUID start = GetPropertyValue();
    CKUIDEditDlg dialog;
    dialog.userId = start.userId;
    dialog.contentId = start.contentId;
    dialog.revision = start.revision;
    if (dialog.DoModal() == QDialog::Accepted)
    {
        const KUID chosen{dialog.userId, dialog.contentId, dialog.revision};
        // Owners that differ open the dialog at 0:0:0, so an unchanged OK does not write zeros
        // over them unless IsModified() holds.
        if (!(chosen == start) || IsModified())
            Commit(PropertyKUID::kTypeId, &chosen);
    }
    if (PLib::PButton* button = GetButton())
        button->setFocus(Qt::OtherFocusReason);
}

PropertyKUIDEditorFactory::PropertyKUIDEditorFactory(PLib::PropertyEditorFactoryDB* registry)
    : PLib::PropertyEditorFactory(registry, PropertyKUID::kTypeName)
{
}

PLib::PropertyEditor* PropertyKUIDEditorFactory::Create()
{
    return new PropertyKUIDEditor;
}
