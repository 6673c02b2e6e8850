/*
 * Checks that the property, move and rotate commands put back a saved value and return a command
 * for the value they replaced. Executing that one swaps the two again, so each test goes back and
 * forth at least once. Execute passes ownership to the caller, hence the unique_ptr around each
 * result, and it returns null when there is nothing to act on.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "foundation/math/rotation.h"
#include "runtime/effects/selectable3d.h"
#include "selection/ur_property_change_cmd.h"
#include "selection/ur_selectable_cmds.h"
#include "tests/support/all_types_owner.h"
#include "tests/support/math_expect.h"

using PropertyIoTest::AllTypesOwner;
using Command = UndoRedo::Command;

namespace
{

// Counts the changed notifications each property gets.
struct ChangeCounter : PLib::PropertyOwnerObserver
{
    void OnChange(PLib::PropertyOwner*, const PLib::Property& p) override
    {
        ++changes;
        last = p.GetName().str();
    }
    int changes = 0;
    std::string last;
};

TEST(URPropertyChangeCmd, RestoresTheValueAndHandsBackTheNewer)
{
    AllTypesOwner owner;
    ChangeCounter counter;
    owner.AddObserver(&counter);
    owner.size = 2.5f;
    // The command saves the value when it is constructed, so it must exist before the edit to 7.
    URPropertyChangeCmd undo(&owner.Get("Size"));
    owner.size = 7.0f;

    std::unique_ptr<Command> redo(undo.Execute());
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(owner.size, 2.5f);
    // Assigning to the plain float field notifies nobody, so both notifications come from Execute.
    EXPECT_EQ(counter.changes, 2) << "once from the type's read, once from the command";
    EXPECT_EQ(counter.last, "Size");

    std::unique_ptr<Command> again(redo->Execute());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(owner.size, 7.0f);
    // The counter is declared after the owner and destroyed before it, so it is unregistered while
    // both are alive.
    owner.RemoveObserver(&counter);
}

TEST(URPropertyChangeCmd, ATextThatGrewIsRestoredWhole)
{
    AllTypesOwner owner;
    owner.label = "ab";
    URPropertyChangeCmd undo(&owner.Get("Label"));
    // The text grows from 2 to 19 characters, so the command and its inverse hold data of
    // different lengths.
    owner.label = "a much longer label";

    std::unique_ptr<Command> redo(undo.Execute());
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(owner.label, "ab");
    std::unique_ptr<Command> again(redo->Execute());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(owner.label, "a much longer label");

    // Starting from an empty text, the restore has to grow the string again.
    owner.label = "";
    std::unique_ptr<Command> shrunk(again->Execute());
    EXPECT_EQ(owner.label, "ab");
}

TEST(URPropertyChangeCmd, RestoresAKeyFrameTrackOfAnyLength)
{
    AllTypesOwner owner;
    owner.rate.AddKey(0.0f, 1.0f);
    owner.rate.AddKey(1.0f, 2.0f);
    URPropertyChangeCmd undo(&owner.Get("Rate"));
    // Adds nine keys between the two ends, at 0.1 to 0.9, which makes 11.
    for (int i = 1; i < 10; ++i)
        owner.rate.AddKey(i * 0.1f, float(i));
    ASSERT_EQ(owner.rate.GetKeyCount(), 11);

    std::unique_ptr<Command> redo(undo.Execute());
    ASSERT_NE(redo, nullptr);
    // The saved track replaces the present one; merging the keys would leave more than two.
    EXPECT_EQ(owner.rate.GetKeyCount(), 2);
    std::unique_ptr<Command> again(redo->Execute());
    EXPECT_EQ(owner.rate.GetKeyCount(), 11);
}

// A float that claims to have no data.
class SizelessProperty : public PLib::PropertyFloat
{
public:
    SizelessProperty(float* value) : PropertyFloat("Sizeless", value, 0) {}
    // The float behind it is real, so a write by the command would show in the value.
    unsigned GetDataSize() const override { return 0; }
};

TEST(URPropertyChangeCmd, DoesNothingWithoutData)
{
    float value = 3;
    SizelessProperty sizeless(&value);
    URPropertyChangeCmd nothing(&sizeless);
    EXPECT_TRUE(nothing.GetSavedData().empty());
    value = 4;
    // Nothing was saved, so there is no inverse and the value stays 4 instead of going back to 3.
    EXPECT_EQ(nothing.Execute(), nullptr);
    EXPECT_EQ(value, 4);

    URPropertyChangeCmd none(nullptr);
    EXPECT_EQ(none.Execute(), nullptr);
}

// Logs its hooks.
class HookedSelectable : public Flarion::Selectable3D
{
public:
    void OnTranslate() override { log += "T"; }
    void OnRotate() override { log += "R"; }
    std::string log;
};

TEST(URSelectableCommands, MoveAndTurnBackAndForth)
{
    HookedSelectable parent;
    Flarion::Body child;
    child.SetParent(&parent);
    parent.SetPosition({1, 2, 3});
    // Emptied so that the log shows only the command's own hook call. Fetching the child's
    // transformation next makes it valid, without which the later check for an invalid one would
    // prove nothing.
    parent.log.clear();
    (void)child.GetTransformation();

    // Takes the position to go to; the inverse takes the parent back to (1, 2, 3).
    URMoveSelectable undoMove(&parent, {0, 0, 0});
    std::unique_ptr<Command> redoMove(undoMove.Execute());
    ASSERT_NE(redoMove, nullptr);
    EXPECT_EQ(parent.GetPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(parent.log, "T");
    EXPECT_FALSE(child.IsTransformValid()) << "descendants recompute";
    // The child has no offset of its own, so it lands where its parent is.
    EXPECT_EQ(child.GetTransformation().GetTranslation(), (Vector3{0, 0, 0}));
    std::unique_ptr<Command> again(redoMove->Execute());
    EXPECT_EQ(parent.GetPosition(), (Vector3{1, 2, 3}));

    // 1.5707964 is half of pi, a quarter turn about the z axis in radians.
    const Quaternion quarter = QuaternionFromAxisAngle({0, 0, 1}, 1.5707964f, true);
    parent.SetOrientation(quarter);
    parent.log.clear();
    (void)child.GetTransformation();
    URRotateSelectable undoTurn(&parent, Quaternion::Identity);
    std::unique_ptr<Command> redoTurn(undoTurn.Execute());
    ASSERT_NE(redoTurn, nullptr);
    EXPECT_EQ(parent.GetOrientation(), Quaternion::Identity);
    EXPECT_EQ(parent.log, "R");
    EXPECT_FALSE(child.IsTransformValid());
    std::unique_ptr<Command> turnAgain(redoTurn->Execute());
    EXPECT_EQ(parent.GetOrientation(), quarter);

    // Without an object the commands can be built, but executing them gives null.
    EXPECT_EQ(URMoveSelectable(nullptr, {}).Execute(), nullptr);
    EXPECT_EQ(URRotateSelectable(nullptr, {}).Execute(), nullptr);
}

} // namespace
