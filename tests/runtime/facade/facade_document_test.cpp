// The facade as the command-line program and the editor use it, with real
// plug-ins and real files, and no display: load, simulate, save.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "persistence/document/camera_data.h"
#include "platform/clock.h"
#include "platform/dynamic_library.h"
#include "render/material.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "tests/support/all_types_owner.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;
using Flarion::ABCLoad;
using Flarion::ABCSave;
using Flarion::CameraData;
using Flarion::FlarionFx;
using Flarion::FlarionSystem;

namespace
{

// The folder is set by the build. The tests expect exactly two plug-ins to load from it, the
// document fixture and the full fixture.
const fs::path kPlugins = DOCUMENT_PLUGIN_DIR;
const CameraData kCamera{Vector3{0, -10, 2}, Quaternion{0, 0, 0, 1}, 10.0f};

// A system and the effects in it, deleted before the plug-ins that made
// them are unloaded, as the editor's document does.
struct Scene
{
    // Declaring the copy constructor, even as deleted, removes the implicit default one, so it is
    // asked for here. Copies are barred because two scenes holding the same effects would both
    // delete them.
    Scene() = default;
    Scene(const Scene&) = delete;
    ~Scene() { Clear(); }
    // Takes each effect out of the system before deleting it, so the list does not hold a dead
    // pointer. The first element is read afresh on each pass, as the removal changes the list. On
    // an empty system it does nothing, which lets TearDown call it ahead of the destructor.
    void Clear()
    {
        FlarionSystem::FlarionList& effects = system.GetFlarions();
        while (!effects.IsEmpty())
        {
            FlarionFx* fx = *effects.Begin();
            system.RemoveFlarion(fx, true);
            delete fx;
        }
    }
    // Gives one "plug-in/type" string for each effect, in the order of the system, for example
    // "Full Fixture/Smoke". Two scenes compare equal only if the same makers and types come in the
    // same order.
    std::vector<std::string> Effects() const
    {
        std::vector<std::string> out;
        for (const FlarionFx* fx : system.GetFlarions())
            out.push_back(fx->GetPluginName().str() + "/" + fx->GetFxType().str());
        return out;
    }
    FlarionSystem system{"Flarion"};
};

template <typename T>
void Set(PLib::PropertyOwner& owner, const char* name, const T& value)
{
    PLib::Property* property = owner.FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    EXPECT_TRUE(property->SetValue(&value, nullptr)) << name;
}

class FacadeDocument : public ::testing::Test
{
protected:
    // The facade is published before Init, so code that runs while the plug-ins load can already
    // reach it through flarxAPI. The first check catches an earlier test that left its facade
    // published.
    void SetUp() override
    {
        ASSERT_EQ(flarxAPI, nullptr);
        facade = std::make_unique<Flarx>();
        flarxAPI = facade.get();
        ASSERT_EQ(facade->Init(kPlugins.c_str()), 2);
    }
    // The effects go first, because deleting them runs code and uses services that the facade and
    // its plug-ins provide. The scenes' own destructors run later and find empty lists.
    void TearDown() override
    {
        scene.Clear();
        loaded.Clear();
        facade.reset();
        EXPECT_EQ(flarxAPI, nullptr) << "the facade clears the published pointer to itself";
    }

    // A function that returns a value cannot use ASSERT, so a failure is recorded and null comes
    // back. The effect belongs to the caller until it is added to a scene, whose Clear then
    // deletes it.
    FlarionFx* Create(const char* plugin, const char* type)
    {
        FlarionFx* fx = facade->GetFlarionFactory().CreateFx(plugin, type);
        EXPECT_NE(fx, nullptr) << plugin << "/" << type;
        return fx;
    }

    // Loads through the shared loader, so a test can read load.GetMessages() afterwards. Without a
    // message view the messages are simply collected there. The camera may be left out.
    bool Load(const fs::path& path, Scene& into, CameraData* camera = nullptr)
    {
        load.SetMessageView(nullptr);
        return load.Load(path.c_str(), &into.system, &facade->GetFlarionFactory(), camera);
    }

    // Declared ahead of the scenes because members are destroyed in reverse order: the scenes
    // would still go before the facade if TearDown had not emptied them.
    std::unique_ptr<Flarx> facade;
    TestSupport::TempFolder folder;
    Scene scene;
    Scene loaded;
    ABCLoad load;
};

TEST_F(FacadeDocument, EveryPropertyTypeSavesAndLoadsBackToTheSameText)
{
    FlarionFx* every = Create("Document Fixture", "Every Type");
    ASSERT_NE(every, nullptr);
    // The cast is unchecked: it relies on the "Settings" child of the fixture's "Every Type"
    // effect being an AllTypesOwner, the class the test shares with the plug-in.
    auto* settings = static_cast<PropertyIoTest::AllTypesOwner*>(every->FindChild("Settings"));
    ASSERT_NE(settings, nullptr);
    PropertyIoTest::SetSampleValues(*settings);
    Set(*every, "Age", 2.5f);
    Set(*every, "Name", CString("Sparks over the bridge"));
    ASSERT_NE(every->GetMaterial(), nullptr);
    Set(*every->GetMaterial(), "Z write", false);
    // Four effects from two plug-ins, alternating, so a document that grouped effects by plug-in
    // or changed their order would show in the comparisons below.
    scene.system.AddFlarion(every);
    scene.system.AddFlarion(Create("Full Fixture", "Spark"));
    scene.system.AddFlarion(Create("Document Fixture", "Plain"));
    scene.system.AddFlarion(Create("Full Fixture", "Smoke"));
    // Set on the system, not on the effects. After the load each effect is asked for its own auto
    // reset, which shows that the loader passed the setting on.
    Set(scene.system, "Auto reset", true);
    Set(scene.system, "Move speed", 4.0f);

    const fs::path first = folder / "first.flarion";
    ABCSave save;
    ASSERT_TRUE(save.Save(first.c_str(), &scene.system, &kCamera)) << save.GetError().str();
    const std::string text = TestSupport::ReadWholeFile(first);
    // These searches include the indentation and the line ends, so they check the nesting of the
    // blocks and not just the words.
    EXPECT_NE(text.find("  Camera\n"), std::string::npos);
    EXPECT_NE(text.find("    NumFx 4\n"), std::string::npos);
    EXPECT_NE(text.find("    Flarion \"Document Fixture\" \"Every Type\"\n    {\n"),
              std::string::npos);
    EXPECT_NE(text.find("      Material \"Fixture Material\"\n      {\n"), std::string::npos);
    EXPECT_NE(text.find("      Properties \"Settings\"\n      {\n"), std::string::npos);
    EXPECT_EQ(text.find("Properties \"Fixture Material\""), std::string::npos)
        << "the material is written once, as the material";

    // Starts with default values, is filled by the load and goes into the second save. Only the
    // position is compared directly; whatever else the document holds of the camera is covered by
    // comparing the texts.
    CameraData camera;
    ASSERT_TRUE(Load(first, loaded, &camera));
    EXPECT_TRUE(load.GetMessages().IsEmpty());
    EXPECT_EQ(loaded.Effects(), scene.Effects());
    for (const FlarionFx* fx : loaded.system.GetFlarions())
        EXPECT_TRUE(fx->GetAutoReset()) << "the system's setting reaches its effects";
    EXPECT_EQ(camera.pos, kCamera.pos);

    const fs::path second = folder / "second.flarion";
    ASSERT_TRUE(save.Save(second.c_str(), &loaded.system, &camera));
    // The strongest check of the test: a value lost or altered by the load would make the second
    // document differ from the first, whatever its type.
    EXPECT_EQ(TestSupport::ReadWholeFile(second), text);
}

TEST_F(FacadeDocument, EffectsOfMissingPlugInsComeFromTheFirstThatMakesEffects)
{
    // The document fixture loads first: it makes "Plain" but no "Spark".
    const fs::path path = folder / "scene.flarion";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary)
        << "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n    NumFx 1\n"
           "    Flarion \"Gone\" \"Plain\"\n    {\n    }\n"
           "    Flarion \"Gone\" \"Spark\"\n    {\n      PropertyGroup \"(misc)\"\n      {\n"
           "      }\n    }\n"
           "    Flarion \"Full Fixture\" \"Smoke\"\n    {\n    }\n  }\n}\n";
    // An effect that cannot be made is reported but does not fail the load.
    EXPECT_TRUE(Load(path, loaded));
    // Only the first plug-in able to create effects is asked. It makes "Plain" but not "Spark",
    // and the full fixture, which could, is not tried. The block of the dropped effect is skipped
    // to its end, as "Smoke" after it still loads.
    EXPECT_EQ(loaded.Effects(),
              (std::vector<std::string>{"Document Fixture/Plain", "Full Fixture/Smoke"}));
    ASSERT_EQ(load.GetMessages().GetCount(), 1);
    EXPECT_EQ(load.GetMessages().Begin()->level, ABCLoad::Error);
    EXPECT_EQ(load.GetMessages().Begin()->text, "Unknown Flarion Fx type: 'Spark' plugin, 'Gone'.");
}

TEST_F(FacadeDocument, UnknownGroupsAndPropertiesOfEffectsAreNamed)
{
    const fs::path path = folder / "scene.flarion";
    // Known and unknown entries are mixed on purpose: "Age" follows the unknown "Speed" in the
    // same group, and "Settings" follows the unknown "Nobody", so a loader that lost its place
    // after an unknown entry would miss the values checked below.
    std::ofstream(path, std::ios::binary)
        << "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n"
           "    Flarion \"Document Fixture\" \"Every Type\"\n    {\n"
           "      PropertyGroup \"Effect\"\n      {\n        Property \"Speed\"\n        {\n"
           "          float 1.0\n        }\n        Property \"Age\"\n        {\n"
           "          float 6.5\n        }\n      }\n"
           "      PropertyGroup \"Other\"\n      {\n      }\n"
           "      Properties \"Nobody\"\n      {\n        PropertyGroup \"X\"\n        {\n"
           "        }\n      }\n"
           "      Properties \"Settings\"\n      {\n        PropertyGroup \"Scalars\"\n        {\n"
           "          Property \"Count\"\n          {\n            int 12\n          }\n"
           "        }\n      }\n"
           "      RenderStates \"old name\"\n      {\n        PropertyGroup \"Nope\"\n"
           "        {\n        }\n      }\n    }\n  }\n}\n";
    EXPECT_TRUE(Load(path, loaded));
    ASSERT_EQ(loaded.system.GetFlarions().GetCount(), 1);
    FlarionFx* fx = *loaded.system.GetFlarions().Begin();
    EXPECT_EQ(*static_cast<const float*>(fx->FindProperty("Age")->GetData()), 6.5f);
    EXPECT_EQ(static_cast<PropertyIoTest::AllTypesOwner*>(fx->FindChild("Settings"))->count, 12);
    std::vector<std::string> messages;
    // Level and text are joined into one string, so a single comparison covers severity, wording,
    // order and number. The leading 0 is the numeric value of the level.
    for (const ABCLoad::Message& m : load.GetMessages())
        messages.push_back(std::to_string(m.level) + " " + m.text.str());
    // The last message names 'Fixture Material' although the document says "old name": a
    // RenderStates block goes to the material of the effect whatever name it carries.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "0 Unknown property 'Speed', group 'Effect' in 'Every Type'.",
                            "0 Unknown property group 'Other' in 'Every Type'.",
                            "0 Unknown property group 'Nope' in 'Fixture Material'.",
                        }))
        << "an owner the effect does not have is skipped without a word";
}

// Construct, publish, load the plug-ins, load a document, run the task loop
// on a clock of the test's own, save, and shut down in order.
TEST(FacadeLifecycle, RunsWithoutADisplayFromStartToEnd)
{
    // Declared before the facade, so the clock outlives everything that reads it. Time moves only
    // when the test calls Advance, which makes the ages below exact.
    Platform::ManualClock clock(0);
    Platform::ScopedClock useClock(clock);
    TestSupport::TempFolder folder;
    const fs::path path = folder / "scene.flarion";
    std::ofstream(path, std::ios::binary)
        << "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n"
           "    Flarion \"Document Fixture\" \"Every Type\"\n    {\n    }\n  }\n}\n";

    ASSERT_EQ(flarxAPI, nullptr);
    auto facade = std::make_unique<Flarx>();
    EXPECT_EQ(flarxAPI, nullptr) << "publishing is the program's business";
    flarxAPI = facade.get();
    EXPECT_EQ(facade->Init(kPlugins.c_str()), 2);
    // Init returns the number of plug-ins newly loaded, so a repeat gives 0. The next check shows
    // that the repeat did not add the effect manager to the task list a second time.
    EXPECT_EQ(facade->Init(kPlugins.c_str()), 0) << "loaded already";
    EXPECT_EQ(facade->GetTaskManager().GetTasks().GetCount(), 1) << "the effect manager, once";

    // Held by pointer so that the test can destroy the scene at a chosen moment, before the
    // facade.
    auto scene = std::make_unique<Scene>();
    ABCLoad load;
    ASSERT_TRUE(load.Load(path.c_str(), &scene->system, &facade->GetFlarionFactory(), nullptr));
    FlarionFx* fx = *scene->system.GetFlarions().Begin();
    EXPECT_EQ(fx->GetSelectionManager(), nullptr);
    // Adding the effect to the manager is what connects it to the 3D selection: the pointer is
    // null just before and the facade's own just after.
    facade->GetFlarionManager().AddFlarion(fx, 0, 0);
    EXPECT_EQ(fx->GetSelectionManager(), facade->GetSelection3D());

    // The first frame measures from the clock's start; then three of 16 ms.
    float expectedAge = 0.0f;
    // The clock still stands at 0, so this update adds no age, yet it counts as one. With the
    // three timed frames that makes the 4 updates expected below.
    facade->GetTaskManager().Update();
    for (int frame = 0; frame < 3; ++frame)
    {
        clock.Advance(16);
        facade->GetTaskManager().Update();
        // Added up frame by frame in float, the way an effect ages, because the comparison below
        // is exact and a single 0.048f could differ in the last bit.
        expectedAge += 16 * 0.001f;
    }
    EXPECT_EQ(*static_cast<const float*>(fx->FindProperty("Age")->GetData()), expectedAge);
    EXPECT_EQ(*static_cast<const int*>(fx->FindProperty("Updates")->GetData()), 4);

    ABCSave save;
    ASSERT_TRUE(save.Save(path.c_str(), &scene->system, nullptr)) << save.GetError().str();
    // Three frames of 16 ms are 0.048 seconds, written with six decimals. It shows that the saved
    // age is the simulated one.
    EXPECT_NE(TestSupport::ReadWholeFile(path).find("float 0.048000"), std::string::npos);

    // A second handle on the plug-in that the facade has loaded. It keeps the library in memory
    // after the facade lets go, so its counters can still be read at the end.
    Platform::DynamicLibrary fixture;
    ASSERT_TRUE(fixture.Open(CString((kPlugins / "a_document.so").string())));
    auto unloadCalls = reinterpret_cast<int (*)()>(fixture.Symbol("DocumentFixtureUnloadCalls"));
    auto foundEncodings =
        reinterpret_cast<bool (*)()>(fixture.Symbol("DocumentFixtureUnloadFoundItsEncodings"));
    ASSERT_TRUE(unloadCalls && foundEncodings);
    // The counter belongs to the library and may already include unloads by other tests in this
    // process, so only the difference is compared.
    const int unloadsBefore = unloadCalls();

    // The shutdown order matters: the manager lets go of the effect, the scene deletes it while
    // its plug-in is loaded, and only then does the facade go and unload the plug-ins.
    facade->GetFlarionManager().RemoveFlarion(fx);
    scene.reset();
    facade.reset();
    EXPECT_EQ(flarxAPI, nullptr);
    // The plug-in was unloaded once, and took its encodings out of the
    // facade's factories while they were still there.
    EXPECT_EQ(unloadCalls(), unloadsBefore + 1);
    EXPECT_TRUE(foundEncodings());
}

// The main frame destroys the graph components at shutdown, which unloads
// the plug-ins (each removes what it registered while the facade's services
// are still there).
TEST(FacadeLifecycle, DestroyingTheGraphComponentsUnloadsThePlugIns)
{
    ASSERT_EQ(flarxAPI, nullptr);
    auto facade = std::make_unique<Flarx>();
    flarxAPI = facade.get();
    ASSERT_EQ(facade->Init(kPlugins.c_str()), 2);
    facade->DestroyGraphComponents();
    // The facade itself is still alive here and its factory can be asked; only the plug-ins are
    // gone.
    EXPECT_EQ(facade->GetFlarionFactory().GetPluginCount(), 0);
    EXPECT_EQ(facade->GetGraphComponents(), nullptr);
    // Destroying the facade must also work when its plug-ins were unloaded beforehand, and must
    // still clear the published pointer.
    facade.reset();
    EXPECT_EQ(flarxAPI, nullptr);
}

} // namespace
