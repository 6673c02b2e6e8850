#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/simulation.h"
#include "platform/cstring.h"

// The subcommands of flarions-cli, each a function that returns the exit
// status. Results go to `out`, messages (see Reporter) to `err`.
namespace Cli
{

struct CommandContext
{
    // Where the plug-ins are loaded from.
    CString pluginFolder;
    std::ostream& out;
    std::ostream& err;
};

// The effect a new document holds when none is named.
inline constexpr const char* kDefaultEffect = "Railix Fx:Emitter";

struct NewArgs
{
    std::string output;
    // "PLUGIN:TYPE" each; empty for the default effect.
    std::vector<std::string> effects;
    bool force = false;
};

struct ConvertArgs
{
    std::string document;
    std::string output;
};

struct SimulateArgs
{
    std::string document;
    SimulationRun run;
    // Empty for no JSON file.
    std::string json;
};

struct RenderArgs
{
    std::string document;
    SimulationRun run;
    PictureSize size;
    std::string output;
};

// The preview runs at this many frames per second of effect time.
inline constexpr int kBenchFramesPerSecond = 60;

struct BenchArgs
{
    std::string document;
    float seconds = 5.0f;
    PictureSize size{640, 480};
};

// One line per plug-in: name, version, usable or not, its effect types and
// its export filters.
int RunPlugins(const CommandContext& context);
// A new document as the editor's "new document" and save make it, with the
// named effects added.
int RunNew(const CommandContext& context, const NewArgs& args);
// Every message of loading the document.
int RunValidate(const CommandContext& context, const std::string& document);
// Load, then save under another name.
int RunResave(const CommandContext& context, const ConvertArgs& args);
// Export through every usable plug-in with a filter for the output's
// extension.
int RunExport(const CommandContext& context, const ConvertArgs& args);
// The particles after a run without a clock.
int RunSimulate(const CommandContext& context, const SimulateArgs& args);
// One frame of the 3D view after the run, as a PNG file.
int RunRender(const CommandContext& context, const RenderArgs& args);
// The cost of the preview loop, stage by stage.
int RunBench(const CommandContext& context, const BenchArgs& args);

} // namespace Cli
