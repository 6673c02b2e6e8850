/*
 * Shows three integer boxes as a modal dialog and carries the numbers between them and the public
 * fields. OnInitDialog copies the fields into the boxes when the dialog is shown, so the caller
 * must set them before that. OnOK is the one path back; Cancel closes without touching the fields.
 */
#include "railixfx/kuid_editor/kuid_edit_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "attrview/child_controls.h"
#include "editors/dialog_support.h"

using namespace DialogSupport;

namespace
{

PLib::IntEdit* MakeNumberBox(QWidget* parent, int id)
{
    auto* edit = new PLib::IntEdit(parent);
    NameControl(edit, "edit", id);
    // Right-aligned; long numbers scroll.
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

CKUIDEditDlg::CKUIDEditDlg(QWidget* parent)
    : ValueDialog("KUID Edit", parent),
      userIdEdit_(MakeNumberBox(this, 1000)),
      contentIdEdit_(MakeNumberBox(this, 1001)),
      revisionEdit_(MakeNumberBox(this, 1002)),
      ok_(MakeButton(this, 1, "OK", true)),
      cancel_(MakeButton(this, 2, "Cancel", false))
{
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The three boxes down the left, OK and Cancel at the top right.
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    // Spanning all three rows keeps the button column from making the first row taller.
    grid->addLayout(buttons, 0, 1, 3, 1);
    grid->addWidget(MakeGroup(this, "User ID", userIdEdit_), 0, 0);
    grid->addWidget(MakeGroup(this, "Content ID", contentIdEdit_), 1, 0);
    grid->addWidget(MakeGroup(this, "Revision", revisionEdit_), 2, 0);
    // Tabbing runs OK, Cancel, then the boxes, yet typing starts in the user id because
    // OnInitDialog puts the focus there.
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, userIdEdit_);
    setTabOrder(userIdEdit_, contentIdEdit_);
    setTabOrder(contentIdEdit_, revisionEdit_);
}

void CKUIDEditDlg::OnInitDialog()
{
    userIdEdit_->SetValue(userId);
    contentIdEdit_->SetValue(contentId);
    revisionEdit_->SetValue(revision);
    FocusAndSelect(userIdEdit_);
}

void CKUIDEditDlg::OnOK()
{
    // The fields are filled before accept(), since the caller reads them once the modal run ends.
    userId = userIdEdit_->GetValue();
    contentId = contentIdEdit_->GetValue();
    revision = revisionEdit_->GetValue();
    accept();
}
