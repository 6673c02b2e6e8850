/*
 * Puts property edits, handle drags, adds, deletes and merges through the document's undo history
 * and checks step counts, restored values and saved text. Edits enter through a property or
 * through a begin, move and done on an effect's handle, and both land in the one history that undo
 * and redo walk. Setup edits are recorded too, so tests clear the history before they count from
 * zero. The last test mixes the edits at random and compares the saved text from before them with
 * the text after undoing them.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_error.h"
#include "runtime/effects/flarion_system.h"
#include "tests/editor/editor_fixture.h"

namespace
{

using EditorTest::DocTest;

class DocUndoTest : public DocTest
{
protected:
    float Size(Flarion::FlarionFx* fx)
    {
        // GetData is untyped, so the cast has to match what the property holds: a float here, a
        // Vector3 for Offset.
        return *static_cast<const float*>(fx->FindProperty("Size")->GetData());
    }
    Vector3 Offset(Flarion::FlarionFx* fx)
    {
        return *static_cast<const Vector3*>(fx->FindProperty("Offset")->GetData());
    }
    // A drag of the effect's handle along its X axis, as the 3D view makes
    // one.
    void Drag(Flarion::FlarionFx* fx, float distance)
    {
        Flarion::Selectable3D* handle = HandleOf(fx);
        handle->MoveBegin();
        // With no distance no move is sent at all, which leaves a bare begin and done.
        if (distance != 0.0f)
            handle->MoveLocal({distance, 0, 0}, 1.0f);
        handle->MoveDone();
    }
};

TEST_F(DocUndoTest, EveryPropertyChangeIsOneStepWithTheValueItReplaced)
{
    Flarion::FlarionFx* fx = AddEffect();
    Undo().ClearUndo();
    doc_->SetModifiedFlag(false);

    SetProperty(fx, "Size", 4.0f);
    SetProperty(fx, "Size", 6.0f);
    SetProperty(fx, "Name", CString("Renamed"));
    SetProperty(doc_->GetSystem(), "Move speed", 3.0f);
    PLib::PropertyOwner* material = fx->FindChild("Beacon Material");
    PLib::Property* alphaBlend = material->FindProperty("Alpha blend");
    // The opposite of the current value is a real change whatever the material starts with;
    // setting the same value would leave no step.
    const bool blend = !*static_cast<const bool*>(alphaBlend->GetData());
    ASSERT_TRUE(alphaBlend->SetValue(&blend, nullptr));
    EXPECT_EQ(Undo().GetUndoCount(), 5);
    EXPECT_TRUE(doc_->IsModified());

    // Cleared first, so that only the undo itself can mark the document again.
    doc_->SetModifiedFlag(false);
    doc_->OnUndo();
    EXPECT_TRUE(doc_->IsModified());
    // Steps come back newest first: the blend above, then move speed, name and the second size,
    // which leaves the first size as the one step to undo.
    doc_->OnUndo();
    EXPECT_EQ(doc_->GetSystem()->GetMoveSpeed(), 1.0f);
    doc_->OnUndo();
    EXPECT_EQ(fx->GetName(), "Beacon");
    doc_->OnUndo();
    EXPECT_EQ(Size(fx), 4.0f);
    // Undoing records nothing new; redo brings the newer value back.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_EQ(Undo().GetRedoCount(), 4);
    doc_->SetModifiedFlag(false);
    doc_->OnRedo();
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(Size(fx), 6.0f);
    // Nothing left: nothing changes, the flag stays.
    doc_->SetModifiedFlag(false);
    while (doc_->CanUndo())
        doc_->OnUndo();
    doc_->SetModifiedFlag(false);
    doc_->OnUndo();
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(DocUndoTest, CancelledRefusedAndUnchangedValuesLeaveNoStep)
{
    Flarion::FlarionFx* fx = AddEffect();
    SetProperty(fx, "Size", 2.0f);
    doc_->OnUndo();
    ASSERT_EQ(Undo().GetRedoCount(), 1);
    const int steps = Undo().GetUndoCount();

    // Begun and cancelled, as an editor that gives up does.
    PLib::Property* size = fx->FindProperty("Size");
    const float proposed = 3.0f;
    fx->SendBeginChange(*size, &proposed);
    fx->SendCancelChange(*size);
    // Refused by the property's range: begin-change is never sent.
    const float tooBig = 500.0f;
    PLib::PropertyError error;
    EXPECT_FALSE(size->SetValue(&tooBig, &error));
    // A drag let go where it began.
    Drag(fx, 0.0f);
    // Equal and opposite drags end at zero yet count as two steps, since each one is compared with
    // its own start.
    Drag(fx, 0.75f);
    Drag(fx, -0.75f);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
    EXPECT_EQ(Offset(fx), Vector3::Zero);
    // The no-op drag kept what could be redone, until the real drags came.
    Undo().ClearUndo();
    Undo().ClearRedo();
    SetProperty(fx, "Size", 2.0f);
    doc_->OnUndo();
    Drag(fx, 0.0f);
    // The undo took Size back to 1, so this sets the value already there: no step is added and the
    // redo step survives.
    SetProperty(fx, "Size", 1.0f);
    EXPECT_EQ(Undo().GetRedoCount(), 1);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(DocUndoTest, ADragIsOneStepFromItsStartToItsEnd)
{
    Flarion::FlarionFx* fx = AddEffect();
    Undo().ClearUndo();
    Flarion::Selectable3D* handle = HandleOf(fx);
    handle->MoveBegin();
    for (int i = 0; i < 5; ++i)
        handle->MoveLocal({0, 0.5f, 0}, 1.0f);
    // During the drag the effect follows at once, with nothing recorded.
    EXPECT_EQ(Offset(fx), (Vector3{0, 2.5f, 0}));
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    handle->MoveDone();
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    doc_->OnUndo();
    EXPECT_EQ(Offset(fx), Vector3::Zero);
    // The handle keeps a position to be checked apart from the property, and it has to follow undo
    // and redo as well.
    EXPECT_EQ(handle->GetPosition(), Vector3::Zero);
    doc_->OnRedo();
    EXPECT_EQ(Offset(fx), (Vector3{0, 2.5f, 0}));
    EXPECT_EQ(handle->GetPosition(), (Vector3{0, 2.5f, 0}));
}

// Whatever the user does, undoing all of it brings back the document as it
// was, to the byte, and every effect taken out goes exactly once.
TEST_F(DocUndoTest, RandomEditsUndoneAllTheWayGiveBackTheSameDocument)
{
    Flarion::FlarionFx* a = AddEffect("Beacon");
    SetProperty(a, "Size", 1.5f);
    Flarion::FlarionFx* b = AddEffect("Lamp");
    SetProperty(b, "Offset", Vector3{-1, 0, 2});
    const std::filesystem::path merged = folder_ / "merged.flarion";
    ASSERT_TRUE(doc_->SaveSystem(merged.c_str()));
    // The two effects made so far are now the floor: undoing everything stops at them, not at an
    // empty scene.
    Undo().ClearUndo();

    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        const std::string start = SavedText();
        std::mt19937 random(seed);
        auto pick = [&random](int count)
        {
            // Both bounds are included, so pick(9) gives 0 to 8. The count must be at least 1.
            return std::uniform_int_distribution<int>(0, count - 1)(random);
        };
        for (int step = 0; step < 40; ++step)
        {
            const int count = EffectCount();
            // An empty scene would make the range 0 to -1, which the distribution does not allow,
            // so the cases that need an effect get null and do nothing.
            Flarion::FlarionFx* some = count ? EffectAt(pick(count)) : nullptr;
            switch (pick(9))
            {
            case 0:
                AddEffect(pick(2) ? "Beacon" : "Lamp");
                break;
            case 1:
                if (some)
                {
                    facade_->GetPCSelection().Select(some->FindChild("Beacon Material"), false);
                    // Queued only when there is an effect to delete, so that the question takes
                    // the answer in the same step.
                    messages_.QueueAnswer(Platform::AnswerYes);
                    doc_->OnDeleteFlarion();
                }
                break;
            case 2:
                if (some)
                    SetProperty(some, "Size", 0.25f * static_cast<float>(pick(40)));
                break;
            case 3:
                // Gives -1 to 1 in halves; a pick of 2 is the drag that goes nowhere.
                if (some)
                    Drag(some, 0.5f * static_cast<float>(pick(5) - 2));
                break;
            case 4:
                if (some)
                    SetProperty(some, "Name", CString("Effect ") + CString(std::to_string(step)));
                break;
            case 5:
                // A merge adds a step for each of the file's two effects. A full history drops its
                // oldest steps, and start could then no longer be reached.
                if (Undo().GetUndoCount() < 100)
                    doc_->MergeFile(merged.c_str());
                break;
            case 6:
                SetProperty(doc_->GetSystem(), "Move scale", 1.0f + static_cast<float>(pick(4)));
                break;
            case 7:
                doc_->OnUndo();
                break;
            default:
                doc_->OnRedo();
                break;
            }
        }
        while (doc_->CanUndo())
            doc_->OnUndo();
        // Merging moved the camera; it is no edit.
        facade_->GetCamera().SetPosition({0, -10, 2});
        // The saved text includes the view, so camera and zoom go back to a new document's values,
        // which start was saved with.
        facade_->GetCamera().PointAt(Vector3::Zero);
        zoom_.zoom = 10.0f;
        ASSERT_EQ(SavedText(), start) << "seed " << seed;
        // Redone all the way and undone again: the same once more.
        while (doc_->CanRedo())
            doc_->OnRedo();
        while (doc_->CanUndo())
            doc_->OnUndo();
        ASSERT_EQ(SavedText(), start) << "seed " << seed;
        // After the last undo, effects added in this round are held only by redo steps. Clearing
        // those deletes them, so the live count must equal the scene's, and the next seed begins
        // with an empty history.
        Undo().ClearRedo();
        ASSERT_EQ(EditorTest::Beacons().live(), EffectCount()) << "seed " << seed;
    }
}

} // namespace
