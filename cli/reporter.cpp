/*
 * Prints messages with a prefix for their severity and counts each severity apart. Loads and
 * exports pass their messages on to the same three methods, so these count as well. The exit
 * status is worked out from the counts at the end.
 */
#include "cli/reporter.h"

#include <ostream>

#include "runtime/effects/export_errors.h"

namespace Cli
{

void Reporter::Line(std::string_view prefix, std::string_view text)
{
    out_ << prefix << text << '\n';
    // Flushed line by line, so a message is passed on before the command's next step runs.
    out_.flush();
}

void Reporter::Warning(std::string_view text)
{
    ++warnings_;
    Line("warning: ", text);
}

void Reporter::Error(std::string_view text)
{
    ++errors_;
    Line("error: ", text);
}

void Reporter::FatalError(std::string_view text)
{
    ++fatalErrors_;
    Line("fatal error: ", text);
}

void Reporter::LoadMessages(const Flarion::ABCLoad::MessageList& messages)
{
    for (const Flarion::ABCLoad::Message& message : messages)
    {
        switch (message.level)
        {
        case Flarion::ABCLoad::Warning:
            Warning(message.text);
            break;
        case Flarion::ABCLoad::Error:
            Error(message.text);
            break;
        case Flarion::ABCLoad::FatalError:
            FatalError(message.text);
            break;
        }
    }
}

void Reporter::ExportMessages(const Flarion::ExportErrors& errors)
{
    for (const CString& text : errors.GetFatalErrors())
        FatalError(text);
    for (const CString& text : errors.GetErrors())
        Error(text);
    for (const CString& text : errors.GetWarnings())
        Warning(text);
}

ExitCode Reporter::GetExitCode() const
{
    // The worst severity decides, not the number: two errors and one fatal error give kExitUsage.
    // Warnings never change the status.
    if (fatalErrors_ > 0)
        return kExitUsage;
    if (errors_ > 0)
        return kExitFailure;
    return kExitSuccess;
}

} // namespace Cli
