/*
 * Loads a document just for its messages and turns them into an exit status.
 */
#include "cli/commands.h"
#include "cli/reporter.h"
#include "cli/session.h"

namespace Cli
{

int RunValidate(const CommandContext& context, const std::string& document)
{
    Reporter reporter(context.err);
    Session session(context.pluginFolder, reporter);
    // The result is not needed: the reporter has counted the load's messages, and any from the
    // session's start.
    session.GetScene().Load(CString(document), reporter);
    return reporter.GetExitCode();
}

} // namespace Cli
