#pragma once

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "editor/active_view.h"
#include "editor/document_prompts.h"
#include "editor/flarions_doc.h"
#include "foundation/properties/property.h"
#include "platform/message_box.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"
#include "tests/support/temp_folder.h"

namespace EditorTest
{

// The beacon plug-in's own counters and its effects' handles, read from the
// library the facade loaded.
struct BeaconHooks
{
    int (*live)() = nullptr;
    int (*inits)() = nullptr;
    int (*exports)() = nullptr;
    Flarion::Selectable3D* (*handle)(Flarion::FlarionFx*) = nullptr;
};
const BeaconHooks& Beacons();

// Answers the document's questions from a script: file names in order (none
// left: Cancel), the effect type of the next "Add New Flarion", and what
// was asked.
class ScriptedPrompts : public DocumentPrompts
{
public:
    struct FileQuestion
    {
        CString filter;
        CString defaultExtension;
        CString fileName;
        bool save = false;
    };

    void QueuePath(const std::filesystem::path& path) { paths_.push_back(path.string()); }
    void QueueCancel() { paths_.push_back(std::string()); }
    // The next "Add New Flarion" picks this type's row; empty cancels.
    void ChooseType(const CString& fxType) { fxType_ = fxType; }

    bool ChooseFileToOpen(const CString& filter, const CString& defaultExtension,
                          CString& path) override;
    bool ChooseFileToSave(const CString& filter, const CString& defaultExtension,
                          const CString& fileName, CString& path) override;
    bool ChooseNewFlarion(Flarion::FlarionFactory& factory, const Flarion::PluginHeader*& plugin,
                          CString& fxType) override;
    void ShowExportErrors(const Flarion::ExportErrors& errors) override;

    const std::vector<FileQuestion>& FileQuestions() const { return questions_; }
    // Every list of export errors shown, as the error list's text.
    const std::vector<CString>& ExportErrorTexts() const { return exportErrors_; }

private:
    bool NextPath(CString& path);

    std::deque<std::string> paths_;
    CString fxType_ = "Beacon";
    std::vector<FileQuestion> questions_;
    std::vector<CString> exportErrors_;
};

// The active view's zoom, without a view.
class ZoomStub : public ViewZoom
{
public:
    float GetZoom() const override { return zoom; }
    void SetZoom(float value) override { zoom = value; }
    float zoom = kDefaultViewZoom;
};

// A published facade with the editor's test plug-ins, a new document, its
// messages recorded and a temporary folder.
class DocTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an effect of the type through the "Add New Flarion" command.
    Flarion::FlarionFx* AddEffect(const CString& fxType = "Beacon");
    Flarion::FlarionFx* EffectAt(int index) const;
    int EffectCount() const;
    Flarion::Selectable3D* HandleOf(Flarion::FlarionFx* fx) const { return Beacons().handle(fx); }
    // The whole document as a file holds it.
    std::string SavedText();
    std::string Read(const std::filesystem::path& path) const;
    // Sets a property through the property pipeline.
    template <typename T>
    void SetProperty(PLib::PropertyOwner* owner, const char* name, const T& value)
    {
        PLib::Property* property = owner->FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        ASSERT_TRUE(property->SetValue(&value, nullptr)) << name;
    }

    UndoRedo& Undo() { return facade_->GetUndoRedo(); }

    Platform::MessageRecorder messages_;
    std::unique_ptr<Platform::ScopedMessageSink> sink_;
    TestSupport::TempFolder folder_;
    ZoomStub zoom_;
    std::unique_ptr<Flarx> facade_;
    ScriptedPrompts prompts_;
    std::unique_ptr<FlarionsDoc> doc_;
    int savedTexts_ = 0;
};

} // namespace EditorTest
