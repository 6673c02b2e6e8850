#pragma once

#include "editors/value_dialog.h"
#include "platform/export.h"

class QPushButton;

namespace PLib
{
class FloatEdit;
}

// "Graph Scale": the value range of a graph, from a minimum to a maximum.
// OK refuses a maximum that is not greater than the minimum, with a message,
// and keeps the dialog open.
class FLARX_API CGraphScaleDlg : public ValueDialog
{
public:
    explicit CGraphScaleDlg(QWidget* parent = nullptr);

    float GetMinimum() const { return minimum_; }
    void SetMinimum(float value) { minimum_ = value; }
    float GetMaximum() const { return maximum_; }
    void SetMaximum(float value) { maximum_ = value; }

    // Shows both values, the minimum's with its text selected.
    void OnInitDialog() override;
    // Reads both entries and closes unless they are out of order.
    void OnOK();

    PLib::FloatEdit* GetMinimumEdit() const { return minimumEdit_; }
    PLib::FloatEdit* GetMaximumEdit() const { return maximumEdit_; }

private:
    float minimum_ = 0;
    float maximum_ = 1;
    PLib::FloatEdit* minimumEdit_;
    PLib::FloatEdit* maximumEdit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
