#pragma once

#include <QDialog>

#include "platform/cstring.h"

class QPushButton;
class QShowEvent;
class QTreeWidget;

namespace Flarion
{
class FlarionFactory;
struct PluginHeader;
} // namespace Flarion

// "Add New Flarion": the effect types the usable plug-ins make, as rows of
// the type's name and the plug-in's. OK (or a double click) takes the
// selected row; nothing is chosen when no row is selected.
class NewFlarionDlg : public QDialog
{
public:
    // The factory is not owned; null lists nothing.
    explicit NewFlarionDlg(Flarion::FlarionFactory* factory, QWidget* parent = nullptr);

    // Runs the dialog; QDialog::Accepted when it ended with OK.
    int DoModal() { return exec(); }

    // Empty and null until the dialog ends with OK on a selected row.
    const CString& GetFxType() const { return fxType_; }
    const Flarion::PluginHeader* GetPlugin() const { return plugin_; }

    QTreeWidget* GetList() const { return list_; }
    QPushButton* GetOkButton() const { return okButton_; }
    QPushButton* GetCancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOk();
    // On opening the name column takes three quarters of the list's width.
    void FitColumns();

    QTreeWidget* list_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    CString fxType_;
    const Flarion::PluginHeader* plugin_ = nullptr;
};
