/*
 * Lays out a one-number dialog and moves the number between value_ and the edit. OnInitDialog
 * copies value_ into the edit, and OnOK copies it back only after ReadNumberEntry has accepted the
 * text.
 */
#include "editors/float_edit_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "attrview/child_controls.h"
#include "editors/dialog_support.h"

using namespace DialogSupport;

FloatEditDlg::FloatEditDlg(QWidget* parent)
    : ValueDialog("Float Edit", parent),
      edit_(new PLib::FloatEdit(PLib::FloatEdit::FullPrecision, this)),
      ok_(MakeButton(this, 1, "OK", true)),
      cancel_(MakeButton(this, 2, "Cancel", false))
{
    NameControl(edit_, "edit", 1025);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeGroup(this, "Value:", edit_), 0, 0, 1, 2);
    grid->addWidget(ok_, 1, 0);
    grid->addWidget(cancel_, 1, 1);
    setTabOrder(edit_, ok_);
    setTabOrder(ok_, cancel_);
}

void FloatEditDlg::OnInitDialog()
{
    edit_->SetValue(value_);
    FocusAndSelect(edit_);
}

// A refused entry returns before accept(), so the dialog stays open and value_ keeps its earlier
// number; Cancel never touches it either.
void FloatEditDlg::OnOK()
{
    float value = 0;
    if (!ReadNumberEntry(edit_, value))
        return;
    value_ = value;
    accept();
}
