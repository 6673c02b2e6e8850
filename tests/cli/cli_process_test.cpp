// flarions-cli as a process on real files in a temporary folder: what each
// subcommand writes, prints and answers, and how it refuses bad input
// without leaving a file behind.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <stb_image.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "flarions_version.h"
#include "tests/cli/cli_test_support.h"

namespace
{

using CliTest::CliProcess;
using TestSupport::ProcessResult;
// Read with single-precision numbers, as the program writes them.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// The whole standard output of `plugins`, compared as one string, line end included.
constexpr const char* kPluginLine =
    "Railix Fx 1.0 Build(20): usable; effect types: Emitter; export filters: Railix Effect "
    "(*.rfx)|*.rfx\n";

// A document that holds the system and one emitter with these lines in its
// "Emitter" group, as a person would write it.
std::string EmitterDocument(const std::string& emitterLines)
{
    // Leaves out the camera and the effect count, which the loader does without. The lines passed
    // in must bring their own indent and end in a newline, because the closing braces follow
    // directly.
    return "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n"
           "    Flarion \"Railix Fx\" \"Emitter\"\n    {\n"
           "      PropertyGroup \"Emitter\"\n      {\n" +
           emitterLines + "      }\n    }\n  }\n}\n";
}

// A key-framed value of two equal keys, such as ("Rate", "float 20").
std::string Track(const char* name, const std::string& value)
{
    // The value stands at both frame 0.0 and frame 1.0, so it is the same at either end of the
    // track. `value` carries its type word, and the text ends in a newline, so several tracks can
    // be joined with +.
    return std::string("        Property \"") + name +
           "\"\n        {\n          KeyFrames\n          {\n            count 2\n"
           "            frame 0.0\n            {\n              " +
           value + "\n            }\n            frame 1.0\n            {\n              " + value +
           "\n            }\n          }\n        }\n";
}

// Twenty particles a second that differ from seed to seed: they start
// anywhere in a 2 m box and leave in any direction of a wide cone.
const std::string kRandomEmitter =
    EmitterDocument(Track("Rate", "float 20") + Track("Emitter size", "Vector3 2 2 2") +
                    Track("Velocity cone", "Vector3 3 3 1"));

// Each test starts the real program through RunCli and looks at its exit code, its two output
// streams and the files in the test's folder. Nothing of the program runs inside the test, so all
// state between two runs is in files.
class Cli : public ::testing::Test, public CliProcess
{
protected:
    // Runs and expects nothing on standard error.
    ProcessResult RunQuietly(const std::vector<std::string>& args)
    {
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A caller
        // that can't go on after a failure has to check the exit code with an ASSERT of its own.
        ProcessResult r = RunCli(args);
        EXPECT_EQ(r.err, "");
        return r;
    }
    // A new default document named `name`.
    void New(const std::string& name)
    {
        // A failing ASSERT leaves just New; the test that called it carries on, and its later
        // checks fail as well.
        const ProcessResult r = RunQuietly({"new", name});
        ASSERT_EQ(r.exitCode, 0);
    }
};

TEST_F(Cli, HelpOnEverySubcommandAndTheVersion)
{
    const ProcessResult help = RunQuietly({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: flarions-cli"), std::string::npos);
    for (const char* command :
         {"plugins", "new", "validate", "resave", "export", "simulate", "render", "bench"})
    {
        // The usage line must name the subcommand itself, so a general help text printed for each
        // of them would not pass.
        const ProcessResult r = RunQuietly({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_NE(r.out.find(std::string("Usage: flarions-cli ") + command), std::string::npos)
            << r.out;
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    const ProcessResult version = RunQuietly({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("flarions-cli ") + FLARIONS_VERSION + "\n");
}

TEST_F(Cli, WrongUsageIsRefusedWithTwo)
{
    // The arguments after the program's name and the first line expected on standard error.
    // Further lines are not compared.
    struct Case
    {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // Negative numbers such as -1 and -3 have to reach the number readers as values of their
    // options, and not be taken for options themselves. The messages put the option's name in
    // front of the reader's own text.
    const Case cases[] = {
        {{}, "error: A subcommand is required"},
        {{"frobnicate"}, "error: 'frobnicate' is not a subcommand of flarions-cli."},
        {{"plugins", "--bogus"}, "error: The following argument was not expected: --bogus"},
        {{"validate"}, "error: DOC is required"},
        {{"simulate", "a.flarion", "--seed", "1", "--dt", "0.1"}, "error: --steps is required"},
        {{"simulate", "a.flarion", "--seed", "1", "--dt", "0.1", "--steps", "-1"},
         "error: --steps: '-1' is not a whole number from 0 to 2147483647"},
        {{"simulate", "a.flarion", "--seed", "1", "--dt", "nan", "--steps", "3"},
         "error: --dt: 'nan' is not a number of seconds from 0 to 3600"},
        {{"simulate", "a.flarion", "--seed", "-3", "--dt", "0.1", "--steps", "3"},
         "error: --seed: '-3' is not a whole number from 0 to 4294967295"},
        {{"render", "a.flarion", "--seed", "1", "--dt", "0.1", "--steps", "1", "--size", "0x0",
          "-o", "a.png"},
         "error: --size: '0x0' is not WIDTHxHEIGHT with each side from 1 to 8192 pixels"},
        {{"render", "a.flarion", "--seed", "1", "--dt", "0.1", "--steps", "1", "--size", "8193x8",
          "-o", "a.png"},
         "error: --size: '8193x8' is not WIDTHxHEIGHT with each side from 1 to 8192 pixels"},
        {{"bench", "a.flarion", "--seconds", "0"},
         "error: --seconds: '0' is not a number of seconds above 0 and up to 3600"},
        {{"new", "b.flarion", "--effect", "Emitter"},
         "error: --effect: 'Emitter' is not PLUGIN:TYPE (for example \"Railix Fx:Emitter\")"},
    };
    // The document exists, so a refusal cannot come from a missing file and must be about the
    // arguments.
    New("a.flarion");
    for (const Case& c : cases)
    {
        const ProcessResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.firstLine;
        // With no newline, find gives npos and substr takes the whole text, so a message of one
        // unfinished line is compared too.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
        EXPECT_EQ(r.out, "") << c.firstLine;
    }
    // Neither a.png nor b.flarion may appear: arguments are refused before any output is created.
    EXPECT_EQ(Files(), std::set<std::string>{"a.flarion"}) << "nothing is written";
}

TEST_F(Cli, PluginsListsTheRailixPlugin)
{
    const ProcessResult r = RunQuietly({"plugins"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kPluginLine);
}

// The editor's new document: the camera at (0, -10, 2) looking at the
// origin, zoomed 10, and one emitter at its defaults.
TEST_F(Cli, NewWritesTheEditorsNewDocument)
{
    New("a.flarion");
    const std::string text = Read("a.flarion");
    // Looking at the origin turns the camera's -Z axis towards it: a turn
    // about X by 90 degrees less the angle of the 10 m by 2 m slope.
    const double angle = std::acos(-1.0) / 2 - std::atan2(2.0, 10.0);
    char camera[200];
    std::snprintf(camera, sizeof camera,
                  "  Camera\n  {\n    pos 0.000000 -10.000000 2.000000\n"
                  "    orient %.6f -0.000000 -0.000000 %.6f\n    zoom 10.000000\n  }\n",
                  std::sin(angle / 2), std::cos(angle / 2));
    // rfind with position 0 looks at the start of the text alone, which makes this a test for a
    // prefix.
    EXPECT_EQ(text.rfind("FlarionDoc\n{\n  version \"1.0\"\n", 0), 0u);
    EXPECT_NE(text.find(camera), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("    NumFx 1\n"), std::string::npos);
    EXPECT_NE(text.find("        string \"Flarion\"\n"), std::string::npos) << "the system's name";
    EXPECT_NE(text.find("    Flarion \"Railix Fx\" \"Emitter\"\n"), std::string::npos);
    EXPECT_NE(text.find("      Material \"Railix Material\"\n"), std::string::npos);

    // Twice the same effect, and a document that exists already.
    const ProcessResult exists = RunCli({"new", "a.flarion"});
    EXPECT_EQ(exists.exitCode, 1);
    EXPECT_EQ(exists.err, "error: 'a.flarion' exists already; --force replaces it.\n");
    EXPECT_EQ(Read("a.flarion"), text) << "left as it was";
    // A repeated --effect adds an effect each time, even of the same type, and the given list
    // replaces the default single emitter: two options, NumFx 2.
    EXPECT_EQ(RunQuietly({"new", "a.flarion", "--force", "--effect", "Railix Fx:Emitter",
                          "--effect", "Railix Fx:Emitter"})
                  .exitCode,
              0);
    EXPECT_NE(Read("a.flarion").find("    NumFx 2\n"), std::string::npos);
}

TEST_F(Cli, NewRefusesEffectsNoPluginMakesAndWritesNothing)
{
    // An unknown type, a type in the wrong case and a known type under an unknown plug-in. All
    // three get the same message, so names are matched exactly and as a pair.
    for (const char* effect : {"Railix Fx:Smoke", "Railix Fx:emitter", "Other:Emitter"})
    {
        const ProcessResult r = RunCli({"new", "b.flarion", "--effect", effect});
        EXPECT_EQ(r.exitCode, 1) << effect;
        const std::string name(effect);
        // The message names the two halves as split at the first colon, so the expected text is
        // built the same way.
        const size_t colon = name.find(':');
        EXPECT_EQ(r.err, "error: No usable plug-in '" + name.substr(0, colon) +
                             "' makes effects of type '" + name.substr(colon + 1) + "'.\n");
    }
    const ProcessResult folder = RunCli({"new", "."});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.err, "error: '.' is a folder, not a file.\n");
    // A missing folder is reported and not created, as the empty file list at the end confirms.
    const ProcessResult missing = RunCli({"new", "no/such/b.flarion"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "error: The folder 'no/such' does not exist.\n");
    EXPECT_TRUE(Files().empty());
}

TEST_F(Cli, ValidatePrintsEveryMessageInOrderAndAnswersByTheWorst)
{
    New("good.flarion");
    // An unknown property costs a warning and the document still loads, so the answer is 0.
    Write("warnings.flarion",
          EmitterDocument("        Property \"Bogus\"\n        {\n          float 1\n        }\n") +
              "");
    // A warning, then an error, then another warning: in that order.
    Write("errors.flarion", "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n"
                            "    PropertyGroup \"Nothing\"\n    {\n    }\n"
                            "    Flarion \"Railix Fx\" \"Smoke\"\n    {\n    }\n"
                            "    PropertyGroup \"Nothing else\"\n    {\n    }\n  }\n}\n");
    // The first word merely begins like the right one. It has to match as a whole, or the file is
    // no document.
    Write("damaged.flarion", "FlarionDocument\n{\n}\n");
    // A folder can be there under a document's name; it must be answered like a file that won't
    // open.
    mkdir((work / "folder.flarion").c_str(), 0755);
    struct Case
    {
        const char* document;
        int exitCode;
        std::string err;
    };
    // The exit code follows the worst message: 0 for none or warnings alone, 1 when there is an
    // error, 2 when the document could not be loaded at all. In errors.flarion the second warning
    // comes after the error, so loading goes on past an error and a later warning does not lower
    // the answer.
    const Case cases[] = {
        {"good.flarion", 0, ""},
        {"warnings.flarion", 0,
         "warning: Unknown property 'Bogus', group 'Emitter' in 'Emitter'.\n"},
        {"errors.flarion", 1,
         "warning: Unknown property group 'Nothing' in 'Flarion'.\n"
         "error: Unknown Flarion Fx type: 'Smoke' plugin, 'Railix Fx'.\n"
         "warning: Unknown property group 'Nothing else' in 'Flarion'.\n"},
        {"damaged.flarion", 2, "fatal error: 'damaged.flarion' is not a valid flarion document.\n"},
        {"missing.flarion", 2, "fatal error: Unable to open file: 'missing.flarion'.\n"},
        {"folder.flarion", 2, "fatal error: Unable to open file: 'folder.flarion'.\n"},
    };
    for (const Case& c : cases)
    {
        const ProcessResult r = RunCli({"validate", c.document});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.document;
        EXPECT_EQ(r.err, c.err) << c.document;
        EXPECT_EQ(r.out, "") << c.document;
    }
}

TEST_F(Cli, ResaveNormalisesOnceAndThenKeepsTheBytes)
{
    // Written by hand: no camera, short numbers, a comment-free minimum.
    Write("hand.flarion",
          EmitterDocument("        Property \"Offset\"\n        {\n          Vector3 1 2 3\n"
                          "        }\n"));
    // The first pass may change the text, as it fills in what the document left out. The second
    // starts from the program's own output and must give the same bytes, otherwise each save would
    // alter a document.
    ASSERT_EQ(RunQuietly({"resave", "hand.flarion", "once.flarion"}).exitCode, 0);
    ASSERT_EQ(RunQuietly({"resave", "once.flarion", "twice.flarion"}).exitCode, 0);
    const std::string once = Read("once.flarion");
    EXPECT_EQ(Read("twice.flarion"), once);
    EXPECT_NE(once.find("    pos 0.000000 -10.000000 2.000000\n"), std::string::npos)
        << "a document without a camera gets the new document's";
    // The hand-written 1 2 3 comes back with six decimals.
    EXPECT_NE(once.find("          Vector3 1.000000 2.000000 3.000000\n"), std::string::npos);
    EXPECT_NE(once.find("Property \"Export scale\""), std::string::npos) << "every property";

    // Saving over the document itself.
    ASSERT_EQ(RunQuietly({"resave", "twice.flarion", "twice.flarion"}).exitCode, 0);
    // Here source and target are one file, so the document must be read completely before its file
    // is replaced.
    EXPECT_EQ(Read("twice.flarion"), once);
}

TEST_F(Cli, ResaveWritesNothingWhenTheLoadLostSomething)
{
    // The document loads except for an effect of an unknown type. Saving what was loaded would
    // lose that effect for good, so an error at load time is enough to stop the save.
    Write("errors.flarion", "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n"
                            "    Flarion \"Railix Fx\" \"Smoke\"\n    {\n    }\n  }\n}\n");
    const ProcessResult r = RunCli({"resave", "errors.flarion", "out.flarion"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: Unknown Flarion Fx type: 'Smoke' plugin, 'Railix Fx'.\n");
    const ProcessResult missing = RunCli({"resave", "missing.flarion", "out.flarion"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "fatal error: Unable to open file: 'missing.flarion'.\n");
    // out.flarion is absent after both runs: the one that met an error and the one that could not
    // load at all.
    EXPECT_EQ(Files(), std::set<std::string>{"errors.flarion"});
}

TEST_F(Cli, ExportOfTheDefaultEmitterIsOneRecordOf388Bytes)
{
    New("a.flarion");
    // The extension picks the exporter whatever its case, so the second name must work as well and
    // keep its spelling on disk.
    for (const char* name : {"a.rfx", "B.RFX"})
    {
        const ProcessResult r = RunQuietly({"export", "a.flarion", name});
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_EQ(r.out, "");
        const std::string bytes = Read(name);
        ASSERT_EQ(bytes.size(), 388u) << name;
        // Copied out with memcpy, since the bytes of a string need not be aligned for uint32_t.
        // The numbers are read in the byte order of the machine the test runs on.
        uint32_t header[3];
        std::memcpy(header, bytes.data(), sizeof header);
        EXPECT_EQ(bytes.substr(0, 4), "XFRL");
        EXPECT_EQ(header[1], 105u);
        EXPECT_EQ(header[2], 1u);
        // The record follows the 12-byte header, and the closing tag takes the last four bytes:
        // 384 + 4 = 388, the size checked above.
        EXPECT_EQ(bytes.substr(12, 4), "XFTS");
        EXPECT_EQ(bytes.substr(384, 4), "XFDE");
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"a.flarion", "a.rfx", "B.RFX"}));
}

TEST_F(Cli, AFailedExportLeavesNoFileAndTheOldOneAsItWas)
{
    // A valid document without any effect, so loading succeeds and the failure comes from the
    // export.
    Write("empty.flarion", "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n  }\n}\n");
    Write("old.rfx", "old bytes");
    struct Case
    {
        const char* output;
        int exitCode;
        std::string err;
    };
    // An output name that leads to no exporter counts as wrong usage and gives 2; a failure with a
    // usable name gives 1. The last row names a missing folder and gets that message, not the one
    // about effects, so the folder is checked before the export is tried.
    const Case cases[] = {
        {"new.rfx", 1, "error: No effects to export.\n"},
        {"old.rfx", 1, "error: No effects to export.\n"},
        {"new", 2, "error: File extension must be included on export.\n"},
        {"new.zip", 2, "error: No usable plug-in exports '.zip' files.\n"},
        {"no/such/new.rfx", 1, "error: The folder 'no/such' does not exist.\n"},
    };
    for (const Case& c : cases)
    {
        const ProcessResult r = RunCli({"export", "empty.flarion", c.output});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.output;
        EXPECT_EQ(r.err, c.err) << c.output;
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"empty.flarion", "old.rfx"}));
    // The refused export must not have opened the existing file for writing, as that alone would
    // have emptied it.
    EXPECT_EQ(Read("old.rfx"), "old bytes");
}

TEST_F(Cli, SimulatePrintsTheParticleCountOfEachEffect)
{
    New("a.flarion");
    // One particle a second that lives a second: the accumulator passes 1
    // in the fifth update of 0.25 s and every fourth after it (updates 5,
    // 9, 13, 17); a particle is gone in the fourth update after its birth,
    // so only the one born in update 17 lives after 20.
    const ProcessResult r =
        RunQuietly({"simulate", "a.flarion", "--seed", "1", "--dt", "0.25", "--steps", "20"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Emitter: 1 particles\n");
    // With no steps the effect still gets its line, with a count of 0.
    const ProcessResult none =
        RunQuietly({"simulate", "a.flarion", "--seed", "1", "--dt", "0.25", "--steps", "0"});
    EXPECT_EQ(none.out, "Emitter: 0 particles\n");
}

TEST_F(Cli, SimulateJsonRepeatsForASeedAndChangesWithAnother)
{
    Write("random.flarion", kRandomEmitter);
    // 40 steps of 0.1 s make 4 s, several times the life of a particle, so births and deaths both
    // play a part in the result. The printed counts are returned and the particles go into the
    // JSON file.
    auto simulate = [this](const char* seed, const char* json)
    {
        const ProcessResult r = RunQuietly({"simulate", "random.flarion", "--seed", seed, "--dt",
                                            "0.1", "--steps", "40", "--json", json});
        EXPECT_EQ(r.exitCode, 0);
        return r.out;
    };
    const std::string counts = simulate("7", "a.json");
    EXPECT_EQ(simulate("7", "b.json"), counts);
    // The counts of this run are not compared: another seed may well give the same number of
    // particles, and the difference has to show in the JSON.
    simulate("8", "c.json");
    const std::string a = Read("a.json");
    EXPECT_EQ(Read("b.json"), a) << "the same seed, the same particles";
    EXPECT_NE(Read("c.json"), a) << "another seed, other particles";

    const Json json = Json::parse(a);
    ASSERT_EQ(json["effects"].size(), 1u);
    const auto& effect = json["effects"][0];
    EXPECT_EQ(effect["name"], "Emitter");
    EXPECT_EQ(effect["plugin"], "Railix Fx");
    EXPECT_EQ(effect["type"], "Emitter");
    const auto& particles = effect["particles"];
    EXPECT_EQ(counts, "Emitter: " + std::to_string(particles.size()) + " particles\n");
    // The order of ages needs at least two particles to mean anything.
    ASSERT_GE(particles.size(), 2u);
    // The names in the order the file has them. The Json type keeps that order through
    // ordered_map; the library's default object type would sort the keys and hide a change.
    const std::vector<std::string> keys{"position",     "velocity", "age",     "inverseLife",
                                        "lifeFraction", "minSize",  "maxSize", "angle",
                                        "spin",         "flipV"};
    // Larger than any age in a run of 4 s, so the first particle passes.
    float lastAge = 1e9f;
    for (const auto& p : particles)
    {
        std::vector<std::string> seen;
        for (auto it = p.begin(); it != p.end(); ++it)
            seen.push_back(it.key());
        EXPECT_EQ(seen, keys);
        EXPECT_EQ(p["position"].size(), 3u);
        EXPECT_EQ(p["velocity"].size(), 3u);
        EXPECT_TRUE(p["flipV"].is_boolean());
        // Inside the 2 m box around the emitter, then moved at most 3 m/s
        // sideways for a life of 1 s.
        EXPECT_LE(std::fabs(p["position"][0].get<float>()), 1.0f + 3.0f * 1.0f);
        const float age = p["age"].get<float>();
        // Exact equality holds because the numbers are parsed as floats and the fraction is the
        // same single product of the two factors.
        EXPECT_EQ(p["lifeFraction"].get<float>(), age * p["inverseLife"].get<float>());
        EXPECT_LE(age, lastAge) << "oldest first";
        lastAge = age;
    }
    // Every number reads back as the float that was written.
    EXPECT_EQ(Json::parse(a).dump(), json.dump());
}

TEST_F(Cli, SimulateWritesNoJsonWhereItCannot)
{
    New("a.flarion");
    // A folder named like the output file, so the path exists but can't be written as a file.
    mkdir((work / "folder.json").c_str(), 0755);
    struct Case
    {
        const char* json;
        std::string err;
    };
    const Case cases[] = {
        {"no/such/a.json", "error: The folder 'no/such' does not exist.\n"},
        {"folder.json", "error: 'folder.json' is a folder, not a file.\n"},
    };
    for (const Case& c : cases)
    {
        const ProcessResult r = RunCli({"simulate", "a.flarion", "--seed", "1", "--dt", "0.1",
                                     "--steps", "3", "--json", c.json});
        EXPECT_EQ(r.exitCode, 1) << c.json;
        EXPECT_EQ(r.err, c.err);
        // Standard output stays empty, so the target is checked before the simulation starts and
        // not after its counts are printed.
        EXPECT_EQ(r.out, "") << "nothing runs";
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"a.flarion", "folder.json"}));
}

// Reads a PNG back as RGB rows from the top.
std::vector<uint8_t> ReadPng(const std::string& bytes, int& width, int& height)
{
    int channels = 0;
    // The last argument asks for three channels whatever the file has; `channels` receives the
    // file's own number and is not used.
    uint8_t* data =
        stbi_load_from_memory(reinterpret_cast<const uint8_t*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 3);
    std::vector<uint8_t> rgb;
    // Undecodable bytes give a null pointer and so an empty result, which the caller notices by
    // its size. Freeing null is allowed, so both cases share the line below.
    if (data)
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return rgb;
}

TEST_F(Cli, RenderDrawsTheSceneIntoAPngOfTheSize)
{
    Write("random.flarion", kRandomEmitter);
    const ProcessResult r = RunQuietly({"render", "random.flarion", "--seed", "3", "--dt", "0.1",
                                        "--steps", "20", "--size", "96x64", "-o", "a.png"});
    ASSERT_EQ(r.exitCode, 0);
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = ReadPng(Read("a.png"), width, height);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 64);
    // An ASSERT, because the loop below steps through whole pixels: 96 * 64 = 6144 of them, three
    // bytes each.
    ASSERT_EQ(rgb.size(), 96u * 64u * 3u);
    // The clear colour is the options' black; the grid is yellow, the
    // particles white.
    size_t lit = 0;
    size_t white = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
    {
        // The additions come before the comparison, so this adds 1 for a pixel with any channel
        // above zero.
        lit += rgb[i] + rgb[i + 1] + rgb[i + 2] > 0;
        // Blue alone is tested: yellow has red and green but no blue, so grid lines don't count
        // here.
        white += rgb[i + 2] > 100;
    }
    // 6144 / 20 is 307 in whole numbers, so about one pixel in twenty has to differ from black.
    EXPECT_GT(lit, 96u * 64u / 20) << "more than the clear colour";
    EXPECT_GT(white, 20u) << "the particles' blue, which the yellow grid has none of";
}

TEST_F(Cli, RenderWritesNoPictureWhereItCannot)
{
    New("a.flarion");
    Write("damaged.flarion", "not a document");
    // The arguments that all the runs share. They are valid, so a refusal is due to the document
    // or the output path that varies.
    const std::vector<std::string> run{"--seed",  "1", "--dt",   "0.1",
                                       "--steps", "1", "--size", "8x8"};
    auto render = [&](const char* document, const std::string& output)
    {
        std::vector<std::string> args{"render", document};
        args.insert(args.end(), run.begin(), run.end());
        args.push_back("-o");
        args.push_back(output);
        return RunCli(args);
    };
    ProcessResult r = render("a.flarion", "no/such/a.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: The folder 'no/such' does not exist.\n");
    r = render("a.flarion", ".");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: '.' is a folder, not a file.\n");
    // The output path is fine here, so the answer comes from the document: 2, as `validate` gives
    // for it.
    r = render("damaged.flarion", "a.png");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "fatal error: 'damaged.flarion' is not a valid flarion document.\n");
    // A folder nobody may write to, not even root.
    r = render("a.flarion", "/proc/flarions-cli-test.png");
    EXPECT_EQ(r.exitCode, 1);
    // The text after the colon is the system's own reason and can vary, so just the beginning is
    // compared.
    EXPECT_EQ(r.err.rfind("error: Cannot write '/proc/flarions-cli-test.png': ", 0), 0u) << r.err;
    EXPECT_EQ(Files(), (std::set<std::string>{"a.flarion", "damaged.flarion"}));
}

TEST_F(Cli, AFolderThatTakesNoFilesIsReported)
{
    // Permission bits don't stop root, so the writes below would succeed and the test would fail
    // for no reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    New("a.flarion");
    // Readable and searchable but not writable. The folder exists, so the check for a missing
    // folder passes and the failure comes when the file is created.
    mkdir((work / "locked").c_str(), 0555);
    const ProcessResult json = RunCli({"simulate", "a.flarion", "--seed", "1", "--dt", "0.1",
                                    "--steps", "3", "--json", "locked/a.json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.err, "error: Cannot write 'locked/a.json': Permission denied\n");
    const ProcessResult exported = RunCli({"export", "a.flarion", "locked/a.rfx"});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_EQ(exported.err, "error: Cannot write 'locked/a.rfx': Permission denied\n");
    // Write permission is given back before the last check, so the folder can be cleared away even
    // if a run left something in it.
    chmod((work / "locked").c_str(), 0755);
    // Looks for leftovers under any name, a partly written file as well as the output itself.
    EXPECT_TRUE(std::filesystem::is_empty(work / "locked"));
}

TEST_F(Cli, BenchPrintsEachStageAndTheParticles)
{
    New("a.flarion");
    const ProcessResult r =
        RunQuietly({"bench", "a.flarion", "--seconds", "0.5", "--size", "160x120"});
    ASSERT_EQ(r.exitCode, 0);
    std::vector<std::string> lines;
    // Cuts the output at its newlines. `start` moves past the newline each round, so the closing
    // newline adds no empty line and empty output gives no lines.
    for (size_t start = 0; start < r.out.size();)
    {
        const size_t end = r.out.find('\n', start);
        lines.push_back(r.out.substr(start, end - start));
        start = end + 1;
    }
    // One line for the frames, three for the stages and one for the particles. Stopping here keeps
    // the indexes below in range.
    ASSERT_EQ(lines.size(), 5u) << r.out;
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(lines[0], "frames: 30 of 1/60 s, 160x120 pixels");
    const char* stages[] = {"update", "build", "draw"};
    for (int i = 0; i < 3; ++i)
    {
        double mean = -1;
        double worst = -1;
        // The stage's name becomes part of the pattern, so sscanf finds both numbers just when the
        // line belongs to that stage. Times vary from machine to machine, so they are held against
        // each other: the worst frame can't be below the mean.
        const std::string format = std::string(stages[i]) + ": mean %lf ms, worst %lf ms per frame";
        EXPECT_EQ(std::sscanf(lines[1 + i].c_str(), format.c_str(), &mean, &worst), 2)
            << lines[1 + i];
        EXPECT_GE(mean, 0.0);
        EXPECT_GE(worst, mean);
    }
    // One particle a second for half a second: none yet.
    EXPECT_EQ(lines[4], "particles: 0 at the end, 0 at most");
}

} // namespace
