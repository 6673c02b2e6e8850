/*
 * Runs the editor's copy, cut and paste commands on a real document, with an in-memory clipboard
 * in place of the system's. Effects and key-frame tracks travel as text fragments, stored under a
 * MIME type of their own and as plain text. The tests put text on that clipboard, through a
 * command or directly, then paste and compare the saved document or the keys. The undo count is
 * compared along the way, so a paste that fails must leave no step behind.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "editor/clipboard_commands.h"
#include "editor/clipboard_fragments.h"
#include "foundation/properties/po_selection_manager.h"
#include "runtime/effects/flarion_system.h"
#include "tests/editor/emitter_fixture.h"

namespace
{


// Keeps typed formats and plain text apart, so a test can offer text that came from another
// program and look directly at what a copy stored.
class FakeClipboard : public ClipboardAccess
{
public:
    void Put(const char* mimeType, const std::string& text) override
    {
        // A new copy replaces the whole clipboard. A format left from an earlier copy would
        // otherwise be found by a later paste.
        formats.clear();
        formats[mimeType] = text;
        plain = text;
    }
    bool Get(const char* mimeType, std::string& text) const override
    {
        auto found = formats.find(mimeType);
        // A missing format leaves `text` as the caller passed it.
        if (found == formats.end())
            return false;
        text = found->second;
        return true;
    }
    bool GetText(std::string& text) const override
    {
        text = plain;
        // Empty text counts as no text at all, so the caller gets false for it.
        return !plain.empty();
    }
    // Text copied from somewhere else: no format of ours.
    void PutPlain(const std::string& text)
    {
        // With the formats gone, Get fails for each type, and a paste has just the plain text to
        // go by.
        formats.clear();
        plain = text;
    }

    std::map<std::string, std::string> formats;
    std::string plain;
};

class ClipboardTest : public EditorTest::EmitterDocTest
{
protected:
    void SetUp() override
    {
        EmitterDocTest::SetUp();
        // The commands are built on the document, so the base class has to set that up first.
        commands_ = std::make_unique<ClipboardCommands>(*doc_, clipboard_);
    }
    void TearDown() override
    {
        // Released before the base class tears down the document that the commands were built on.
        commands_.reset();
        EmitterDocTest::TearDown();
    }
    void Select(Flarion::FlarionFx* fx)
    {
        facade_->GetPCSelection().ClearSelection();
        facade_->GetPCSelection().Select(fx, false);
    }
    // The document's text after its system's own groups: the effects.
    std::string EffectsText()
    {
        const std::string text = SavedText();
        // Four spaces and the word mark the first effect in the saved text. If there is none, the
        // result is empty and not an error.
        const size_t first = text.find("    Flarion \"");
        return first == std::string::npos ? std::string() : text.substr(first);
    }

    FakeClipboard clipboard_;
    std::unique_ptr<ClipboardCommands> commands_;
};

TEST_F(ClipboardTest, ACopiedEffectPastesAsAnEqualEffectInOneUndoStep)
{
    Flarion::FlarionFx* original = AddEffect();
    SetProperty(original, "Size", 6.5f);
    ASSERT_TRUE(commands_->CanCopyEffect());
    ASSERT_TRUE(commands_->CopyEffect());
    // operator[] adds an empty string if the format is missing, in which case the checks of the
    // fragment below fail.
    const std::string fragment = clipboard_.formats[ClipboardFragments::kEffectsMimeType];
    EXPECT_EQ(clipboard_.plain, fragment);
    // The effect's block as the document holds it, without the indent.
    EXPECT_EQ(fragment.rfind("Flarion \"" + original->GetPluginName().str() + "\" \"Beacon\"\n{\n", 0),
              0u)
        << fragment;
    EXPECT_NE(fragment.find("float 6.500000"), std::string::npos);

    const std::string before = EffectsText();
    const int steps = Undo().GetUndoCount();
    ASSERT_TRUE(commands_->PasteEffects());
    EXPECT_EQ(commands_->GetStatus(), "");
    ASSERT_EQ(EffectCount(), 2);
    Flarion::FlarionFx* pasted = EffectAt(1);
    EXPECT_NE(pasted, original);
    EXPECT_EQ(doc_->FindSelectedFx(), pasted);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // Both blocks alike: the copy holds every value of the original.
    const std::string tail = "  }\n}\n";
    // `before` is one effect's block followed by the closing braces around it. Cutting off that
    // tail leaves the block, so after the paste the text must be the block twice and then the
    // tail.
    const std::string block = before.substr(0, before.size() - tail.size());
    EXPECT_EQ(EffectsText(), block + block + tail);

    doc_->OnUndo();
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(EffectsText(), before);
}

TEST_F(ClipboardTest, CutTakesTheEffectOutUndoablyAndPasteBringsItBack)
{
    Flarion::FlarionFx* fx = AddEffect();
    SetProperty(fx, "Size", 2.0f);
    const std::string before = EffectsText();
    const int steps = Undo().GetUndoCount();
    ASSERT_TRUE(commands_->CutEffect());
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // The cut leaves no effect to copy, and the command has to say so.
    EXPECT_FALSE(commands_->CanCopyEffect());
    ASSERT_TRUE(commands_->PasteEffects());
    // The fragment alone has to rebuild the effect, since the document was empty before the paste.
    EXPECT_EQ(EffectsText(), before);
}

TEST_F(ClipboardTest, TextThatHoldsNoEffectPastesNothingAndSaysSo)
{
    AddEffect();
    const int steps = Undo().GetUndoCount();
    // In turn: plain words, a well-formed block naming an unknown plug-in, a document without
    // effects, and empty text, which the clipboard reports as no text.
    for (const std::string& text :
         {std::string("hello"), std::string("Flarion \"No Such Plugin\" \"Nothing\"\n{\n}\n"),
          std::string("FlarionDoc\n{\n  version \"1.0\"\n}\n"), std::string()})
    {
        clipboard_.PutPlain(text);
        EXPECT_FALSE(commands_->PasteEffects()) << text;
        // Find returning 0 checks only how the message starts, so further detail may follow it.
        EXPECT_EQ(commands_->GetStatus().Find("The clipboard holds no effects to paste."), 0) << text;
    }
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_FALSE(doc_->GetSystem() == nullptr);
}

TEST_F(ClipboardTest, AWholeDocumentAsPlainTextPastesItsEffects)
{
    SetProperty(AddEffect(), "Size", 1.0f);
    SetProperty(AddEffect(), "Size", 2.0f);
    // The saved text carries the document's own groups around the two effects, and the paste has
    // to pick out the effects alone: 2 + 2 = 4.
    clipboard_.PutPlain(SavedText());
    const int steps = Undo().GetUndoCount();
    ASSERT_TRUE(commands_->PasteEffects());
    EXPECT_EQ(EffectCount(), 4);
    // Each pasted effect is an undo step of its own, so two effects add two steps.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
}

// Tracks need key-framed properties: the rail-simulator plug-in's emitter.
class TrackClipboardTest : public ClipboardTest
{
protected:
    void SetUp() override
    {
        ClipboardTest::SetUp();
        first_ = AddEffect("Emitter");
        second_ = AddEffect("Emitter");
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use both
        // emitters without checking them again.
        ASSERT_NE(first_, nullptr);
        ASSERT_NE(second_, nullptr);
    }
    // Reduces a track to its times and values, which compare easily. How it blends between keys is
    // not covered and needs a check of its own.
    static std::vector<std::pair<float, float>> Keys(const KeyFrame<float>& track)
    {
        std::vector<std::pair<float, float>> keys;
        for (const auto& key : track.GetKeys())
            keys.emplace_back(key.time, key.value);
        return keys;
    }

    Flarion::FlarionFx* first_ = nullptr;
    Flarion::FlarionFx* second_ = nullptr;
};

TEST_F(TrackClipboardTest, ACopiedTrackReplacesAnotherOfTheSameTypeInOneUndoStep)
{
    const KeyFrame<float> edited = TrackLike(first_, "Rate", {{0.0f, 1.0f}, {0.25f, 40.0f}, {1.0f, 3.0f}});
    PLib::Property* firstRate = first_->FindProperty("Rate");
    ASSERT_TRUE(firstRate->SetValue(&edited, nullptr));
    ASSERT_TRUE(ClipboardCommands::CanCopyTrack(firstRate));
    ASSERT_TRUE(commands_->CopyTrack(*firstRate));
    const std::string fragment = clipboard_.formats[ClipboardFragments::kTrackMimeType];
    EXPECT_EQ(fragment.rfind("KeyFrameTrack \"FloatKeyFrame\" \"Rate\"\n{\n  MetaData\n", 0), 0u)
        << fragment;
    EXPECT_EQ(clipboard_.plain, fragment);

    // Into another property of the same type, of the other emitter.
    PLib::Property* gravity = second_->FindProperty("Gravity");
    const std::vector<std::pair<float, float>> before = Keys(
        *static_cast<PLib::PropertyFloatKeyFrame*>(gravity)->GetKeyFrame());
    const int steps = Undo().GetUndoCount();
    ASSERT_TRUE(commands_->PasteTrack(*gravity)) << commands_->GetStatus().str();
    const std::vector<std::pair<float, float>> expected{{0.0f, 1.0f}, {0.25f, 40.0f}, {1.0f, 3.0f}};
    const KeyFrame<float>& pasted = *static_cast<PLib::PropertyFloatKeyFrame*>(gravity)->GetKeyFrame();
    EXPECT_EQ(Keys(pasted), expected);
    // Blended as before: halfway between the first two keys.
    float value = 0.0f;
    ASSERT_TRUE(pasted.GetValue(0.125f, value));
    // 0.125 is half of the way from 0 to 0.25, and the values there are 1 and 40: 1 + 39 / 2 =
    // 20.5. This shows that the interpolation came over with the keys.
    EXPECT_FLOAT_EQ(value, 20.5f);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    doc_->OnUndo();
    // The undo has to bring back the track that Gravity had, not an empty one.
    EXPECT_EQ(Keys(*static_cast<PLib::PropertyFloatKeyFrame*>(gravity)->GetKeyFrame()), before);
}

TEST_F(TrackClipboardTest, ATrackOfAnotherTypeOrNoTrackChangesNothing)
{
    ASSERT_TRUE(commands_->CopyTrack(*first_->FindProperty("Rate")));
    PLib::Property* colour = second_->FindProperty("Particle colour");
    // The colour is a track as well, so the paste below is refused for its type and not for lack
    // of a track.
    ASSERT_TRUE(ClipboardCommands::CanCopyTrack(colour));
    const int steps = Undo().GetUndoCount();
    EXPECT_FALSE(commands_->PasteTrack(*colour));
    EXPECT_EQ(commands_->GetStatus(),
              "The clipboard holds a track of another type than 'Particle colour'.");

    // The text starts like a real fragment but stops before the key it announces and before its
    // closing braces. It must count as no track, with nothing applied from it.
    clipboard_.PutPlain("KeyFrameTrack \"FloatKeyFrame\" \"Rate\"\n{\n  KeyFrames\n  {\n    count 1\n");
    EXPECT_FALSE(commands_->PasteTrack(*second_->FindProperty("Rate")));
    EXPECT_EQ(commands_->GetStatus(), "The clipboard holds no key-frame track to paste.");
    clipboard_.PutPlain("just words");
    EXPECT_FALSE(commands_->PasteTrack(*second_->FindProperty("Rate")));
    // Covers the three refused pastes together: none may add an undo step.
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // A value that is no track offers nothing to copy.
    EXPECT_FALSE(ClipboardCommands::CanCopyTrack(second_->FindProperty("Life time")));
    // Null is a valid argument here and simply means that there is nothing to copy.
    EXPECT_FALSE(ClipboardCommands::CanCopyTrack(nullptr));
}

} // namespace
