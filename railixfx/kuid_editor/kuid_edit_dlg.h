#pragma once

#include <cstdint>

#include "editors/value_dialog.h"

class QPushButton;

namespace PLib
{
class IntEdit;
}

// "KUID Edit": the user id, content id and revision of a KUID, one integer
// box each. The caller sets the three fields, runs the dialog and on OK
// reads them back; Cancel leaves them as they were.
class CKUIDEditDlg : public ValueDialog
{
public:
    explicit CKUIDEditDlg(QWidget* parent = nullptr);

    int32_t userId = 0;
    int32_t contentId = 0;
    int32_t revision = 0;

    // Writes the fields into the boxes and selects the user id; runs when
    // the dialog is shown.
    void OnInitDialog() override;
    // Reads the boxes (as atoi does; an empty box is 0) and closes with OK.
    void OnOK();

    PLib::IntEdit* GetUserIdEdit() const { return userIdEdit_; }
    PLib::IntEdit* GetContentIdEdit() const { return contentIdEdit_; }
    PLib::IntEdit* GetRevisionEdit() const { return revisionEdit_; }

private:
    PLib::IntEdit* userIdEdit_;
    PLib::IntEdit* contentIdEdit_;
    PLib::IntEdit* revisionEdit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
