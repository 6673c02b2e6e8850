// How the program words what it reports: message lines and exit status, the
// plug-in lines, the stage timings of bench.
#include <gtest/gtest.h>
#include <sstream>

#include "cli/plugin_lines.h"
#include "cli/reporter.h"
#include "cli/stage_timer.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/plugin_header.h"

namespace
{

TEST(CliReporter, LoadMessagesKeepTheirOrderAndTheWorstGivesTheExitStatus)
{
    std::ostringstream out;
    Cli::Reporter reporter(out);
    EXPECT_EQ(reporter.GetExitCode(), Cli::kExitSuccess);
    Flarion::ABCLoad::MessageList messages;
    messages.PushBack({Flarion::ABCLoad::Warning, "first"});
    reporter.LoadMessages(messages);
    EXPECT_EQ(reporter.GetExitCode(), Cli::kExitSuccess) << "warnings only";
    messages.PushBack({Flarion::ABCLoad::Error, "second"});
    messages.PushBack({Flarion::ABCLoad::Warning, "third"});
    // A new reporter starts again with the exit status of success, while the shared stream goes
    // on. The list keeps its earlier messages, so "first" is printed three times in the end.
    Cli::Reporter errors(out);
    errors.LoadMessages(messages);
    EXPECT_EQ(errors.GetExitCode(), Cli::kExitFailure);
    messages.PushBack({Flarion::ABCLoad::FatalError, "fourth"});
    Cli::Reporter fatal(out);
    fatal.LoadMessages(messages);
    // A fatal error outranks the plain error in the same list and gives a status of its own.
    EXPECT_EQ(fatal.GetExitCode(), Cli::kExitUsage);
    EXPECT_EQ(out.str(), "warning: first\n"
                         "warning: first\nerror: second\nwarning: third\n"
                         "warning: first\nerror: second\nwarning: third\nfatal error: fourth\n");
}

TEST(CliReporter, ExportMessagesComeAsTheErrorListShowsThem)
{
    std::ostringstream out;
    Cli::Reporter reporter(out);
    Flarion::ExportErrors errors;
    errors.AddWarning("w1");
    errors.AddError("e1");
    errors.AddFatalError("f1");
    errors.AddWarning("w2");
    reporter.ExportMessages(errors);
    // Unlike load messages, these are grouped by severity, the gravest first, and not by time of
    // adding. Within a severity the order of adding holds: w1 before w2.
    EXPECT_EQ(out.str(), "fatal error: f1\nerror: e1\nwarning: w1\nwarning: w2\n");
}

TEST(CliPluginLines, NameVersionUsableTypesAndFilters)
{
    Flarion::PluginHeader plugin;
    plugin.name = "Full";
    plugin.version = "2.0";
    plugin.fxTypes.AddTail("Spark");
    plugin.fxTypes.AddTail("Smoke");
    // The filter's own text holds a bar and a pattern, which must reach the line unchanged.
    plugin.exportFilters.AddTail("Scene (*.fxs)|*.fxs");
    plugin.usable = true;
    EXPECT_EQ(Cli::PluginLine(plugin),
              "Full 2.0: usable; effect types: Spark, Smoke; export filters: Scene (*.fxs)|*.fxs");
    // `usable` is left at its default here, which has to read as not usable. Empty lists are
    // worded as "none".
    Flarion::PluginHeader bare;
    bare.name = "Bare";
    bare.version = "0";
    EXPECT_EQ(Cli::PluginLine(bare),
              "Bare 0: not usable; effect types: none; export filters: none");
}

TEST(CliStageTimer, MeanAndWorstOfTheFrames)
{
    Cli::StageTimer timer;
    // With no frames added there is nothing to divide by, and the line must still show zeros.
    EXPECT_EQ(Cli::StageLine("draw", timer), "draw: mean 0.000 ms, worst 0.000 ms per frame");
    for (double ms : {2.0, 0.5, 3.5})
        timer.Add(ms);
    EXPECT_EQ(timer.GetCount(), 3);
    // (2.0 + 0.5 + 3.5) / 3 = 2.0. The worst is the largest time, whatever the order of the
    // frames.
    EXPECT_DOUBLE_EQ(timer.GetMean(), 2.0);
    EXPECT_DOUBLE_EQ(timer.GetWorst(), 3.5);
    EXPECT_EQ(Cli::StageLine("update", timer), "update: mean 2.000 ms, worst 3.500 ms per frame");
}

} // namespace
