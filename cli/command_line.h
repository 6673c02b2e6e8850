#pragma once

#include <iosfwd>

#include "platform/cstring.h"

namespace Cli
{

// The whole program: reads the command line, runs the subcommand it names
// with the plug-ins of `pluginFolder`, and returns the exit status (see
// ExitCode). Help, the version and results go to `out`, messages to `err`.
int RunCommandLine(int argc, const char* const* argv, const CString& pluginFolder,
                   std::ostream& out, std::ostream& err);

} // namespace Cli
