/*
 * Edits a file path in a list cell, typed into a box or picked with an open dialog. Init builds a
 * container with the box and button, BeginEdit fills and shows it, and DrawValue lays it over the
 * cell while editing. Typed text reaches the owners through UpdateValue, a picked file through
 * TakeChosenFile. OnLostFocus derives the modified state from the box and ends the edit, unless
 * dialogOpen_ says that the dialog took the focus. The relative variant keeps this window handling
 * and replaces how the value is read and written.
 */
#include "attrview/property_file_name_editor.h"

#include <QFileDialog>
#include <QRect>
#include <QStringList>

#include "attrview/editor_text.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/row_text.h"
#include "foundation/properties/property_file_name.h"
#include "foundation/properties/property_relative_file_name.h"

namespace PLib
{

namespace
{

bool StandardOpenFileDialog(const CString& initialName, const CString& filter, CString& chosen)
{
    QFileDialog dialog(nullptr, QString(), ToQString(initialName),
                       ToQString(TranslateFileFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The descriptions carry their patterns already.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!initialName.IsEmpty())
        dialog.selectFile(ToQString(initialName));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    // Accepting without a usable name counts as a cancel, and chosen is written only on success.
    if (files.isEmpty() || files.front().isEmpty())
        return false;
    chosen = FromQString(files.front());
    return true;
}

// One hook for the editors of the whole process, not one per editor; null selects
// StandardOpenFileDialog.
PropertyFileNameEditor::OpenFileDialog g_openFileDialog = nullptr;

// The filter of a file-name or relative-file-name property.
const CString* FilterOf(const Property* property)
{
    // A null property fails both casts, so a failed property lookup can be passed straight in and
    // gives null.
    if (const auto* file = dynamic_cast<const PropertyFileName*>(property))
        return &file->GetFilter();
    if (const auto* relative = dynamic_cast<const PropertyRelativeFileName*>(property))
        return &relative->GetFilter();
    return nullptr;
}

} // namespace

void PropertyFileNameEditor::SetOpenFileDialog(OpenFileDialog dialog)
{
    g_openFileDialog = dialog;
}

PropertyFileNameEditor::PropertyFileNameEditor() = default;

PropertyFileNameEditor::~PropertyFileNameEditor()
{
    // The container takes its edit box and button with it.
    delete container_.data();
}

PropertyTypeId PropertyFileNameEditor::EditedTypeId() const
{
    return PropertyTypeIds::FileName;
}

void PropertyFileNameEditor::Init(PropertyListCtrl* list, PropertyOwnerList* owners)
{
    PropertyEditor::Init(list, owners);
    // A repeated Init replaces the earlier window. The box and button are children of the
    // container, so they go with it and their QPointers become null; that is why other methods
    // test them before use.
    delete container_.data();
    container_ = MakeChildWindow<QWidget>();
    if (container_)
    {
        edit_ = new PEdit(container_);
        button_ = new PButton(container_);
        button_->setText("...");
        edit_->setFrame(false);
        ApplyNormalFont(edit_);
        ApplyNormalFont(button_);
        edit_->SetFocusObserver(this);
        button_->SetFocusObserver(this);
        button_->SetClickObserver(this);
    }
    // Read even when no container was made, since the dialog needs the filter independently of the
    // child window.
    GetFilter(filter_);
}

void PropertyFileNameEditor::DrawValue(QPainter* dc, QRect& rect)
{
    // While editing, the child window shows the value, so nothing is painted and a null dc does
    // not matter.
    if (QWidget* window = GetWindow())
    {
        PlaceWindow(window, rect);
        const int width = rect.width();
        const int height = rect.height();
        // The button gives way in narrow cells so that no width turns negative: a 120 wide cell
        // gets a 100 wide box and a 20 wide button at x = 100, a 12 wide cell a button of 12 and a
        // box of 0.
        const int buttonWidth = std::min(ButtonWidth, width);
        if (button_)
            button_->setGeometry(width - buttonWidth, 0, buttonWidth, height);
        if (edit_)
            edit_->setGeometry(0, 0, width - buttonWidth, height);
        return;
    }
    if (!dc)
        return;
    CString text;
    PropertyValueAsString(text);
    DrawRowText(*dc, rect, text, false);
}

QWidget* PropertyFileNameEditor::GetWindow()
{
    return IsEditing() ? container_.data() : nullptr;
}

void PropertyFileNameEditor::GetFilter(CString& filter)
{
    PropertyOwnerList* owners = GetOwners();
    if (!owners || owners->IsEmpty())
        return;
    const CString* common = nullptr;
    for (PropertyOwner* owner : *owners)
    {
        const CString* mine = FilterOf(FindOwnerProperty(owner, EditedTypeId()));
        // One owner without the property, or with another filter, is enough to fall back to all
        // files. When the filters differ only in case, the first owner's spelling is used.
        if (!mine || (common && common->CompareNoCase(*mine) != 0))
        {
            filter = AllFilesFilter;
            return;
        }
        if (!common)
            common = mine;
    }
    // The list is not empty and each pass either returned or left common set, so the pointer is
    // valid here.
    filter = *common;
}

bool PropertyFileNameEditor::BeginEdit()
{
    if (container_ && GetChildParent())
        container_->show();
    if (edit_)
    {
        CString text;
        PropertyValueAsString(text);
        edit_->SetText(text);
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->selectAll();
    }
    if (SetsModifiedOnBegin())
        SetModified(true);
    return true;
}

bool PropertyFileNameEditor::EndEdit(bool)
{
    if (container_)
        container_->hide();
    return true;
}

void PropertyFileNameEditor::UpdateValue()
{
    if (!edit_)
        return;
    CString shown;
    PropertyValueAsString(shown);
    const CString text = edit_->GetText();
    // Owners with different paths show as empty text. Comparing with the shown text means that an
    // untouched empty box writes nothing and each owner keeps its own path.
    if (text != shown)
        SetOwnersValue(PropertyTypeIds::FileName, &text, false);
}

void PropertyFileNameEditor::PropertyValueAsString(CString& text)
{
    CString value;
    if (GetCommonValue<PropertyFileName>(value, PropertyTypeIds::FileName))
        text = value;
    else
        text.Empty();
}

void PropertyFileNameEditor::OnLostFocus(QWidget* control, QWidget* gaining)
{
    // Only the box can change the text, so focus leaving the button does not touch the modified
    // state. It is set before KillEdit, while the box still holds what was typed.
    if (edit_ && control == edit_.data())
    {
        CString shown;
        PropertyValueAsString(shown);
        SetModified(edit_->GetText() != shown);
    }
    // Moving between the box and the button stays within the edit. A null gaining widget counts as
    // outside.
    const bool inside = gaining && (gaining == edit_.data() || gaining == button_.data());
    if (!inside && !dialogOpen_)
        KillEdit(false);
}

bool PropertyFileNameEditor::RunOpenFileDialog(const CString& initialName, CString& chosen)
{
    // The flag stays true after the return, so that focus changes during the commit do not end the
    // edit either; the caller has to clear it, as OnClick does.
    dialogOpen_ = true;
    const bool ok = g_openFileDialog ? g_openFileDialog(initialName, filter_, chosen)
                                     : StandardOpenFileDialog(initialName, filter_, chosen);
    return ok && !chosen.IsEmpty();
}

void PropertyFileNameEditor::TakeChosenFile(const CString& path, const CString& initialName)
{
    // Picking the path the cell already had is a no-op, unless the editor is marked modified.
    if (path == initialName && !IsModified())
        return;
    // The box must be filled first because UpdateValue takes the path from it.
    if (edit_)
        edit_->SetText(path);
    UpdateValue();
    SetModified(false);
}

void PropertyFileNameEditor::OnClick(PButton*)
{
    // When the row is not being edited yet, a successful ForceEdit finishes this call; the code
    // below runs when editing is on already, there is no parent, or ForceEdit fails.
    if (!IsEditing() && GetParent() && ForceEdit())
        return;
    CString initialName;
    // The dialog starts from the owners' value, not from uncommitted text in the box.
    PropertyValueAsString(initialName);
    CString chosen;
    if (RunOpenFileDialog(initialName, chosen))
        TakeChosenFile(chosen, initialName);
    // Cleared on cancel as well, and only after the commit; from here a focus loss can end the
    // edit again.
    dialogOpen_ = false;
    if (edit_)
    {
        edit_->selectAll();
        edit_->setFocus(Qt::OtherFocusReason);
    }
    UpdateMe();
}

// PropertyRelativeFileNameEditor

PropertyTypeId PropertyRelativeFileNameEditor::EditedTypeId() const
{
    return PropertyTypeIds::RelativeFileName;
}

void PropertyRelativeFileNameEditor::PropertyValueAsString(CString& text)
{
    PropertyOwnerList* owners = GetOwners();
    // Emptied up front so that each early return below means "no common path": owners at C:/a/x.kf
    // and C:/b/x.kf give an empty cell.
    text.Empty();
    if (!owners || owners->IsEmpty())
        return;
    const CString* common = nullptr;
    for (PropertyOwner* owner : *owners)
    {
        const auto* property = dynamic_cast<const PropertyRelativeFileName*>(
            FindOwnerProperty(owner, PropertyTypeIds::RelativeFileName));
        if (!property || !property->GetValuePtr())
            return;
        const CString& path = property->GetValue().GetAbsolute();
        if (common && *common != path)
            return;
        common = &path;
    }
    text = *common;
}

bool PropertyRelativeFileNameEditor::SetPropertyValue(const CString& path, bool reportErrors)
{
    PropertyOwnerList* owners = GetOwners();
    if (!owners)
        return true;
    // A refusal does not stop the loop or undo earlier owners, so false can mean that some owners
    // took the path. Having no owner list counts as success.
    bool all = true;
    for (PropertyOwner* owner : *owners)
    {
        auto* property = dynamic_cast<PropertyRelativeFileName*>(
            FindOwnerProperty(owner, PropertyTypeIds::RelativeFileName));
        if (!property || !property->GetValuePtr())
        {
            all = false;
            continue;
        }
        // Each owner's relative path is computed from its own base.
        RelativeFileName value = property->GetValue();
        // This changes a local copy; the property takes the path only if SetValue accepts it.
        value.SetAbsolute(path, true);
        PropertyError error;
        if (!property->SetValue(&value, &error))
        {
            all = false;
            if (reportErrors)
                Error(error.GetMessage());
        }
    }
    return all;
}

void PropertyRelativeFileNameEditor::UpdateValue()
{
    if (GetEdit())
        SetPropertyValue(GetEdit()->GetText(), false);
}

void PropertyRelativeFileNameEditor::TakeChosenFile(const CString& path, const CString&)
{
    // Writes straight to the owners instead of going through the box, and without the base class's
    // same-path test, so picking the current path sets it on each owner again.
    SetPropertyValue(path, false);
    if (GetEdit())
        GetEdit()->SetText(path);
    // Committed: reopening must not commit the same path again.
    SetModified(false);
}

} // namespace PLib
