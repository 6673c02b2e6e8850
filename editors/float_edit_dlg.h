#pragma once

#include "editors/value_dialog.h"
#include "platform/export.h"

class QPushButton;

namespace PLib
{
class FloatEdit;
}

// "Float Edit": one number. The caller sets the value, runs the dialog and
// on OK reads it back; an entry that is not a number keeps the dialog open.
class FLARX_API FloatEditDlg : public ValueDialog
{
public:
    explicit FloatEditDlg(QWidget* parent = nullptr);

    float GetValue() const { return value_; }
    void SetValue(float value) { value_ = value; }

    // Shows the value with its text selected; runs when the dialog is shown.
    void OnInitDialog() override;
    // Reads the entry and closes with OK.
    void OnOK();

    PLib::FloatEdit* GetEdit() const { return edit_; }

private:
    float value_ = 0;
    PLib::FloatEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
