#pragma once

#include <QDialog>

#include "platform/cstring.h"
#include "platform/export.h"

class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace Flarion
{
class ExportErrors;
}

// The modal list of an operation's fatal errors, errors and warnings, such
// as those of an export, in a read-only text box under the caption "Error".
// The box is filled each time the dialog opens, from the messages added by
// then.
class FLARX_API CErrorListDlg : public QDialog
{
public:
    explicit CErrorListDlg(QWidget* parent = nullptr);

    void AddFatalError(const CString& message) { fatalErrors_.AddTail(message); }
    void AddError(const CString& message) { errors_.AddTail(message); }
    void AddWarning(const CString& message) { warnings_.AddTail(message); }
    // Adds every message of an export.
    void AddErrors(const Flarion::ExportErrors& errors);

    // The text the box shows.
    CString GetText() const;
    // Runs the dialog; QDialog::Accepted when the user chose "OK".
    int DoModal() { return exec(); }

    QPlainTextEdit* GetTextBox() const { return textBox_; }
    QPushButton* GetOkButton() const { return okButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CStringList fatalErrors_;
    CStringList errors_;
    CStringList warnings_;
    QPlainTextEdit* textBox_;
    QPushButton* okButton_;
};
