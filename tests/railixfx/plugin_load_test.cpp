#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "attrview/property_editor_factory.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/abc_property_writer.h"
#include "platform/dynamic_library.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "tests/railixfx/registrations.h"
#include "tests/support/string_list.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace
{

using RailixTest::Entries;

// The built plug-in binds every symbol it uses against the libraries it
// links, as the editor's loader requires; a class it uses whose type
// information the support library keeps to itself makes this fail.
TEST(RailixFxModuleTest, LoadsWithEverySymbolBound)
{
    Platform::DynamicLibrary library;
    EXPECT_TRUE(library.Open(RAILIXFX_MODULE_PATH)) << library.GetError().str();
}

using TestSupport::Strings;

// The plug-in as the editor loads it: the factory of a published facade,
// pointed at the folder the build puts the plug-in in.
class RailixFxPluginTest : public ::testing::Test
{
protected:
    RailixFxPluginTest() { flarxAPI = &facade; }
    ~RailixFxPluginTest() override
    {
        factory.Unload();
        if (flarxAPI == &facade)
            flarxAPI = nullptr;
    }

    const Flarion::PluginHeader* LoadPlugin()
    {
        EXPECT_EQ(factory.Load(RAILIXFX_PLUGIN_DIR), 1);
        Flarion::FlarionFactory::PluginList plugins;
        factory.ListPlugins(plugins);
        return plugins.IsEmpty() ? nullptr : *plugins.Begin();
    }

    Flarx facade;
    Flarion::FlarionFactory factory;
};

TEST_F(RailixFxPluginTest, TellsWhoItIsAndWhatItMakes)
{
    const Flarion::PluginHeader* plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name, "Railix Fx");
    EXPECT_EQ(plugin->version, "1.0 Build(20)");
    EXPECT_NE(plugin->description.Find("Railix"), -1) << plugin->description.str();
    EXPECT_EQ(Strings(plugin->fxTypes), std::vector<std::string>{"Emitter"});
    EXPECT_EQ(Strings(plugin->exportFilters), std::vector<std::string>{"Railix Effect (*.rfx)|*.rfx"});
    EXPECT_TRUE(plugin->usable);
    EXPECT_NE(plugin->createFx, nullptr);
    EXPECT_NE(plugin->exportSystem, nullptr);
    EXPECT_NE(plugin->unload, nullptr);
}

TEST_F(RailixFxPluginTest, MakesEmittersByTheirExactTypeName)
{
    const Flarion::PluginHeader* plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    std::unique_ptr<Flarion::FlarionFx> emitter(factory.CreateFx(plugin, "Emitter"));
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetFxType(), "Emitter");
    EXPECT_EQ(emitter->GetPluginName(), "Railix Fx");
    EXPECT_EQ(emitter->GetName(), "Emitter");
    for (const char* type : {"emitter", "EMITTER", "Emitter ", "", "Smoke"})
        EXPECT_EQ(factory.CreateFx(plugin, type), nullptr) << '"' << type << '"';

    // Exported through the factory, as the editor's export command does.
    TestSupport::TempFolder folder;
    const fs::path target = folder / "scene.rfx";
    Flarion::FlarionSystem system("Flarion");
    system.AddFlarion(emitter.get());
    Flarion::ExportErrors errors;
    EXPECT_TRUE(factory.Export(plugin, target.c_str(), "rfx", system, errors));
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(fs::file_size(target), 388u);
    system.RemoveFlarion(emitter.get(), false);
    // Effects go before the library that made them.
    emitter.reset();
}

// The KUID property's type id.
constexpr int kKUIDTypeId = 1010;

TEST_F(RailixFxPluginTest, RegistersItsKUIDSupportWhileLoaded)
{
    Flarion::ABCPropertyLoaderFactory& loaders = *facade.GetPropertyLoaders();
    Flarion::ABCPropertyWriterFactory& writers = *facade.GetPropertyWriters();
    PLib::PropertyEditorFactoryDB& editors = facade.GetEditorFactory();
    const auto loadersBefore = Entries(loaders.GetLoaders());
    const auto writersBefore = Entries(writers.GetWriters());
    const auto editorsBefore = Entries(editors);
    ASSERT_EQ(loaders.Find(kKUIDTypeId), nullptr);
    ASSERT_FALSE(editors.CanCreate("KUID"));

    // Twice, so that a second load after an unload registers afresh.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_NE(LoadPlugin(), nullptr);
        const Flarion::ABCPropertyLoader* loader = loaders.Find(kKUIDTypeId);
        const Flarion::ABCPropertyWriter* writer = writers.Find(kKUIDTypeId);
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(writer, nullptr);
        EXPECT_STREQ(loader->GetTag(), "KUID");
        CString tag;
        writer->GetTagName(tag);
        EXPECT_EQ(tag, "KUID");
        auto loadersWith = loadersBefore;
        loadersWith.push_back(loader);
        auto writersWith = writersBefore;
        writersWith.push_back(writer);
        EXPECT_EQ(Entries(loaders.GetLoaders()), loadersWith);
        EXPECT_EQ(Entries(writers.GetWriters()), writersWith);
        // The property list finds an editor for the plug-in's KUID type.
        const PLib::PropertyEditorFactory* editor = editors.Find("KUID");
        ASSERT_NE(editor, nullptr);
        auto editorsWith = editorsBefore;
        editorsWith.push_back(editor);
        EXPECT_EQ(Entries(editors), editorsWith);

        factory.Unload();
        EXPECT_EQ(Entries(loaders.GetLoaders()), loadersBefore);
        EXPECT_EQ(Entries(writers.GetWriters()), writersBefore);
        EXPECT_EQ(Entries(editors), editorsBefore);
    }
}

TEST_F(RailixFxPluginTest, UnloadedAfterTheFacadeWentItTouchesNothing)
{
    ASSERT_NE(LoadPlugin(), nullptr);
    // The facade is no longer published: unloading leaves its factories and
    // registry alone, and the facade deletes the KUID support with them.
    flarxAPI = nullptr;
    factory.Unload();
    EXPECT_NE(facade.GetPropertyLoaders()->Find(kKUIDTypeId), nullptr);
    EXPECT_NE(facade.GetPropertyWriters()->Find(kKUIDTypeId), nullptr);
    EXPECT_TRUE(facade.GetEditorFactory().CanCreate("KUID"));
}

// The editor's way: the facade loads the plug-in and unloads it again when
// it goes, before its factories.
TEST(RailixFxFacadeTest, TheFacadeLoadsAndUnloadsThePlugin)
{
    auto facade = std::make_unique<Flarx>();
    flarxAPI = facade.get();
    EXPECT_EQ(facade->Init(RAILIXFX_PLUGIN_DIR), 1);
    EXPECT_NE(facade->GetPropertyLoaders()->Find(kKUIDTypeId), nullptr);
    EXPECT_TRUE(facade->GetEditorFactory().CanCreate("KUID"));
    facade.reset();
    EXPECT_EQ(flarxAPI, nullptr);
}

} // namespace
