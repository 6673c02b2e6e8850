#pragma once

namespace Cli
{

// What the program's exit status says.
enum ExitCode : int
{
    kExitSuccess = 0,
    // The command failed; errors were reported.
    kExitFailure = 1,
    // The command line was wrong, or a document could not be read at all.
    kExitUsage = 2,
};

} // namespace Cli
