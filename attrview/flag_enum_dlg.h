#pragma once

#include <cstdint>

#include <QDialog>

#include "platform/cstring.h"
#include "platform/export.h"

class QPushButton;
class QShowEvent;
class QTreeWidget;

namespace PLib
{

// The choice dialog of the enumeration and bit-flag editors: a list of the
// entries ("Name", "Value") with OK and Cancel. In single-choice mode one
// entry can be selected and OK yields its value (0 with none selected); in
// flags mode the values of every selected entry are or-ed together. A
// double click acts as OK.
class ATTRVIEW_API CFlagEnumDlg : public QDialog
{
public:
    enum Mode
    {
        Flags = 0,
        SingleChoice = 1,
    };

    explicit CFlagEnumDlg(Mode mode, QWidget* parent = nullptr);

    // Entry count, values, the current value and the names (may be null:
    // the entries are then named by index). The tables must outlive the
    // dialog.
    void SetData(int count, const uint32_t* values, uint32_t current, const char* const* names);
    // The value chosen when the dialog closed with OK.
    uint32_t GetValue() const { return value_; }
    Mode GetMode() const { return mode_; }

    // Fills the list and selects the entries of the current value; runs
    // when the dialog is shown.
    void OnInitDialog();
    // Reads the selection and closes with OK.
    void OnOK();
    // A double click in the list: as OK.
    void OnNMDblclkValuelist();
    // Runs the dialog; QDialog::Accepted after OK.
    int DoModal() { return exec(); }
    void GetValueString(CString& text, uint32_t v) const;

    QTreeWidget* GetList() const { return list_; }
    QPushButton* GetOkButton() const { return ok_; }
    QPushButton* GetCancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Mode mode_;
    uint32_t value_ = 0;
    const char* const* names_ = nullptr;
    const uint32_t* values_ = nullptr;
    int count_ = 0;
    QTreeWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace PLib

using PLib::CFlagEnumDlg;
