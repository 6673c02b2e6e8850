#pragma once

#include <QDialog>

#include "platform/export.h"

// A modal dialog for values: the caller sets its values, runs it with
// DoModal and reads them back after OK. It fills its controls from the
// values each time it is shown (OnInitDialog), so values set after
// construction are the ones shown.
class FLARX_API ValueDialog : public QDialog
{
public:
    // Runs the dialog; QDialog::Accepted after OK.
    int DoModal() { return exec(); }
    // Fills the controls from the values.
    virtual void OnInitDialog() = 0;

protected:
    ValueDialog(const char* caption, QWidget* parent);
    void showEvent(QShowEvent* event) override;
};
