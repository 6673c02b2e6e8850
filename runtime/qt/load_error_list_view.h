#pragma once

#include "persistence/document/load_message_view.h"
#include "platform/export.h"

class QWidget;

// Shows what a document load reported in the error list dialog, modally:
// fatal errors, errors and warnings, each in its section.
class FLARX_API CLoadErrorListView : public Flarion::LoadMessageView
{
public:
    // The dialog's parent; not owned, may be null.
    explicit CLoadErrorListView(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowLoadMessages(const Flarion::ABCLoad::MessageList& messages) override;

private:
    QWidget* parent_;
};
