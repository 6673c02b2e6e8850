#pragma once

#include <iosfwd>
#include <string_view>

#include "cli/exit_code.h"
#include "persistence/document/abc_load.h"

namespace Flarion
{
class ExportErrors;
}

namespace Cli
{

// Writes the messages of a command, one a line, as "warning: TEXT",
// "error: TEXT" or "fatal error: TEXT", and remembers the worst, from which
// the exit status follows.
class Reporter
{
public:
    explicit Reporter(std::ostream& out) : out_(out) {}
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    void Warning(std::string_view text);
    void Error(std::string_view text);
    void FatalError(std::string_view text);

    // A document load's messages, in the order recorded.
    void LoadMessages(const Flarion::ABCLoad::MessageList& messages);
    // An export's messages as the error list shows them: fatal errors,
    // errors, then warnings.
    void ExportMessages(const Flarion::ExportErrors& errors);

    bool HasErrors() const { return errors_ > 0 || fatalErrors_ > 0; }
    bool HasFatalError() const { return fatalErrors_ > 0; }
    int GetWarningCount() const { return warnings_; }

    // kExitUsage after a fatal error, kExitFailure after an error, else
    // kExitSuccess.
    ExitCode GetExitCode() const;

private:
    void Line(std::string_view prefix, std::string_view text);

    std::ostream& out_;
    int warnings_ = 0;
    int errors_ = 0;
    int fatalErrors_ = 0;
};

} // namespace Cli
