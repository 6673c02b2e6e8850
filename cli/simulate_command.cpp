/*
 * Loads a document, runs it without a drawing device and prints the particle counts, then writes
 * the particles as JSON if a path was given.
 */
#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/particles_json.h"
#include "cli/reporter.h"
#include "cli/session.h"

namespace Cli
{

int RunSimulate(const CommandContext& context, const SimulateArgs& args)
{
    Reporter reporter(context.err);
    const CString json(args.json);
    // An empty path means no JSON file is wanted; any other is checked before the load.
    if (!json.IsEmpty() && !CheckOutputPath(json, true, reporter))
        return kExitFailure;
    Session session(context.pluginFolder, reporter);
    Scene& scene = session.GetScene();
    if (!scene.Load(CString(args.document), reporter))
        return reporter.GetExitCode();
    Simulate(session.GetFacade(), args.run);
    PrintParticleCounts(scene.GetSystem(), context.out);
    if (!json.IsEmpty() && !WriteOutputFile(json, ParticlesJsonText(scene.GetSystem()), reporter))
        return kExitFailure;
    return kExitSuccess;
}

} // namespace Cli
