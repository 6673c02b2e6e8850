/*
 * Gathers messages in three lists and turns them into text only when asked. The constructor builds
 * the widgets, callers then add messages, and DoModal leads through Qt's show event to showEvent,
 * which fills the box. A message added while the dialog is visible is kept, but reaches the box
 * only at the next showing.
 */
#include "runtime/qt/error_list_dlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/effects/error_list_text.h"
#include "runtime/effects/export_errors.h"

CErrorListDlg::CErrorListDlg(QWidget* parent)
    : QDialog(parent), textBox_(new QPlainTextEdit(this)), okButton_(new QPushButton("OK", this))
{
    setWindowTitle("Error");
    setModal(true);
    textBox_->setReadOnly(true);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textBox_);
    layout->addLayout(buttons);
    resize(440, 300);
}

void CErrorListDlg::AddErrors(const Flarion::ExportErrors& errors)
{
    // Appended to what is there, so the messages of several exports can share one dialog.
    fatalErrors_.AddTail(errors.GetFatalErrors());
    errors_.AddTail(errors.GetErrors());
    warnings_.AddTail(errors.GetWarnings());
}

CString CErrorListDlg::GetText() const
{
    return Flarion::ErrorListText(fatalErrors_, errors_, warnings_);
}

void CErrorListDlg::showEvent(QShowEvent* event)
{
    const CString text = GetText();
    textBox_->setPlainText(QString::fromUtf8(text.c_str(), text.GetLength()));
    okButton_->setFocus();
    QDialog::showEvent(event);
}
