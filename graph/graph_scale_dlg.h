#pragma once

#include <QDialog>

#include "platform/export.h"

class QPushButton;

namespace PLib
{
class FloatEdit;
}

// "Graph Scale": the value range of a graph, from a minimum to a maximum.
// OK refuses a maximum that is not greater than the minimum, with a message,
// and keeps the dialog open.
class FLARX_API CGraphScaleDlg : public QDialog
{
public:
    explicit CGraphScaleDlg(QWidget* parent = nullptr);

    float GetMinimum() const { return minimum_; }
    void SetMinimum(float value) { minimum_ = value; }
    float GetMaximum() const { return maximum_; }
    void SetMaximum(float value) { maximum_ = value; }

    // Runs the dialog; QDialog::Accepted after OK.
    int DoModal() { return exec(); }
    // Shows both values, the minimum's with its text selected; runs when the
    // dialog is shown.
    void OnInitDialog();
    // Reads both entries and closes unless they are out of order.
    void OnOK();

    PLib::FloatEdit* GetMinimumEdit() const { return minimumEdit_; }
    PLib::FloatEdit* GetMaximumEdit() const { return maximumEdit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    float minimum_ = 0;
    float maximum_ = 1;
    PLib::FloatEdit* minimumEdit_;
    PLib::FloatEdit* maximumEdit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
