/*
 * Turns the messages of a load into one text by sorting them into a list per level and handing the
 * three lists to ErrorListText, then writes that text to standard error when this view is used.
 */
#include "persistence/document/load_message_view.h"

#include <cstdio>

#include "runtime/effects/error_list_text.h"

namespace Flarion
{

// Appends to out without emptying it first, so a list passed in twice keeps its earlier texts.
void CollectLoadMessages(const ABCLoad::MessageList& messages, ABCLoad::ErrorLevel level,
                         CStringList& out)
{
    for (const ABCLoad::Message& message : messages)
        if (message.level == level)
            out.AddTail(message.text);
}

CString LoadMessageText(const ABCLoad::MessageList& messages)
{
    CStringList fatalErrors;
    CStringList errors;
    CStringList warnings;
    CollectLoadMessages(messages, ABCLoad::FatalError, fatalErrors);
    CollectLoadMessages(messages, ABCLoad::Error, errors);
    CollectLoadMessages(messages, ABCLoad::Warning, warnings);
    return ErrorListText(fatalErrors, errors, warnings);
}

void StandardErrorMessageView::ShowLoadMessages(const ABCLoad::MessageList& messages)
{
    const CString text = LoadMessageText(messages);
    // Written by length and not as a format string, so a percent sign in a message comes out
    // unchanged.
    std::fwrite(text.c_str(), 1, static_cast<size_t>(text.GetLength()), stderr);
    std::fflush(stderr);
}

} // namespace Flarion
