#pragma once

#include <QPointer>

#include "attrview/child_controls.h"
#include "attrview/property_editor.h"

namespace PLib
{

// A path typed into an edit box or chosen with the file-open dialog (the
// "..." button at the right end of the cell). The dialog's filter is the
// owners' common filter.
class ATTRVIEW_API PropertyFileNameEditor : public PropertyEditor,
                                            public ClickObserver,
                                            public FocusObserver
{
public:
    static constexpr int ButtonWidth = 20;
    static constexpr const char* AllFilesFilter = "All Files (*.*)|*.*||";

    // Runs the file-open dialog: true with `chosen` set when the user picked
    // a file. `filter` has the form "Description|pattern|...||".
    using OpenFileDialog = bool (*)(const CString& initialName, const CString& filter,
                                    CString& chosen);
    // Replaces the dialog (tests); null restores the standard one.
    static void SetOpenFileDialog(OpenFileDialog dialog);

    PropertyFileNameEditor();
    ~PropertyFileNameEditor() override;

    using PropertyEditor::Init;
    using PropertyEditor::OnLostFocus;
    // Makes the container with the edit box and the button, then reads the
    // filter.
    void Init(PropertyListCtrl* list, PropertyOwnerList* owners) override;
    // Lays out the container over the cell while editing; otherwise draws
    // the path.
    void DrawValue(QPainter* dc, QRect& rect) override;
    // The container while editing.
    QWidget* GetWindow() override;
    bool BeginEdit() override;
    bool EndEdit(bool cancel) override;
    // Commits the edit box's text when it differs from the cell's.
    void UpdateValue() override;
    // The owners' common path, or empty.
    void PropertyValueAsString(CString& text) override;
    // The owners' common filter (compared ignoring case), or
    // "All Files (*.*)|*.*||" when they differ; untouched without owners.
    virtual void GetFilter(CString& filter);

    void OnLostFocus(QWidget* control, QWidget* gaining) override;
    void OnClick(PButton* button) override;

    const CString& GetFilterText() const { return filter_; }
    bool IsDialogOpen() const { return dialogOpen_; }
    PEdit* GetEdit() const { return edit_; }
    PButton* GetButton() const { return button_; }
    QWidget* GetContainer() const { return container_; }

protected:
    // The property type the editor edits (2, or 9 for relative names).
    virtual PropertyTypeId EditedTypeId() const;
    // Leaves modified as it is when false (relative names).
    virtual bool SetsModifiedOnBegin() const { return true; }
    // The chosen file on OK: written into the box and committed.
    virtual void TakeChosenFile(const CString& path, const CString& initialName);
    bool RunOpenFileDialog(const CString& initialName, CString& chosen);

private:
    QPointer<QWidget> container_;
    QPointer<PEdit> edit_;
    QPointer<PButton> button_;
    CString filter_;
    bool dialogOpen_ = false;
};

// A relative file name: the cell shows the owners' common full path; a new
// path is set on each owner with its relative path recomputed against that
// owner's own base directory.
class ATTRVIEW_API PropertyRelativeFileNameEditor : public PropertyFileNameEditor
{
public:
    void UpdateValue() override;
    void PropertyValueAsString(CString& text) override;
    // Sets `path` as every owner's full path; with `reportErrors` each
    // refusal is shown. Whether every owner accepted.
    virtual bool SetPropertyValue(const CString& path, bool reportErrors);

protected:
    PropertyTypeId EditedTypeId() const override;
    bool SetsModifiedOnBegin() const override { return false; }
    void TakeChosenFile(const CString& path, const CString& initialName) override;
};

} // namespace PLib
