#include <gtest/gtest.h>

#include "editor/ur_fx_cmds.h"
#include "foundation/properties/po_selection_manager.h"
#include "runtime/effects/flarion_system.h"
#include "selection/selection_manager3d.h"
#include "tests/editor/editor_fixture.h"

namespace
{

using EditorTest::Beacons;
using EditorTest::DocTest;

class DocCommandsTest : public DocTest
{
protected:
    PLib::POSelectionManager& Properties() { return facade_->GetPCSelection(); }
    Flarion::SelectionManager3D& Picking() { return *facade_->GetSelection3D(); }
    bool SelectedAlone(PLib::PropertyOwner* owner)
    {
        return Properties().GetSelection().GetCount() == 1 &&
               *Properties().GetSelection().Begin() == owner;
    }
    // Whether the effect is wholly in the scene: the system, the effect
    // manager, and its handle in the 3D selection.
    bool InScene(Flarion::FlarionFx* fx)
    {
        const bool inSystem = fx->GetSystem() == doc_->GetSystem();
        EXPECT_EQ(facade_->GetFlarionManager().HasFlarion(fx), inSystem);
        EXPECT_EQ(Picking().HasObject(HandleOf(fx)), inSystem);
        return inSystem;
    }
};

TEST_F(DocCommandsTest, AddingSelectsTheEffectAloneAndIsOneStep)
{
    EXPECT_TRUE(doc_->CanAddFlarion());
    EXPECT_FALSE(doc_->CanUndo());
    const int inits = Beacons().inits();
    Flarion::FlarionFx* fx = AddEffect("Lamp");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetFxType(), "Lamp");
    EXPECT_EQ(fx->GetD3D(), &facade_->GetD3D());
    EXPECT_EQ(Beacons().inits(), inits + 1);
    EXPECT_TRUE(InScene(fx));
    EXPECT_TRUE(SelectedAlone(fx));
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_TRUE(doc_->IsModified());

    // Undo takes it out without deleting it; redo puts the same effect back
    // without initialising it again, in its place.
    AddEffect("Beacon");
    doc_->SetModifiedFlag(false);
    doc_->OnUndo();
    doc_->OnUndo();
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_FALSE(InScene(fx));
    EXPECT_EQ(Beacons().live(), 2);
    EXPECT_TRUE(doc_->CanRedo());
    EXPECT_TRUE(doc_->IsModified());
    doc_->SetModifiedFlag(false);
    doc_->OnRedo();
    EXPECT_TRUE(doc_->IsModified());
    ASSERT_EQ(EffectCount(), 1);
    EXPECT_EQ(EffectAt(0), fx);
    EXPECT_TRUE(InScene(fx));
    EXPECT_EQ(Beacons().inits(), inits + 2);

    // Cancelled, or no row chosen: nothing.
    prompts_.ChooseType("");
    doc_->OnAddFlarion();
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(DocCommandsTest, DeleteAsksForTheSelectedEffectAndUndoPutsItBackInPlace)
{
    Flarion::FlarionFx* first = AddEffect();
    Flarion::FlarionFx* middle = AddEffect();
    Flarion::FlarionFx* last = AddEffect();
    SetProperty(middle, "Name", CString("Middle <b>"));

    // Only the scene selected: nothing to delete.
    Properties().Select(doc_->GetSystem(), false);
    EXPECT_FALSE(doc_->CanDeleteFlarion());
    doc_->OnDeleteFlarion();
    EXPECT_TRUE(messages_.Messages().empty());

    // The effect's material stands for it. No keeps it.
    PLib::PropertyOwner* material = middle->FindChild("Beacon Material");
    ASSERT_NE(material, nullptr);
    Properties().Select(material, false);
    EXPECT_TRUE(doc_->CanDeleteFlarion());
    EXPECT_EQ(doc_->FindSelectedFx(), middle);
    messages_.QueueAnswer(Platform::AnswerNo);
    doc_->OnDeleteFlarion();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Delete flarion 'Middle <b>'?");
    EXPECT_EQ(messages_.Messages()[0].caption, "Delete Flarion");
    EXPECT_EQ(messages_.Messages()[0].style, Platform::MsgYesNo);
    EXPECT_EQ(EffectCount(), 3);

    // Yes, while its handle is the primary pick: it leaves with it.
    Picking().Select(HandleOf(middle));
    ASSERT_EQ(Picking().GetPrimary(), HandleOf(middle));
    const int steps = Undo().GetUndoCount();
    messages_.QueueAnswer(Platform::AnswerYes);
    doc_->OnDeleteFlarion();
    EXPECT_EQ(EffectCount(), 2);
    EXPECT_FALSE(InScene(middle));
    EXPECT_EQ(Picking().GetPrimary(), nullptr);
    // Nor do the property views keep anything of it.
    EXPECT_FALSE(Properties().IsHeld(material));
    EXPECT_TRUE(Properties().GetSelection().IsEmpty());
    EXPECT_FALSE(doc_->CanDeleteFlarion());
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Beacons().live(), 3);

    doc_->OnUndo();
    ASSERT_EQ(EffectCount(), 3);
    EXPECT_EQ(EffectAt(0), first);
    EXPECT_EQ(EffectAt(1), middle);
    EXPECT_EQ(EffectAt(2), last);
    EXPECT_TRUE(InScene(middle));
    EXPECT_TRUE(SelectedAlone(middle));
    // And again, by redo.
    doc_->OnRedo();
    EXPECT_FALSE(InScene(middle));
    EXPECT_EQ(EffectCount(), 2);
}

// An effect taken out of the scene belongs to the step that holds it, and
// goes exactly once, whichever way its step is let go of (the fixture checks
// that every effect went when the document closes).
TEST_F(DocCommandsTest, EffectsOutOfTheSceneAreDeletedOnceWithTheirStep)
{
    // Deleted, then a new document clears the history.
    Flarion::FlarionFx* fx = AddEffect();
    Properties().Select(fx, false);
    messages_.QueueAnswer(Platform::AnswerYes);
    doc_->OnDeleteFlarion();
    EXPECT_EQ(Beacons().live(), 1);
    doc_->OnNewDocument();
    EXPECT_EQ(Beacons().live(), 0);
    EXPECT_FALSE(doc_->IsModified());

    // Added and undone, then a new edit clears the redo side.
    AddEffect();
    doc_->OnUndo();
    EXPECT_EQ(Beacons().live(), 1);
    AddEffect("Lamp");
    EXPECT_EQ(Beacons().live(), 1);
    EXPECT_FALSE(doc_->CanRedo());

    // Many times over a small history, so that the oldest steps fall off
    // while effects are still held; new effects take the freed places.
    Undo().SetStackSize(3);
    for (int round = 0; round < 20; ++round)
    {
        Flarion::FlarionFx* added = AddEffect();
        Properties().Select(added, false);
        messages_.QueueAnswer(Platform::AnswerYes);
        doc_->OnDeleteFlarion();
        if (round % 3 == 0)
            doc_->OnUndo();
    }
    EXPECT_EQ(EffectCount(), 1 + 7);
    EXPECT_LE(Beacons().live(), EffectCount() + 3);
    Undo().SetStackSize(Flarx::kUndoDepth);
    EXPECT_EQ(Beacons().live(), EffectCount());
}

TEST_F(DocCommandsTest, ResetAndTheMovementPatterns)
{
    doc_->OnReset();
    Flarion::TaskManager& tasks = facade_->GetTaskManager();
    Flarion::FlarionSystem& system = *doc_->GetSystem();
    auto registered = [&tasks](const Flarion::TaskManager::Task* task)
    {
        for (const Flarion::TaskManager::TaskStruct& entry : tasks.GetTasks())
        {
            if (entry.task == task)
            {
                // The document owns its tasks; the loop never deletes them.
                EXPECT_FALSE(entry.owned);
                return true;
            }
        }
        return false;
    };

    doc_->OnMoveFigureEight();
    EXPECT_TRUE(doc_->IsMovementChecked(MovementTask::FigureEight));
    EXPECT_TRUE(registered(doc_->GetMovementTask(MovementTask::FigureEight)));
    doc_->GetMovementTask(MovementTask::FigureEight)->Update(0.4f);
    EXPECT_NE(system.Body::GetPosition(), Vector3::Zero);
    doc_->OnMoveFigureEight();
    EXPECT_EQ(doc_->GetMovement(), MovementTask::None);
    EXPECT_FALSE(registered(doc_->GetMovementTask(MovementTask::FigureEight)));
    EXPECT_EQ(system.Body::GetPosition(), Vector3::Zero);

    // Line to circle: the line stops and puts the scene back, the circle
    // starts at its beginning.
    doc_->OnMoveLine();
    doc_->GetMovementTask(MovementTask::Line)->Update(0.2f);
    ASSERT_NE(system.Body::GetOrientation(), Quaternion::Identity);
    doc_->OnMoveCircle();
    EXPECT_FALSE(registered(doc_->GetMovementTask(MovementTask::Line)));
    EXPECT_TRUE(registered(doc_->GetMovementTask(MovementTask::Circle)));
    EXPECT_EQ(system.Body::GetOrientation(), Quaternion::Identity);
    EXPECT_TRUE(doc_->IsMovementChecked(MovementTask::Circle));
    EXPECT_FALSE(doc_->IsMovementChecked(MovementTask::Line));
    doc_->GetMovementTask(MovementTask::Circle)->Update(0.001f);
    EXPECT_NEAR(system.Body::GetPosition().x, 0.5f, 1e-3f);

    // A task whose scene has gone still leaves the loop when the pattern
    // changes.
    doc_->DeleteSystem();
    EXPECT_EQ(doc_->GetMovementTask(MovementTask::Circle)->GetSystem(), nullptr);
    doc_->OnMoveLine();
    EXPECT_FALSE(registered(doc_->GetMovementTask(MovementTask::Circle)));
    doc_->SetSystem(nullptr);
    doc_->OnNewDocument();
    EXPECT_EQ(doc_->GetMovement(), MovementTask::None);
    for (int mode = 0; mode < MovementTask::kModeCount; ++mode)
        EXPECT_FALSE(registered(doc_->GetMovementTask(mode)));
}

} // namespace
