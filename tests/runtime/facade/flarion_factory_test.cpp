/*
 * Runs the plug-in factory against a folder of fixture libraries and checks what it loads,
 * refuses, unloads, creates and exports. The fixtures count the calls they get; a probe opens the
 * same library through a handle of its own and reads those counters, so a test can see the
 * factory's effect from the plug-in's side. Counts last as long as the library stays in memory, so
 * the tests compare differences. The test fixture publishes a facade before the factory loads and
 * withdraws it only after the factory has unloaded. Tests that need odd files or folders build
 * them under the temporary directory and remove them afterwards.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;
using Flarion::ExportErrors;
using Flarion::FlarionFactory;
using Flarion::FlarionFx;
using Flarion::PluginHeader;

namespace
{

// The folder is set by the build. Besides the libraries named below it holds a text file, which
// the factory has to pass over.
const fs::path kPlugins = FIXTURE_PLUGIN_DIR;
// The fixtures the factory accepts, in load order; two names come twice.
const std::vector<std::string> kAccepted = {
    "Typed Fixture",   "Export Fixture", "Full Fixture",  "Second Fixture",
    "Untyped Fixture", "Typed Fixture",  "Second Fixture"};
const int kAcceptedCount = static_cast<int>(kAccepted.size());
// One more file than there are accepted plug-ins: f_no_info.so is a library that does not describe
// itself. The order is that of the file names, and the expected unload counts further down are
// matched to it by index.
const char* const kFixtureFiles[] = {"a_typed.so",   "b_exporter.so", "c_full.so",
                                     "d_second.so",  "e_untyped.so",  "f_no_info.so",
                                     "h_typed_twin.so", "i_second_twin.so"};

// What a fixture plug-in counts, read through a handle of the test's own.
class FixtureProbe
{
public:
    // Opening a library that is already loaded gives the same module, so the probe and the factory
    // share one set of counters whichever of them comes first. A constructor cannot use ASSERT, so
    // a failed open is only recorded.
    explicit FixtureProbe(const char* file)
    {
        EXPECT_TRUE(library_.Open(CString((kPlugins / file).string()))) << file;
    }
    int InfoCalls() const { return Call<int>("FixtureInfoCalls"); }
    int UnloadCalls() const { return Call<int>("FixtureUnloadCalls"); }
    // The value of flarxAPI as the plug-in saw it. FacadeAddress gives the address of the variable
    // instead, which tells one shared pointer from two that happen to hold the same value.
    Flarx* FacadeSeen() const { return Call<Flarx*>("FixtureFacadeSeen"); }
    Flarx** FacadeAddress() const { return Call<Flarx**>("FixtureFacadeAddress"); }
    void* Handle() const { return library_.GetHandle(); }
    // Gives the fixture a function to call with its own name when it is unloaded; null switches
    // that off. The function must stay valid while it is set, since the factory may unload later.
    void SetUnloadLog(void (*log)(const char*)) const
    {
        auto set = reinterpret_cast<void (*)(void (*)(const char*))>(
            library_.Symbol("FixtureSetUnloadLog"));
        ASSERT_NE(set, nullptr);
        set(log);
    }

private:
    // Looks the function up on each call and treats it as taking no arguments, so T has to match
    // what the fixture really returns. A missing function is recorded as a failure and gives T(),
    // which is 0 or null.
    template <typename T>
    T Call(const char* name) const
    {
        auto f = reinterpret_cast<T (*)()>(library_.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f ? f() : T();
    }
    // Keeps the library in memory as long as the probe lives, so the counters can still be read
    // after the factory has unloaded it.
    Platform::DynamicLibrary library_;
};

// Copies the list into standard strings, so that it can be compared with a braced list and printed
// when the comparison fails.
std::vector<std::string> Strings(const CStringList& list)
{
    std::vector<std::string> out;
    for (const CString& s : list)
        out.push_back(s.str());
    return out;
}

class FlarionFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { flarxAPI = &facade; }
    // Unloads while the facade is still published, because the plug-ins' unload entry points run
    // now and may use it. A test that has already unloaded loses nothing, as a second Unload does
    // nothing.
    void TearDown() override
    {
        factory.Unload();
        flarxAPI = nullptr;
    }

    // The pointers lead to the factory's own records, which Unload forgets, so they must not be
    // used after it.
    std::vector<const PluginHeader*> Plugins() const
    {
        FlarionFactory::PluginList list;
        factory.ListPlugins(list);
        return std::vector<const PluginHeader*>(list.begin(), list.end());
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const PluginHeader* plugin : Plugins())
            names.push_back(plugin->name.str());
        return names;
    }
    // Gives the first record of the name. Two names occur twice, so "Typed Fixture" means
    // a_typed.so, which cannot create, and "Second Fixture" means d_second.so; the twins loaded
    // later are not reached this way.
    const PluginHeader* Plugin(const char* name) const
    {
        for (const PluginHeader* plugin : Plugins())
            if (plugin->name == name)
                return plugin;
        ADD_FAILURE() << "no plug-in " << name;
        return nullptr;
    }

    // Declared before the factory, so the factory is destroyed first and the facade outlives it.
    Flarx facade;
    FlarionFactory factory;
};

TEST_F(FlarionFactoryTest, LoadsTheLibrariesThatDescribeThemselvesInFileOrder)
{
    EXPECT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    ASSERT_EQ(Names(), kAccepted) << "no info and text file skipped";

    // One row for each accepted plug-in, in load order. The flags say which entry points the
    // record must have and whether the factory should judge it usable.
    struct Expected
    {
        const char* name;
        std::vector<std::string> fxTypes, filters;
        bool create, exportSystem, unload, usable;
    };
    // The rows show when a plug-in is usable: it can create and names effect types, or it can
    // export and names filters. The first row has a type but no way to create it, and the untyped
    // fixture has both entry points but names nothing, so neither is usable.
    const Expected expected[] = {
        {"Typed Fixture", {"Ghost"}, {}, false, false, false, false},
        {"Export Fixture", {}, {"Plain List (*.txt)|*.txt"}, false, true, true, true},
        {"Full Fixture",
         {"Spark", "Smoke"},
         {"Fixture Scene (*.fxs)|*.fxs"},
         true,
         true,
         true,
         true},
        {"Second Fixture", {"Spark"}, {}, true, false, false, true},
        {"Untyped Fixture", {}, {}, true, true, true, false},
        {"Typed Fixture", {"Ghost"}, {}, true, false, true, true},
        {"Second Fixture", {"Spark", "Smoke"}, {}, true, false, true, true},
    };
    const std::vector<const PluginHeader*> plugins = Plugins();
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(plugins.size(), std::size(expected));
    for (size_t i = 0; i < plugins.size(); ++i)
    {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const PluginHeader* plugin = plugins[i];
        EXPECT_EQ(plugin->name, e.name);
        EXPECT_EQ(plugin->version, "1.0 Build(20)");
        EXPECT_EQ(plugin->description, CString("The ") + e.name + " of the factory tests.");
        EXPECT_EQ(Strings(plugin->fxTypes), e.fxTypes);
        EXPECT_EQ(Strings(plugin->exportFilters), e.filters);
        EXPECT_EQ(plugin->createFx != nullptr, e.create);
        EXPECT_EQ(plugin->exportSystem != nullptr, e.exportSystem);
        EXPECT_EQ(plugin->unload != nullptr, e.unload);
        EXPECT_EQ(plugin->usable, e.usable)
            << "computed by the factory, not taken from the plug-in";
        EXPECT_NE(plugin->module, nullptr);
    }
    // The module is the library itself, whatever the plug-in wrote there.
    FixtureProbe full("c_full.so");
    EXPECT_EQ(Plugin("Full Fixture")->module, full.Handle());

    // One facade in the process: the plug-in saw the test's.
    EXPECT_EQ(full.FacadeSeen(), &facade);
    EXPECT_EQ(full.FacadeAddress(), &flarxAPI);
}

TEST_F(FlarionFactoryTest, LoadingAFolderAgainSkipsWhatIsLoaded)
{
    FixtureProbe full("c_full.so");
    // Read before the load, because other tests in this process may have raised the counter
    // already.
    const int infoCalls = full.InfoCalls();
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    EXPECT_EQ(factory.Load(kPlugins.c_str()), 0);
    // The same folder spelled with a slash at the end: loaded files must be recognised however the
    // folder is written.
    EXPECT_EQ(factory.Load((kPlugins.string() + "/").c_str()), 0);
    EXPECT_EQ(Names(), kAccepted);
    // Three loads, but the plug-in was asked to describe itself once: the repeats pass over the
    // file without calling into it again.
    EXPECT_EQ(full.InfoCalls(), infoCalls + 1);

    const int unloadCalls = full.UnloadCalls();
    factory.Unload();
    // The repeated loads must not lead to repeated unloads.
    EXPECT_EQ(full.UnloadCalls(), unloadCalls + 1);
}

TEST_F(FlarionFactoryTest, UnloadCallsEachUnloadEntryPointOnceAndForgetsEveryRecord)
{
    std::vector<std::unique_ptr<FixtureProbe>> probes;
    std::vector<int> before;
    // The probes are opened first and kept to the end, so no library leaves memory and resets its
    // counter while the factories come and go.
    for (const char* file : kFixtureFiles)
    {
        probes.push_back(std::make_unique<FixtureProbe>(file));
        before.push_back(probes.back()->UnloadCalls());
    }
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    factory.Unload();
    EXPECT_TRUE(Plugins().empty());
    EXPECT_EQ(factory.GetPluginCount(), 0);
    // Nothing is loaded any more, so this must not call an entry point again. If it did, the
    // differences below would be 3 and not 2.
    factory.Unload();
    {
        FlarionFactory other;
        ASSERT_EQ(other.Load(kPlugins.c_str()), kAcceptedCount);
    } // the destructor unloads

    // Loaded by both factories, unloaded once by each; never unloaded when
    // not accepted.
    const int expected[] = {0, 2, 2, 0, 2, 0, 2, 2};
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->UnloadCalls() - before[i], expected[i]) << kFixtureFiles[i];

    // After an unload the folder loads afresh.
    EXPECT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
}

// The hook given to the plug-ins is a plain function pointer with no room for context, so the list
// it writes to has to be reached through a global. It is set only while the order test runs.
std::vector<std::string>* g_unloads = nullptr;

// Called by the fixtures during Unload. It uses g_unloads without a check, so the pointer has to
// be set before any fixture is given this hook.
void LogUnload(const char* file)
{
    g_unloads->push_back(file);
}

TEST_F(FlarionFactoryTest, UnloadCallsTheUnloadEntryPointsInLoadOrder)
{
    std::vector<std::unique_ptr<FixtureProbe>> probes;
    for (const char* file : kFixtureFiles)
        probes.push_back(std::make_unique<FixtureProbe>(file));
    std::vector<std::string> unloads;
    g_unloads = &unloads;
    // The list must be in place before the hooks, and the hooks before the unload.
    for (const auto& probe : probes)
        probe->SetUnloadLog(&LogUnload);
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    factory.Unload();
    // The hooks go first and the pointer after them. TearDown unloads again when the local list no
    // longer exists, so no fixture may still hold the hook by then.
    for (const auto& probe : probes)
        probe->SetUnloadLog(nullptr);
    g_unloads = nullptr;
    // Five names from eight files: a_typed and d_second have no unload entry point, and f_no_info
    // was not accepted.
    EXPECT_EQ(unloads, (std::vector<std::string>{"b_exporter", "c_full", "e_untyped",
                                                 "h_typed_twin", "i_second_twin"}));
}

TEST_F(FlarionFactoryTest, FoldersWithoutPluginsLoadNothing)
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    const fs::path empty =
        fs::temp_directory_path() / ("flarions_no_plugins_" + std::to_string(getpid()));
    fs::create_directories(empty);
    // Remembered because a search through the folder must not move the process: the current
    // directory is compared after each load.
    const fs::path cwd = fs::current_path();
    const std::string folders[] = {empty.string(), (empty / "missing").string(), ""};
    for (const std::string& folder : folders)
    {
        EXPECT_EQ(factory.Load(folder.c_str()), 0) << folder;
        EXPECT_EQ(fs::current_path(), cwd);
    }
    // A null folder counts as one without plug-ins and gives 0.
    EXPECT_EQ(factory.Load(nullptr), 0);
    EXPECT_TRUE(Plugins().empty());
    fs::remove_all(empty);
}

// A relative folder would be found from wherever the program was started:
// it is refused, with a message, and the current directory is left alone.
TEST_F(FlarionFactoryTest, RefusesRelativeFoldersWithAMessage)
{
    // Deeper than any fixed-size buffer for the current directory.
    fs::path deep = fs::temp_directory_path() / ("flarions_deep_" + std::to_string(getpid()));
    // Keeps the top folder, as the loop below extends deep, and the clean-up has to remove the
    // whole chain.
    const fs::path root = deep;
    // Each step adds a slash and 40 letters. From a start of 22 characters, six steps give 268,
    // still within 300, and the seventh gives 309 and ends the loop.
    while (deep.string().size() <= 300)
        deep /= std::string(40, 'd');
    fs::create_directories(deep);
    const fs::path cwd = fs::current_path();
    // Makes the long path the current directory, so the relative folder below really is relative
    // to it.
    fs::current_path(deep);

    Platform::MessageRecorder messages;
    {
        const Platform::ScopedMessageSink sink(messages);
        // This path does lead to the fixtures from here, so the refusal comes from its form and
        // not from a folder that cannot be found.
        const fs::path relative = fs::relative(kPlugins, deep);
        ASSERT_TRUE(relative.is_relative());
        EXPECT_EQ(factory.Load(relative.c_str()), 0);
        EXPECT_EQ(factory.Load("Plugins"), 0);
        EXPECT_EQ(fs::current_path(), deep);
        EXPECT_TRUE(Plugins().empty());
        // Each refused folder gives a message of its own. The second is the one examined, since
        // its text is short and fixed.
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_EQ(messages.Messages()[1].text,
                  "The plug-in folder 'Plugins' is not an absolute path, so no plug-ins were "
                  "loaded.");
        EXPECT_EQ(messages.Messages()[1].style, Platform::MsgOk | Platform::MsgIconWarning);
        // The same factory in the same directory accepts the absolute path, so an earlier refusal
        // leaves nothing behind that blocks a later load.
        EXPECT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
        EXPECT_EQ(messages.Messages().size(), 2u) << "the fixtures are all to be trusted";
    }

    // The process has to leave the deep folder before it is removed, or the tests that follow
    // would start in a directory that no longer exists.
    fs::current_path(cwd);
    fs::remove_all(root);
}

// Code runs only from files no one else can have put there or changed; the
// others are named, with the reason, in one message.
TEST_F(FlarionFactoryTest, SkipsFilesThatCannotBeTrustedNamingEach)
{
    const fs::path dir =
        fs::temp_directory_path() / ("flarions_untrusted_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Two copies of one good library. The first stays as it is and must load; the second differs
    // only in its permissions, so those alone explain its refusal.
    for (const char* name : {"a_full.so", "b_shared.so"})
        fs::copy_file(kPlugins / "c_full.so", dir / name);
    fs::permissions(dir / "b_shared.so", fs::perms::group_write, fs::perm_options::add);
    // The target is a fixture that loads from its own folder, so it is the link that is refused,
    // not what it points to.
    fs::create_symlink(kPlugins / "d_second.so", dir / "c_link.so");
    // Opening a pipe for reading normally waits for a writer, so a factory that opened the file
    // before looking at its kind could hang here.
    ASSERT_EQ(mkfifo((dir / "d_pipe.so").c_str(), 0600), 0);
    fs::create_directory(dir / "e_folder.so"); // folders are passed over without a word

    Platform::MessageRecorder messages;
    {
        const Platform::ScopedMessageSink sink(messages);
        // Only a_full.so loads; the bad files beside it do not stop it.
        EXPECT_EQ(factory.Load(dir.c_str()), 1);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Full Fixture"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // One message for the whole folder, in file name order, with one line and one reason for each
    // refused file. The folder e_folder.so is not listed although its name ends like a library.
    const std::string expected =
        "These files of the plug-in folder were not loaded, as their code cannot be trusted:\n'" +
        (dir / "b_shared.so").string() + "': other users may write to it.\n'" +
        (dir / "c_link.so").string() + "': it is a symbolic link.\n'" +
        (dir / "d_pipe.so").string() + "': it is not a regular file.";
    EXPECT_EQ(messages.Messages()[0].text, expected);
    EXPECT_EQ(messages.Messages()[0].caption, "Flarions");
    // The plug-in is let go before its file is deleted.
    factory.Unload();
    fs::remove_all(dir);
}

// Found from the program's own file, never from the current directory.
TEST_F(FlarionFactoryTest, TheProgramPluginFolderIsBesideTheProgram)
{
    Platform::MessageRecorder messages;
    const Platform::ScopedMessageSink sink(messages);
    // On Linux this link leads to the running program's file, which gives the test a path worked
    // out independently of the factory.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(FlarionFactory::ProgramPluginFolder(),
              CString((program.parent_path() / "Plugins").string()));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FlarionFactoryTest, CreateFxByNameFallsBackToTheFirstPluginThatCanCreate)
{
    struct Case
    {
        const char* plugin;
        const char* fxType;
        const char* madeBy; // null: no effect
    };
    // A name must match exactly: "second fixture" in small letters counts as unknown and falls
    // back. Of the plug-ins in load order, the first two cannot create, so the full fixture
    // answers for unknown names. It has no "Ghost", and the later twin that has one is not asked,
    // so that case gives no effect.
    const Case cases[] = {
        {"Full Fixture", "Smoke", "Full Fixture"},
        {"Second Fixture", "Spark", "Second Fixture"},
        // The first plug-in of the name that can create answers, and its
        // answer stands, even when another could make it (the later one of
        // the same name, among others).
        {"Second Fixture", "Smoke", nullptr},
        // Not usable, but asked by name all the same.
        {"Untyped Fixture", "Spark", "Untyped Fixture"},
        // The first of the name cannot create: the next of the name is asked.
        {"Typed Fixture", "Ghost", "Typed Fixture"},
        {"Typed Fixture", "Spark", nullptr},
        // When none of the name can create, the first that can is asked.
        {"Nobody", "Spark", "Full Fixture"},
        {"second fixture", "Spark", "Full Fixture"},
        {"Nobody", "Ghost", nullptr},
    };
    // Before the load there is nobody to ask, not even as a fall-back, and the answer is null.
    EXPECT_EQ(factory.CreateFx("Full Fixture", "Spark"), nullptr) << "nothing loaded";
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.fxType);
        // The effect is deleted at the end of each pass, well before TearDown unloads the plug-in
        // that made it.
        std::unique_ptr<FlarionFx> fx(factory.CreateFx(CString(c.plugin), CString(c.fxType)));
        if (!c.madeBy)
        {
            EXPECT_EQ(fx, nullptr);
            continue;
        }
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetPluginName(), c.madeBy);
        EXPECT_EQ(fx->GetFxType(), c.fxType);
    }
}

TEST_F(FlarionFactoryTest, CreateFxByRecordAsksOnlyThatUsablePlugin)
{
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    struct Case
    {
        const char* plugin;
        const char* fxType;
        bool made;
    };
    // Plugin gives the first record of a name. That is why "Smoke" from "Second Fixture" fails:
    // the first of that name makes only "Spark", and asking by record does not move on to its
    // twin.
    const Case cases[] = {
        {"Full Fixture", "Spark", true},     {"Second Fixture", "Spark", true},
        {"Full Fixture", "Ghost", false},    {"Second Fixture", "Smoke", false},
        {"Typed Fixture", "Ghost", false},   // no create entry point, no fall-back
        {"Untyped Fixture", "Spark", false}, // can create, but is not usable
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.fxType);
        std::unique_ptr<FlarionFx> fx(factory.CreateFx(Plugin(c.plugin), CString(c.fxType)));
        EXPECT_EQ(fx != nullptr, c.made);
        if (fx)
        {
            EXPECT_EQ(fx->GetPluginName(), c.plugin);
        }
    }
    EXPECT_EQ(factory.CreateFx(nullptr, "Spark"), nullptr);
    // Equal in content but at another address: a record counts as the factory's own by being that
    // object, not by looking like it.
    const PluginHeader copy = *Plugin("Full Fixture");
    EXPECT_EQ(factory.CreateFx(&copy, "Spark"), nullptr) << "not one of the factory's records";
}

TEST_F(FlarionFactoryTest, ExportGoesOnlyToUsableLoadedPluginsThatCanExport)
{
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    const fs::path dir =
        fs::temp_directory_path() / ("flarions_export_" + std::to_string(getpid()));
    fs::create_directories(dir);
    Flarion::FlarionSystem system("Scene");
    // The test keeps ownership of both effects, and the system only lists them. They are declared
    // after the system and so are destroyed before it, which is why they have to be taken out of
    // it at the end.
    std::unique_ptr<FlarionFx> spark(factory.CreateFx("Full Fixture", "Spark"));
    std::unique_ptr<FlarionFx> other(factory.CreateFx("Second Fixture", "Spark"));
    system.AddFlarion(spark.get());
    system.AddFlarion(other.get());
    const PluginHeader copy = *Plugin("Full Fixture");

    struct Case
    {
        const PluginHeader* plugin;
        const char* extension;
        bool result;
        const char* file; // what the plug-in wrote, null when it was not asked
        int warnings, fatalErrors;
    };
    // What the fixtures write: the system's name, then a line for each effect in the order added.
    // The cases point into this string, so it has to outlive them.
    const std::string scene = "Scene\nFull Fixture/Spark\nSecond Fixture/Spark\n";
    // The warnings tell who did the work: the full fixture gives one and the export fixture two. A
    // case the factory turns away itself leaves no messages at all, unlike the plug-in's own
    // refusal, which brings a fatal error.
    const Case cases[] = {
        {Plugin("Full Fixture"), "fxs", true, scene.c_str(), 1, 0},
        {Plugin("Export Fixture"), "txt", true, scene.c_str(), 2, 0}, // exports only
        // The plug-in's own refusal comes back with its messages.
        {Plugin("Full Fixture"), "rfx", false, nullptr, 0, 1},
        {Plugin("Second Fixture"), "fxs", false, nullptr, 0, 0},  // no export entry point
        {Plugin("Typed Fixture"), "fxs", false, nullptr, 0, 0},   // not usable, no entry point
        {Plugin("Untyped Fixture"), "fxs", false, nullptr, 0, 0}, // can export, not usable
        {&copy, "fxs", false, nullptr, 0, 0},                     // not the factory's record
        {nullptr, "fxs", false, nullptr, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets a file name of its own, out0 to out7, so a file written by one cannot be
        // taken for the output of another when its absence is checked.
        const fs::path file = dir / ("out" + std::to_string(n++));
        SCOPED_TRACE(file.string());
        // Fresh for each case, so the counts below are not sums over several exports.
        ExportErrors errors;
        EXPECT_EQ(factory.Export(c.plugin, CString(file.string()), c.extension, system, errors),
                  c.result);
        EXPECT_EQ(errors.GetWarnings().GetCount(), c.warnings);
        EXPECT_EQ(errors.GetErrors().GetCount(), 0);
        EXPECT_EQ(errors.GetFatalErrors().GetCount(), c.fatalErrors);
        if (c.file)
        {
            EXPECT_EQ(TestSupport::ReadWholeFile(file), c.file);
        }
        else
        {
            EXPECT_FALSE(fs::exists(file));
        }
    }
    // Has to come before the pointers delete the effects, or the system would be destroyed while
    // still listing them.
    system.RemoveFlarion(spark.get(), false);
    system.RemoveFlarion(other.get(), false);
    fs::remove_all(dir);
}

TEST_F(FlarionFactoryTest, EffectsThatOutliveTheirPluginStillFindItsCode)
{
    // Only the factory holds the library here, and the plug-in has no unload
    // entry point; deleting the effect after the unload runs its code.
    ASSERT_EQ(factory.Load(kPlugins.c_str()), kAcceptedCount);
    // Made by d_second.so, the first plug-in of that name. No probe is opened in this test, as its
    // handle would keep the library in memory and hide the point.
    FlarionFx* fx = factory.CreateFx("Second Fixture", "Spark");
    ASSERT_NE(fx, nullptr);
    // The factory forgets its records here, but the library's code has to stay in memory: the
    // update, the type query and the delete below still need it.
    factory.Unload();
    fx->Update(0.5f);
    EXPECT_EQ(fx->GetFxType(), "Spark");
    delete fx;
}

} // namespace
