#pragma once

#include "persistence/document/abc_load.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

// Shows the user what a document load reported. The editor shows the error
// list dialog; a headless caller reads the messages from the load instead,
// or writes them to standard error. Loading itself never opens a window.
class FLARX_API LoadMessageView
{
public:
    virtual ~LoadMessageView() = default;
    // Called once by every load that recorded anything, with the messages
    // in the order recorded.
    virtual void ShowLoadMessages(const ABCLoad::MessageList& messages) = 0;
};

// Writes the messages to standard error, grouped as the error list dialog
// shows them.
class FLARX_API StandardErrorMessageView : public LoadMessageView
{
public:
    void ShowLoadMessages(const ABCLoad::MessageList& messages) override;
};

// The texts of one level, in the order recorded.
FLARX_API void CollectLoadMessages(const ABCLoad::MessageList& messages, ABCLoad::ErrorLevel level,
                                   CStringList& out);

// The messages as the error list dialog shows them: fatal errors, errors,
// then warnings, each section under its heading.
FLARX_API CString LoadMessageText(const ABCLoad::MessageList& messages);

} // namespace Flarion
