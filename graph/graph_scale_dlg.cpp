/*
 * Lets the user enter a minimum and a maximum, and takes them over only as a valid pair.
 * OnInitDialog copies the stored values into the entries; OnOK reads them back, checks them and
 * closes the dialog. After a cancel or a refused entry the getters still return the earlier
 * values.
 */
#include "graph/graph_scale_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "attrview/child_controls.h"
#include "editors/dialog_support.h"
#include "platform/message_box.h"

using namespace DialogSupport;

CGraphScaleDlg::CGraphScaleDlg(QWidget* parent)
    : ValueDialog("Graph Scale", parent),
      minimumEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      maximumEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      ok_(MakeButton(this, 1, "OK", true)),
      cancel_(MakeButton(this, 2, "Cancel", false))
{
    NameControl(minimumEdit_, "edit", 1031);
    NameControl(maximumEdit_, "edit", 1032);
    // Connected to OnOK rather than accept, so that a failed check can keep the dialog open.
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeGroup(this, "Min", minimumEdit_), 0, 0);
    grid->addWidget(MakeGroup(this, "Max", maximumEdit_), 0, 1);
    grid->addWidget(ok_, 1, 0);
    grid->addWidget(cancel_, 1, 1);
    setTabOrder(minimumEdit_, maximumEdit_);
    setTabOrder(maximumEdit_, ok_);
    setTabOrder(ok_, cancel_);
}

void CGraphScaleDlg::OnInitDialog()
{
    minimumEdit_->SetValue(minimum_);
    maximumEdit_->SetValue(maximum_);
    FocusAndSelect(minimumEdit_);
}

void CGraphScaleDlg::OnOK()
{
    float minimum = 0;
    float maximum = 0;
    // Read into locals, so that one bad entry leaves both members untouched.
    if (!ReadNumberEntry(minimumEdit_, minimum) || !ReadNumberEntry(maximumEdit_, maximum))
        return;
    // Written as a negation so that a NaN is refused as well as equal values.
    if (!(maximum > minimum))
    {
        Platform::ShowMessage("The minimum value must be less than the maximum.",
                              "Validation Failed", Platform::MsgOk);
        return;
    }
    minimum_ = minimum;
    maximum_ = maximum;
    accept();
}
