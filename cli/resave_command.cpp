#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/reporter.h"
#include "cli/session.h"

namespace Cli
{

int RunResave(const CommandContext& context, const ConvertArgs& args)
{
    Reporter reporter(context.err);
    if (!CheckOutputPath(CString(args.output), true, reporter))
        return kExitFailure;
    Session session(context.pluginFolder, reporter);
    // What did not load would be missing from the new file.
    if (!session.GetScene().Load(CString(args.document), reporter))
        return reporter.GetExitCode();
    return session.GetScene().Save(CString(args.output), reporter) ? kExitSuccess : kExitFailure;
}

} // namespace Cli
