/*
 * Answers the document's questions with Qt dialogs that live on the stack for one call and have
 * parent_ as their parent. Both file questions go through RunFileDialog and differ there by accept
 * mode. Output arguments are written only after the user accepts, so a cancelled question leaves
 * the caller's values as they were. SetBusy opens no dialog but changes the application's cursor.
 */
#include "editor/qt_document_prompts.h"

#include <QApplication>
#include <QFileDialog>

#include "attrview/editor_text.h"
#include "attrview/qt_text.h"
#include "editor/new_flarion_dlg.h"
#include "runtime/qt/error_list_dlg.h"

namespace
{

bool RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const CString& filter,
                   const CString& defaultExtension, const CString& fileName, CString& path)
{
    QFileDialog dialog(parent, mode == QFileDialog::AcceptOpen ? "Open" : "Save As");
    dialog.setAcceptMode(mode);
    // ExistingFile keeps Open from returning a name that does not exist; AnyFile lets Save As take
    // a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(PLib::ToQString(PLib::TranslateFileFilter(filter)));
    // The descriptions name their patterns already ("Flarion File
    // (*.flarion)"): the patterns Qt reads from the end are not shown twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt appends this to a typed name without a suffix: with "flarion", "steam" comes back as
    // "steam.flarion".
    dialog.setDefaultSuffix(PLib::ToQString(defaultExtension));
    if (!fileName.IsEmpty())
        dialog.selectFile(PLib::ToQString(fileName));
    // The check for an empty list guards the front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = PLib::FromQString(dialog.selectedFiles().front());
    return true;
}

} // namespace

bool QtDocumentPrompts::ChooseFileToOpen(const CString& filter, const CString& defaultExtension,
                                         CString& path)
{
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, filter, defaultExtension, CString(),
                         path);
}

bool QtDocumentPrompts::ChooseFileToSave(const CString& filter, const CString& defaultExtension,
                                         const CString& fileName, CString& path)
{
    return RunFileDialog(parent_, QFileDialog::AcceptSave, filter, defaultExtension, fileName,
                         path);
}

bool QtDocumentPrompts::ChooseNewFlarion(Flarion::FlarionFactory& factory,
                                         const Flarion::PluginHeader*& plugin, CString& fxType)
{
    NewFlarionDlg dialog(&factory, parent_);
    // Accepting without a chosen plug-in counts as cancelling, so a caller that gets true also has
    // a non-null plug-in.
    if (dialog.DoModal() != QDialog::Accepted || !dialog.GetPlugin())
        return false;
    plugin = dialog.GetPlugin();
    fxType = dialog.GetFxType();
    return true;
}

void QtDocumentPrompts::ShowExportErrors(const Flarion::ExportErrors& errors)
{
    CErrorListDlg dialog(parent_);
    dialog.AddErrors(errors);
    dialog.DoModal();
}

void QtDocumentPrompts::SetBusy(bool busy)
{
    // Qt keeps override cursors on a stack, so each SetBusy(true) needs its own SetBusy(false):
    // after two of the first, one of the second still leaves the wait cursor.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
