/*
 * Declares the subcommands and their options with CLI11, parses the command line and hands the
 * filled arguments to the matching command function. Numbers and sizes are bound as text, checked
 * by the readers during the parse, and converted by the same readers afterwards. The structs and
 * strings bound to options are locals of the one function that also parses and dispatches, so they
 * outlive every use CLI11 makes of them. Wrong usage ends in kExitUsage, whatever status CLI11
 * itself would give.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_code.h"
#include "flarions_version.h"

namespace Cli
{

namespace
{

// A check of CLI11 made from one of the argument readers: the reader's
// reason is the message.
template <typename T>
CLI::Validator Check(bool (*read)(std::string_view, T&, std::string&))
{
    // CLI11 takes an empty string from a validator as acceptance and any other as the reason for
    // refusal. The value read here is dropped; Read produces it again after the parse.
    return CLI::Validator(
        [read](std::string& text)
        {
            T value{};
            std::string error;
            return read(text, value, error) ? std::string() : error;
        },
        std::string());
}

// Read again once CLI11 has checked the text.
template <typename T>
T Read(bool (*read)(std::string_view, T&, std::string&), const std::string& text)
{
    // The text must already have passed Check with the same reader. For a refused text this would
    // return a default value, such as 0, and hide the reason.
    T value{};
    std::string ignored;
    read(text, value, ignored);
    return value;
}

// The text of the options every run takes.
struct RunTexts
{
    std::string seed;
    std::string dt;
    std::string steps;
};

// CLI11 writes into `texts` during the parse, so the struct must live until then and stay in
// place. Binding strings instead of numbers leaves the accepted syntax and the messages to the
// readers.
void AddRunOptions(CLI::App* command, RunTexts& texts)
{
    command->add_option("--seed", texts.seed, "Seed of the random numbers")
        ->required()
        ->type_name("SEED")
        ->check(Check(ReadSeed));
    command->add_option("--dt", texts.dt, "Seconds each step advances the effects")
        ->required()
        ->type_name("SECONDS")
        ->check(Check(ReadTimeStep));
    command->add_option("--steps", texts.steps, "Number of steps")
        ->required()
        ->type_name("N")
        ->check(Check(ReadSteps));
}

// Call this only after a successful parse; before it the texts are empty and each value would fall
// back to zero.
SimulationRun ReadRun(const RunTexts& texts)
{
    SimulationRun run;
    run.seed = Read(ReadSeed, texts.seed);
    run.dt = Read(ReadTimeStep, texts.dt);
    run.steps = Read(ReadSteps, texts.steps);
    return run;
}

// A name without dashes makes the option positional. Positionals fill in the order they are added,
// so commands that also take OUT must call this first for DOC to precede it.
CLI::Option* AddDocument(CLI::App* command, std::string& document)
{
    return command->add_option("DOC", document, "The effect document (.flarion)")
        ->required()
        ->type_name("FILE");
}

} // namespace

int RunCommandLine(int argc, const char* const* argv, const CString& pluginFolder,
                   std::ostream& out, std::ostream& err)
{
    CLI::App app{"Checks, converts, exports, runs and draws Flarions effect documents, "
                 "without a display.",
                 "flarions-cli"};
    app.set_version_flag("--version", std::string("flarions-cli ") + FLARIONS_VERSION);
    // Exactly one subcommand must be given, which is what lets the dispatch at the end test them
    // one after another in any order.
    app.require_subcommand(1);
    app.failure_message(
        [](const CLI::App*, const CLI::Error& e) {
            return "error: " + std::string(e.what()) + "\nRun with --help for more information.\n";
        });

    // The app owns its subcommands; these pointers are valid as long as `app` is.
    CLI::App* plugins = app.add_subcommand("plugins", "Lists the plug-ins, one a line");

    NewArgs newArgs;
    CLI::App* create = app.add_subcommand("new", "Writes a new document as the editor makes one");
    create->add_option("OUT", newArgs.output, "The document to write (.flarion)")
        ->required()
        ->type_name("FILE");
    create
        ->add_option("--effect", newArgs.effects,
                     "An effect to put in it, as PLUGIN:TYPE (default \"Railix Fx:Emitter\"); "
                     "may be repeated")
        ->check(CLI::Validator(
            [](std::string& text)
            {
                // ReadEffectName fills two strings, so it does not fit the one-value reader that
                // Check takes. The parts are dropped here, and RunNew splits the text again.
                std::string plugin, type, error;
                return ReadEffectName(text, plugin, type, error) ? std::string() : error;
            },
            std::string()))
        ->type_name("PLUGIN:TYPE");
    create->add_flag("--force", newArgs.force, "Replace OUT when it exists");

    std::string validateDocument;
    CLI::App* validate =
        app.add_subcommand("validate", "Loads a document and prints every message of the load");
    AddDocument(validate, validateDocument);

    ConvertArgs resaveArgs;
    CLI::App* resave = app.add_subcommand("resave", "Loads a document and saves it again");
    AddDocument(resave, resaveArgs.document);
    resave->add_option("OUT", resaveArgs.output, "The document to write")
        ->required()
        ->type_name("FILE");

    ConvertArgs exportArgs;
    CLI::App* exporting = app.add_subcommand(
        "export", "Exports a document through the plug-ins that write OUT's extension");
    AddDocument(exporting, exportArgs.document);
    exporting->add_option("OUT", exportArgs.output, "The file to write, such as effect.rfx")
        ->required()
        ->type_name("FILE");

    SimulateArgs simulateArgs;
    RunTexts simulateRun;
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Runs a document's effects and prints their particle counts");
    AddDocument(simulate, simulateArgs.document);
    AddRunOptions(simulate, simulateRun);
    simulate->add_option("--json", simulateArgs.json, "Also write every particle to this file")
        ->type_name("FILE");

    RenderArgs renderArgs;
    RunTexts renderRun;
    std::string renderSize;
    CLI::App* render = app.add_subcommand(
        "render", "Runs a document's effects and draws one frame of the 3D view as PNG");
    AddDocument(render, renderArgs.document);
    AddRunOptions(render, renderRun);
    render->add_option("--size", renderSize, "Size of the picture in pixels, such as 640x480")
        ->required()
        ->type_name("WxH")
        ->check(Check(ReadPictureSize));
    render->add_option("-o,--output", renderArgs.output, "The PNG file to write")
        ->required()
        ->type_name("FILE");

    BenchArgs benchArgs;
    // Stays empty when the option is not given, which later means that the default in BenchArgs is
    // kept.
    std::string benchSeconds;
    CLI::App* bench = app.add_subcommand(
        "bench", "Runs the preview loop and prints what each stage costs per frame");
    AddDocument(bench, benchArgs.document);
    bench->add_option("--seconds", benchSeconds, "Seconds of preview to run (default 5)")
        ->type_name("SECONDS")
        ->check(Check(ReadBenchSeconds));
    std::string benchSize;
    bench->add_option("--size", benchSize, "Size of the view in pixels (default 640x480)")
        ->type_name("WxH")
        ->check(Check(ReadPictureSize));

    // The first word that is no option names the subcommand; CLI11 would
    // only say that one is required.
    for (int i = 1; i < argc; ++i)
    {
        // For "rendr --size 640x480" the loop stops at "rendr". Skipping dashed words is enough
        // only because the app's own options, help and version, take no value: the value of any
        // other option placed before the subcommand would be mistaken for its name.
        const std::string word = argv[i] ? argv[i] : "";
        if (!word.empty() && word[0] == '-')
            continue;
        // A new subcommand must be added to this list as well, or it is refused here before CLI11
        // sees it.
        bool known = false;
        for (const CLI::App* command :
             {plugins, create, validate, resave, exporting, simulate, render, bench})
            known = known || command->check_name(word);
        if (!known)
        {
            err << "error: '" << word << "' is not a subcommand of flarions-cli.\n"
                << "Run with --help for more information.\n";
            return kExitUsage;
        }
        // Later words belong to the subcommand, such as its document, and must not be compared
        // with the names.
        break;
    }

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // Requests for help and the version arrive as exceptions too. For them exit prints to
        // `out` and returns 0; all other codes become kExitUsage.
        return app.exit(e, out, err) == 0 ? kExitSuccess : kExitUsage;
    }

    const CommandContext context{pluginFolder, out, err};
    // A subcommand converts to true when the parse has met it.
    if (*plugins)
        return RunPlugins(context);
    if (*create)
        return RunNew(context, newArgs);
    if (*validate)
        return RunValidate(context, validateDocument);
    if (*resave)
        return RunResave(context, resaveArgs);
    if (*exporting)
        return RunExport(context, exportArgs);
    if (*simulate)
    {
        // The texts can be converted only now, after the parse has filled and checked them.
        simulateArgs.run = ReadRun(simulateRun);
        return RunSimulate(context, simulateArgs);
    }
    if (*render)
    {
        renderArgs.run = ReadRun(renderRun);
        renderArgs.size = Read(ReadPictureSize, renderSize);
        return RunRender(context, renderArgs);
    }
    if (*bench)
    {
        // Reading an empty text would give 0 seconds, so the default of 5 is replaced only when a
        // text was given.
        if (!benchSeconds.empty())
            benchArgs.seconds = Read(ReadBenchSeconds, benchSeconds);
        if (!benchSize.empty())
            benchArgs.size = Read(ReadPictureSize, benchSize);
        return RunBench(context, benchArgs);
    }
    // Not reached while one subcommand is required and each has a branch above; a subcommand
    // without a branch would end here.
    return kExitUsage;
}

} // namespace Cli
