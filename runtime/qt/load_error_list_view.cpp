/*
 * Sorts a load's messages by level into a new error list dialog, then blocks until it is closed.
 * Messages are added in the order of the list, and an empty list still opens the dialog.
 */
#include "runtime/qt/load_error_list_view.h"

#include "runtime/qt/error_list_dlg.h"

void CLoadErrorListView::ShowLoadMessages(const Flarion::ABCLoad::MessageList& messages)
{
    CErrorListDlg dialog(parent_);
    for (const Flarion::ABCLoad::Message& message : messages)
    {
        switch (message.level)
        {
        case Flarion::ABCLoad::Warning:
            dialog.AddWarning(message.text);
            break;
        case Flarion::ABCLoad::Error:
            dialog.AddError(message.text);
            break;
        case Flarion::ABCLoad::FatalError:
            dialog.AddFatalError(message.text);
            break;
        }
    }
    dialog.DoModal();
}
