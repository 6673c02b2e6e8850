// How an export picks its plug-ins from the extension, with real plug-ins
// loaded by the factory.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/plugin_header.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/export_choice.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace
{

TEST(ExportChoice, AFilterMatchesTheExtensionByItsLastCharactersIgnoringCase)
{
    struct Case
    {
        const char* filter;
        const char* extension;
        bool matches;
    };
    // The extension is compared with the end of the filter, so "fx" matches "*.rfx" while "rfxx"
    // does not. An empty extension is refused although every string ends with it, and an extension
    // longer than the filter, as "a.rfx" against "rfx", cannot match.
    const Case cases[] = {
        {"Railix Effect (*.rfx)|*.rfx", "rfx", true},
        {"Railix Effect (*.rfx)|*.rfx", "RFX", true},
        {"Railix Effect (*.rfx)|*.rfx", "Rfx", true},
        {"Railix Effect (*.rfx)|*.rfx", "fx", true},
        {"Railix Effect (*.rfx)|*.rfx", "rfxx", false},
        {"Railix Effect (*.rfx)|*.rfx", "tga", false},
        {"Railix Effect (*.rfx)|*.rfx", "", false},
        {"rfx", "a.rfx", false},
        {"", "rfx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flarion::FilterMatchesExtension(c.filter, c.extension), c.matches)
            << c.filter << " / " << c.extension;
}

TEST(ExportChoice, TheExtensionIsWhatFollowsTheFileNamesLastDot)
{
    // A dot in a folder's name does not count, so "dir.x/effect" has no extension, and a dot at
    // the very end gives an empty one. The letters' case is kept; ignoring it is left to the
    // filter match.
    const std::pair<const char*, const char*> cases[] = {
        {"out/effect.rfx", "rfx"}, {"EFFECT.RFX", "RFX"}, {"a.tar.gz", "gz"}, {"effect", ""},
        {"dir.x/effect", ""},      {"effect.", ""},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(Flarion::ExportExtension(path), extension) << path;
}

// Loads the real plug-ins into a facade of its own for each test and publishes that facade through
// flarxAPI for as long as the test lives.
class ExportPlugins : public ::testing::Test
{
protected:
    ExportPlugins()
    {
        flarxAPI = &facade;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and a
        // constructor does not allow that.
        EXPECT_EQ(facade.Init(SCENE_PLUGIN_DIR), 3);
    }
    ~ExportPlugins() override { flarxAPI = nullptr; }

    // Exports and notes which plug-in answered what.
    std::vector<std::string> Export(const std::string& name, const char* extension)
    {
        std::vector<std::string> answers;
        // The callback notes each plug-in's answer as text, such as "First Exporter ok", in the
        // order the plug-ins are asked. The captured vector is local, so the callback must not be
        // kept beyond this call.
        const int count = Flarion::ExportByExtension(
            facade.GetFlarionFactory(), (folder / name).c_str(), extension, system,
            [&](const Flarion::PluginHeader& plugin, bool ok, const Flarion::ExportErrors& errors)
            {
                answers.push_back(plugin.name.str() + (ok ? " ok" : " failed") +
                                  (errors.IsEmpty() ? "" : " with messages"));
            });
        // The returned count covers the plug-ins that were asked, whether or not their export
        // succeeded, so it has to equal the number of callbacks.
        EXPECT_EQ(count, static_cast<int>(answers.size()));
        return answers;
    }

    Flarx facade;
    TestSupport::TempFolder folder;
    Flarion::FlarionSystem system{"Scene"};
};

TEST_F(ExportPlugins, TheFilterTextHoldsTheUsablePluginsFiltersInLoadOrder)
{
    // Every filter is followed by '|', the last one included, and keeps its own spelling, as
    // "*.FXS" shows.
    EXPECT_EQ(Flarion::ExportFilterText(facade.GetFlarionFactory()),
              "Plain List (*.txt)|*.txt|Fixture Scene (*.fxs)|*.fxs|"
              "Scene Copy (*.FXS)|*.FXS|Scene Again (*.fxs)|*.fxs|");
    // A facade that was never initialised has no plug-ins loaded, which must give an empty text
    // rather than a stray separator.
    Flarx none;
    EXPECT_EQ(Flarion::ExportFilterText(none.GetFlarionFactory()), "");
}

TEST_F(ExportPlugins, EveryUsablePluginWithAMatchingFilterExportsOnceInLoadOrder)
{
    // Three filters end in "fxs" in one case or another, yet two plug-ins answer: a plug-in is
    // asked once, however many of its filters match.
    EXPECT_EQ(Export("a.fxs", "fxs"),
              (std::vector<std::string>{"First Exporter ok", "Second Exporter ok"}));
    // Both exporters open the same path and each opening truncates the file, so one line is left
    // and it names the later plug-in.
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.fxs"), "Second Exporter: Scene\n")
        << "the last one wrote last";
    EXPECT_EQ(Export("b.txt", "TXT"), std::vector<std::string>{"First Exporter ok"});
    EXPECT_EQ(Export("c.zip", "zip"), std::vector<std::string>{});
    EXPECT_EQ(Export("d", ""), std::vector<std::string>{});
    // With no matching filter no plug-in runs, so not even an empty file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder / "c.zip"));
}

} // namespace
