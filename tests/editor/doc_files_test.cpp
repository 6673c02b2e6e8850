#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/math/matrix.h"
#include "foundation/properties/po_selection_manager.h"
#include "render/camera.h"
#include "runtime/effects/flarion_system.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/math_expect.h"

namespace
{

namespace fs = std::filesystem;
using EditorTest::DocTest;
using TestSupport::Near;

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Makes writes fail past a few bytes, as a full disk does, while it lives.
class FullDisk
{
public:
    FullDisk()
    {
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit tiny = old_;
        tiny.rlim_cur = 16;
        active_ = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
        EXPECT_TRUE(active_);
    }
    ~FullDisk()
    {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
    bool active_ = false;
};

class DocFilesTest : public DocTest
{
protected:
    // Two beacons with settings of their own, the camera moved away.
    void MakeScene()
    {
        Flarion::FlarionFx* first = AddEffect("Beacon");
        SetProperty(first, "Size", 2.5f);
        SetProperty(first, "Offset", Vector3{1, 2, 3});
        Flarion::FlarionFx* second = AddEffect("Lamp");
        SetProperty(second, "Name", CString("Second"));
        MoveCamera();
    }
    void MoveCamera()
    {
        facade_->GetCamera().SetPosition({4, -6, 3});
        facade_->GetCamera().PointAt({1, 1, 0});
        zoom_.zoom = 7.5f;
    }
    void ExpectDefaultCamera()
    {
        Flarion::Camera expected;
        expected.SetPosition({0, -10, 2});
        expected.PointAt(Vector3::Zero);
        EXPECT_TRUE(Near(facade_->GetCamera().GetPosition(), expected.GetPosition()));
        EXPECT_TRUE(Near(facade_->GetCamera().GetOrientation(), expected.GetOrientation()));
        EXPECT_EQ(zoom_.zoom, 10.0f);
    }
    // Where a save cannot write: a folder that takes no new file. An
    // administrator writes anywhere the permissions say no, but not into the
    // kernel's folder of processes.
    fs::path UnwritablePath()
    {
        const fs::path locked = folder_ / "locked";
        fs::create_directory(locked);
        chmod(locked.c_str(), 0555);
        return geteuid() == 0 ? fs::path("/proc/scene.flarion") : locked / "scene.flarion";
    }
    size_t SaveFailures() const
    {
        size_t count = 0;
        for (const Platform::MessageRecorder::Entry& entry : messages_.Messages())
        {
            if (entry.text == "Save failed.")
            {
                EXPECT_EQ(entry.caption, "Save error");
                EXPECT_EQ(entry.style, Platform::MsgIconError);
                ++count;
            }
        }
        return count;
    }
};

TEST_F(DocFilesTest, ANewDocumentIsAnEmptySceneWithoutAFile)
{
    EXPECT_EQ(doc_->GetSystem()->GetName(), "Flarion");
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(doc_->GetPathName(), "");
    EXPECT_EQ(doc_->GetTitle(), "Flarion");
    EXPECT_EQ(doc_->GetWindowTitle(), "Flarion - Flarions");
    EXPECT_FALSE(doc_->IsModified());
    ExpectDefaultCamera();
    // The scene is what the property views list.
    EXPECT_TRUE(facade_->GetPCSelection().IsHeld(doc_->GetSystem()));
}

TEST_F(DocFilesTest, SaveAsThenOpenBringsBackTheSceneAndItsCamera)
{
    MakeScene();
    const Vector3 cameraPosition = facade_->GetCamera().GetPosition();
    const Quaternion cameraOrientation = facade_->GetCamera().GetOrientation();
    const fs::path path = folder_ / "scene.flarion";
    prompts_.QueuePath(path);
    ASSERT_TRUE(doc_->OnFileSave());
    // A new document is offered under its title with the document extension.
    ASSERT_EQ(prompts_.FileQuestions().size(), 1u);
    EXPECT_TRUE(prompts_.FileQuestions()[0].save);
    EXPECT_EQ(prompts_.FileQuestions()[0].fileName, "Flarion.flarion");
    EXPECT_EQ(prompts_.FileQuestions()[0].defaultExtension, "flarion");
    EXPECT_EQ(prompts_.FileQuestions()[0].filter,
              "Flarion File (*.flarion)|*.flarion|All Files (*.*)|*.*||");
    EXPECT_EQ(doc_->GetPathName(), path.c_str());
    EXPECT_EQ(doc_->GetWindowTitle(), "scene.flarion - Flarions");
    EXPECT_FALSE(doc_->IsModified());
    const std::string saved = Read(path);
    EXPECT_NE(saved.find("zoom 7.500000"), std::string::npos);

    doc_->OnFileNew();
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(doc_->GetTitle(), "Flarion");
    ExpectDefaultCamera();

    prompts_.QueuePath(path);
    doc_->OnFileOpen();
    ASSERT_EQ(EffectCount(), 2);
    EXPECT_EQ(EffectAt(0)->GetName(), "Beacon");
    EXPECT_EQ(EffectAt(1)->GetName(), "Second");
    EXPECT_EQ(*static_cast<const float*>(EffectAt(0)->FindProperty("Size")->GetData()), 2.5f);
    EXPECT_EQ(doc_->GetPathName(), path.c_str());
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_FALSE(doc_->CanUndo());
    EXPECT_TRUE(Near(facade_->GetCamera().GetPosition(), cameraPosition));
    EXPECT_TRUE(Near(facade_->GetCamera().GetOrientation(), cameraOrientation));
    EXPECT_EQ(zoom_.zoom, 7.5f);
    // The effects run and can be picked again.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(facade_->GetFlarionManager().HasFlarion(EffectAt(i)));
        EXPECT_TRUE(facade_->GetSelection3D()->HasObject(HandleOf(EffectAt(i))));
    }
    // Saving again writes the same text.
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(DocFilesTest, AFailedSaveKeepsTheWorkMarkedAndTheFileAsItWas)
{
    MakeScene();
    const fs::path good = folder_ / "good.flarion";
    // Nothing queued: the dialog is cancelled.
    EXPECT_FALSE(doc_->DoSave(nullptr));
    prompts_.QueuePath(good);
    ASSERT_TRUE(doc_->OnFileSaveAs());
    const std::string before = Read(good);
    SetProperty(EffectAt(0), "Size", 9.0f);
    ASSERT_TRUE(doc_->IsModified());

    // Another folder that cannot be written to: nothing changes hands.
    prompts_.QueuePath(UnwritablePath());
    EXPECT_FALSE(doc_->OnFileSaveAs());
    EXPECT_EQ(SaveFailures(), 1u);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(doc_->GetPathName(), good.c_str());

    // A full disk while saving over the document's own file.
    {
        FullDisk full;
        EXPECT_FALSE(doc_->OnFileSave());
    }
    EXPECT_EQ(SaveFailures(), 2u);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(Read(good), before);

    // Asked before a new document, Yes tries to save; the failure keeps the
    // scene.
    messages_.QueueAnswer(Platform::AnswerYes);
    {
        FullDisk full;
        doc_->OnFileNew();
    }
    EXPECT_EQ(SaveFailures(), 3u);
    EXPECT_EQ(EffectCount(), 2);
    EXPECT_TRUE(doc_->IsModified());

    // Once there is room again the save goes through.
    EXPECT_TRUE(doc_->OnFileSave());
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_NE(Read(good), before);
    chmod((folder_ / "locked").c_str(), 0755);
}

TEST_F(DocFilesTest, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    MakeScene();
    const fs::path good = folder_ / "good.flarion";
    const CString goodPath = good.c_str();
    ASSERT_TRUE(doc_->DoSave(&goodPath));
    const std::string goodText = Read(good);
    MoveCamera();
    const Vector3 cameraPosition = facade_->GetCamera().GetPosition();

    const fs::path damaged = folder_ / "damaged.flarion";
    Write(damaged, "Something else entirely\n");
    for (const fs::path& bad : {damaged, folder_ / "missing.flarion"})
    {
        EXPECT_FALSE(doc_->OpenDocumentFile(bad.c_str())) << bad;
        EXPECT_EQ(doc_->GetPathName(), good.c_str());
        EXPECT_EQ(EffectCount(), 2);
        EXPECT_TRUE(Near(facade_->GetCamera().GetPosition(), cameraPosition));
        EXPECT_EQ(zoom_.zoom, 7.5f);
    }
    // Saving now writes the scene to its own file, never over the bad one.
    EXPECT_TRUE(doc_->OnFileSave());
    EXPECT_EQ(Read(damaged), "Something else entirely\n");
    EXPECT_EQ(Read(good).size(), goodText.size());

    // The same from a new document: it stays new, without a file.
    doc_->OnNewDocument();
    EXPECT_FALSE(doc_->OpenDocumentFile(damaged.c_str()));
    EXPECT_EQ(doc_->GetPathName(), "");
    EXPECT_EQ(doc_->GetTitle(), "Flarion");
    prompts_.QueueCancel();
    EXPECT_FALSE(doc_->OnFileSave());
    EXPECT_EQ(Read(damaged), "Something else entirely\n");
}

TEST_F(DocFilesTest, UnsavedChangesAreOfferedForSaving)
{
    AddEffect();
    const fs::path path = folder_ / "asked.flarion";

    // Cancel: nothing happens.
    messages_.QueueAnswer(Platform::AnswerCancel);
    doc_->OnFileNew();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Save changes to Flarion?");
    EXPECT_EQ(messages_.Messages()[0].caption, "Flarions");
    EXPECT_EQ(messages_.Messages()[0].style, Platform::MsgYesNoCancel | Platform::MsgIconWarning);
    EXPECT_EQ(EffectCount(), 1);

    // Yes: saved first, then new.
    messages_.QueueAnswer(Platform::AnswerYes);
    prompts_.QueuePath(path);
    doc_->OnFileNew();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(doc_->GetPathName(), "");

    // No: the changes go. A saved file is named by its path.
    AddEffect();
    const CString savedPath = path.c_str();
    ASSERT_TRUE(doc_->DoSave(&savedPath));
    AddEffect();
    messages_.QueueAnswer(Platform::AnswerNo);
    EXPECT_TRUE(doc_->OpenDocumentFile(path.c_str()));
    EXPECT_EQ(messages_.Messages().back().text, CString("Save changes to ") + path.c_str() + "?");
    EXPECT_EQ(EffectCount(), 1);

    // Nothing to save: nothing asked.
    const size_t asked = messages_.Messages().size();
    doc_->OnFileNew();
    EXPECT_EQ(messages_.Messages().size(), asked);
}

TEST_F(DocFilesTest, MergingAddsEachEffectAsAStepAndTakesTheFilesCamera)
{
    // A file of three effects, its camera away from the default.
    AddEffect("Beacon");
    AddEffect("Lamp");
    AddEffect("Beacon");
    MoveCamera();
    const Vector3 fileCamera = facade_->GetCamera().GetPosition();
    const fs::path three = folder_ / "three.flarion";
    ASSERT_TRUE(doc_->SaveSystem(three.c_str()));

    doc_->OnNewDocument();
    AddEffect("Lamp");
    Undo().ClearUndo();
    prompts_.QueuePath(three);
    doc_->OnFileMerge();
    EXPECT_EQ(prompts_.FileQuestions().back().filter, "Flarions (*.flarion)|*.flarion||");
    EXPECT_EQ(prompts_.FileQuestions().back().defaultExtension, "flarion");
    ASSERT_EQ(EffectCount(), 4);
    EXPECT_EQ(Undo().GetUndoCount(), 3);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_TRUE(Near(facade_->GetCamera().GetPosition(), fileCamera));
    EXPECT_EQ(zoom_.zoom, 7.5f);
    // The last merged effect is the one selected.
    const auto& selection = facade_->GetPCSelection().GetSelection();
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(*selection.Begin(), static_cast<PLib::PropertyOwner*>(EffectAt(3)));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(facade_->GetFlarionManager().HasFlarion(EffectAt(i)));

    // Undone one by one, back to the effect of before.
    for (int i = 0; i < 3; ++i)
        doc_->OnUndo();
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(EffectAt(0)->GetName(), "Lamp");

    // A file without a camera brings the default one; an unreadable one
    // merges nothing.
    const fs::path bare = folder_ / "bare.flarion";
    Write(bare, "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n  }\n}\n");
    MoveCamera();
    EXPECT_TRUE(doc_->MergeFile(bare.c_str()));
    EXPECT_EQ(EffectCount(), 1);
    ExpectDefaultCamera();
    EXPECT_FALSE(doc_->MergeFile((folder_ / "missing.flarion").c_str()));
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(DocFilesTest, ExportGoesToEveryPluginWhoseFilterEndsInTheExtension)
{
    AddEffect("Beacon");
    EXPECT_TRUE(doc_->CanExport());
    // Usable plug-ins' filters in load order, each closed by a bar.
    EXPECT_EQ(doc_->GetExportFilter(), "Beacon Scene (*.bcn)|*.bcn|Shared Scene (*.fxs)|*.fxs|"
                                       "Fixture Scene (*.fxs)|*.fxs|");
    const int exports = EditorTest::Beacons().exports();

    const fs::path beacon = folder_ / "scene.bcn";
    prompts_.QueuePath(beacon);
    doc_->OnFileExport();
    EXPECT_EQ(prompts_.FileQuestions().back().filter, doc_->GetExportFilter() + "|");
    EXPECT_EQ(prompts_.FileQuestions().back().defaultExtension, "");
    EXPECT_EQ(prompts_.FileQuestions().back().fileName, "");
    EXPECT_EQ(Read(beacon), "bcn\nBeacon\n");
    EXPECT_EQ(EditorTest::Beacons().exports(), exports + 1);

    // Capitals, and the tail of a pattern: both plug-ins are asked, in load
    // order. The beacons write the file; the second plug-in, which knows
    // only its own spelling, reports after them.
    for (const char* extension : {"FXS", "xs"})
    {
        const fs::path path = folder_ / (std::string("both.") + extension);
        doc_->ExportTo(path.c_str());
        EXPECT_EQ(Read(path), std::string(extension) + "\nBeacon\n");
        EXPECT_EQ(prompts_.ExportErrorTexts().back(),
                  CString("Fatal error(s):\nUnknown export format '") + extension + "'.\n\n");
    }
    EXPECT_EQ(EditorTest::Beacons().exports(), exports + 3);
    // Both plug-ins take the whole pattern: both write, the second last.
    doc_->ExportTo((folder_ / "both.fxs").c_str());
    EXPECT_EQ(Read(folder_ / "both.fxs"), "Flarion\nBeacon Fixture/Beacon\n");
    EXPECT_EQ(EditorTest::Beacons().exports(), exports + 4);
    const size_t listsShown = prompts_.ExportErrorTexts().size();
    EXPECT_EQ(listsShown, 2u);

    // No plug-in takes ".txt": nothing happens.
    doc_->ExportTo((folder_ / "list.txt").c_str());
    EXPECT_FALSE(fs::exists(folder_ / "list.txt"));
    EXPECT_TRUE(messages_.Messages().empty());

    // No extension at all.
    doc_->ExportTo((folder_ / "plain").c_str());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "File extension must be included on export.");
    EXPECT_EQ(messages_.Messages()[0].caption, "Export Error");
    EXPECT_EQ(messages_.Messages()[0].style, Platform::MsgIconError);

    // Failures: with messages in the error list, without in a box.
    doc_->ExportTo((folder_ / "errors.bcn").c_str());
    ASSERT_EQ(prompts_.ExportErrorTexts().size(), listsShown + 1);
    EXPECT_EQ(prompts_.ExportErrorTexts().back(), "Fatal error(s):\nCannot write 'errors.bcn'.\n\n"
                                                  "Warning(s):\nBeacons left out.\n\n");
    doc_->ExportTo((folder_ / "silent.bcn").c_str());
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[1].text, "Export failed.");
    EXPECT_EQ(messages_.Messages()[1].caption, "Export Error");
    EXPECT_EQ(messages_.Messages()[1].style, Platform::MsgIconError);

    // Cancelled: nothing.
    prompts_.QueueCancel();
    doc_->OnFileExport();
    EXPECT_EQ(EditorTest::Beacons().exports(), exports + 6);
}

// Without a facade there are no plug-ins, no loaders and no writers: the
// document stays an empty scene and says so when asked to save.
TEST(DocWithoutFacadeTest, KeepsAnEmptySceneAndReportsTheFailedSave)
{
    ASSERT_EQ(flarxAPI, nullptr);
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink(messages);
    TestSupport::TempFolder folder;
    FlarionsDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetSystem()->GetName(), "Flarion");
    EXPECT_FALSE(doc.CanAddFlarion());
    EXPECT_FALSE(doc.CanExport());
    EXPECT_FALSE(doc.CanUndo());
    doc.SetMovement(MovementTask::Circle);
    EXPECT_EQ(doc.GetMovement(), MovementTask::None);
    EXPECT_FALSE(doc.OnSaveDocument((folder / "x.flarion").c_str()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Save failed.");
    EXPECT_FALSE(doc.OnOpenDocument((folder / "x.flarion").c_str()));
    doc.OnCloseDocument();
}

} // namespace
