/*
 * Gives the document tests a published facade, a document whose questions are answered from a
 * script, and access to the beacon plug-in's counters. SetUp builds these so that each finds what
 * it needs in place, and TearDown takes them down the other way round, checking in between that no
 * beacon effect outlived the document. Effects are added by the document's own command, which
 * comes back to the scripted prompts for the type.
 */
#include "tests/editor/editor_fixture.h"

#include <dlfcn.h>
#include <fstream>
#include <sstream>

#include "editor/new_flarion_rows.h"
#include "runtime/effects/error_list_text.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_system.h"

namespace EditorTest
{

namespace
{

// Casts the symbol to the type deduced from the field it fills. A missing symbol fails the test
// but leaves the field null and lets the caller go on.
template <typename Function>
void Bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    EXPECT_NE(function, nullptr) << name;
}

} // namespace

const BeaconHooks& Beacons()
{
    static BeaconHooks hooks;
    // `live` doubles as the mark that the lookup succeeded; after a failed one the next call tries
    // again.
    if (!hooks.live)
    {
        // The facade loaded the plug-in; this only finds it.
        void* library = dlopen(EDITOR_PLUGIN_DIR "/a_beacon.so", RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(library, nullptr) << "the beacon plug-in is not loaded";
        if (!library)
            return hooks;
        Bind(library, "BeaconFixtureLive", hooks.live);
        Bind(library, "BeaconFixtureInits", hooks.inits);
        Bind(library, "BeaconFixtureExports", hooks.exports);
        Bind(library, "BeaconFixtureHandle", hooks.handle);
        // Gives back just the reference that dlopen took above; the facade's own keeps the library
        // loaded.
        dlclose(library);
    }
    return hooks;
}

bool ScriptedPrompts::NextPath(CString& path)
{
    // An exhausted script leaves `path` untouched, while a queued cancel is used up and sets it to
    // empty.
    if (paths_.empty())
        return false;
    path = paths_.front();
    paths_.pop_front();
    return !path.IsEmpty();
}

bool ScriptedPrompts::ChooseFileToOpen(const CString& filter, const CString& defaultExtension,
                                       CString& path)
{
    questions_.push_back({filter, defaultExtension, CString(), false});
    return NextPath(path);
}

bool ScriptedPrompts::ChooseFileToSave(const CString& filter, const CString& defaultExtension,
                                       const CString& fileName, CString& path)
{
    questions_.push_back({filter, defaultExtension, fileName, true});
    return NextPath(path);
}

bool ScriptedPrompts::ChooseNewFlarion(Flarion::FlarionFactory& factory,
                                       const Flarion::PluginHeader*& plugin, CString& fxType)
{
    for (const NewFlarionRow& row : ListNewFlarionRows(factory))
    {
        if (row.fxType == fxType_)
        {
            plugin = row.plugin;
            fxType = row.fxType;
            return true;
        }
    }
    return false;
}

void ScriptedPrompts::ShowExportErrors(const Flarion::ExportErrors& errors)
{
    exportErrors_.push_back(Flarion::ErrorListText(errors));
}

void DocTest::SetUp()
{
    sink_ = std::make_unique<Platform::ScopedMessageSink>(messages_);
    SetActiveView(&zoom_);
    facade_ = std::make_unique<Flarx>();
    flarxAPI = facade_.get();
    // A failed ASSERT leaves SetUp here, yet TearDown still runs, hence its null checks.
    ASSERT_EQ(facade_->Init(EDITOR_PLUGIN_DIR), 2);
    doc_ = std::make_unique<FlarionsDoc>(&prompts_);
    ASSERT_TRUE(doc_->OnNewDocument());
}

void DocTest::TearDown()
{
    if (doc_)
        doc_->OnCloseDocument();
    // The document must be gone before the counter is read, and the facade must still be there to
    // keep the plug-in loaded.
    doc_.reset();
    // Every effect went with the document, exactly once.
    if (facade_)
    {
        EXPECT_EQ(Beacons().live(), 0);
    }
    facade_.reset();
    SetActiveView(nullptr);
    sink_.reset();
}

Flarion::FlarionFx* DocTest::AddEffect(const CString& fxType)
{
    prompts_.ChooseType(fxType);
    const int before = EffectCount();
    doc_->OnAddFlarion();
    EXPECT_EQ(EffectCount(), before + 1) << fxType.c_str();
    // A new effect is expected at the end of the list; null means the command added none.
    return EffectCount() > before ? EffectAt(EffectCount() - 1) : nullptr;
}

Flarion::FlarionFx* DocTest::EffectAt(int index) const
{
    Flarion::FlarionSystem::FlarionList::ConstIter at =
        static_cast<const Flarion::FlarionSystem*>(doc_->GetSystem())->GetFlarions().At(index);
    return at ? *at : nullptr;
}

int DocTest::EffectCount() const
{
    return doc_->GetSystem()->GetFlarions().GetCount();
}

std::string DocTest::SavedText()
{
    // The counter gives each call a file of its own: text-1.flarion, then text-2.flarion.
    const std::filesystem::path path =
        folder_ / ("text-" + std::to_string(++savedTexts_) + ".flarion");
    EXPECT_TRUE(doc_->SaveSystem(path.c_str()));
    return Read(path);
}

std::string DocTest::Read(const std::filesystem::path& path) const
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace EditorTest
