/*
 * Loads the plug-ins of a folder through a session and prints a line for each to the output
 * stream, while messages go to the error stream.
 */
#include <ostream>

#include "cli/commands.h"
#include "cli/plugin_lines.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "runtime/facade/flarx.h"

namespace Cli
{

int RunPlugins(const CommandContext& context)
{
    Reporter reporter(context.err);
    Session session(context.pluginFolder, reporter);
    Flarion::FlarionFactory::PluginList plugins;
    session.GetFacade().GetFlarionFactory().ListPlugins(plugins);
    // An empty list is only a warning; the command still succeeds.
    if (plugins.IsEmpty())
        reporter.Warning(CString::Formatted("No plug-ins in '%s'.", context.pluginFolder.c_str()));
    for (const Flarion::PluginHeader* plugin : plugins)
        context.out << PluginLine(*plugin) << '\n';
    return kExitSuccess;
}

} // namespace Cli
