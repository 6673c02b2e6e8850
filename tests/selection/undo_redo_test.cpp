/*
 * Runs the command stack and the undo/redo pair with a command that writes its own life into a
 * log. A test pushes Named commands, pops or executes them, and compares the log to see which were
 * executed, cleared and deleted, and in what order. Commands also share a state string, so undo
 * and redo can be followed by value. Log and state are declared before the stack or history that
 * uses them: commands left over at the end still write to the log when they are destroyed.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "selection/undo_redo.h"

namespace
{

using Log = std::vector<std::string>;

// A named command that logs what happens to it. Executing it sets the shared
// state to its value and hands back a command holding the value replaced;
// with `fails` it cannot be applied.
class Named : public UndoRedo::Command
{
public:
    Named(std::string name, Log* log, std::string* state = nullptr, bool fails = false)
        : name_(std::move(name)), log_(log), state_(state), fails_(fails)
    {
    }
    ~Named() override { log_->push_back("delete " + name_); }

    // The inverse belongs to the caller. With state "v2", executing the command named "v1" sets
    // the state to "v1" and returns a command named "v2".
    Command* Execute() override
    {
        // Logged before the check below, so a failed attempt leaves an entry too.
        log_->push_back("execute " + name_);
        // A command without a state counts as failing; the tests of the bare stack never execute
        // theirs.
        if (fails_ || !state_)
            return nullptr;
        // Has to be built before the state is overwritten, because the old value becomes its name.
        // It does not inherit `fails_`.
        auto* inverse = new Named(*state_, log_, state_);
        *state_ = name_;
        return inverse;
    }
    void Cleared() override { log_->push_back("cleared " + name_); }

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
    Log* log_;
    std::string* state_;
    bool fails_;
};

std::string NameOf(const UndoRedo::Command* c)
{
    // The cast is unchecked, so this works only while every command in these tests is a Named.
    return c ? static_cast<const Named*>(c)->GetName() : "null";
}

// Pops everything, newest first, deleting as it goes.
std::vector<std::string> Drain(UndoRedo::Stack& stack)
{
    std::vector<std::string> names;
    while (UndoRedo::Command* c = stack.Pop())
    {
        // The name is read first because the command is gone after the delete.
        names.push_back(NameOf(c));
        delete c;
    }
    // One more Pop on the emptied stack shows that it keeps returning null, which is why expected
    // lists end in "null".
    names.push_back(NameOf(stack.Pop()));
    return names;
}

TEST(UndoRedoStack, AFullStackDropsItsOldestAndTellsIt)
{
    Log log;
    UndoRedo::Stack stack(3);
    EXPECT_EQ(stack.GetSize(), 3);
    EXPECT_EQ(stack.GetCount(), 0);
    EXPECT_EQ(stack.Top(), nullptr);
    for (const char* name : {"A", "B", "C", "D"})
        EXPECT_TRUE(stack.Push(new Named(name, &log)));
    EXPECT_EQ(stack.GetCount(), 3);
    EXPECT_EQ(NameOf(stack.Top()), "D");
    // Clearing comes before deletion. This is checked before Drain, which adds delete entries of
    // its own.
    EXPECT_EQ(log, (Log{"cleared A", "delete A"}));
    EXPECT_EQ(Drain(stack), (std::vector<std::string>{"D", "C", "B", "null"}));
    EXPECT_EQ(stack.GetCount(), 0);
}

TEST(UndoRedoStack, CountsAcrossTheWrap)
{
    Log log;
    UndoRedo::Stack stack(4);
    for (int i = 0; i < 6; ++i)
        stack.Push(new Named(std::to_string(i), &log));
    // Slots: 4 5 2 3, so the newest entry sits below the oldest.
    EXPECT_EQ(stack.GetCount(), 4);
    // Pop gives up ownership, so the test deletes the command. After 5 and 4 are gone, the top
    // moves from slot 0 back to slot 3, which holds "3".
    delete stack.Pop();
    EXPECT_EQ(stack.GetCount(), 3);
    delete stack.Pop();
    EXPECT_EQ(stack.GetCount(), 2) << "top wrapped back from slot 0";
    EXPECT_EQ(NameOf(stack.Top()), "3");
    stack.Push(new Named("6", &log));
    stack.Push(new Named("7", &log));
    // The count goes from 2 to 4, so 6 and 7 fill the free slots and neither 2 nor 3 is dropped.
    EXPECT_EQ(stack.GetCount(), 4);
    EXPECT_EQ(Drain(stack), (std::vector<std::string>{"7", "6", "3", "2", "null"}));
}

TEST(UndoRedoStack, EveryCommandDiscardedUnexecutedIsTold)
{
    Log log;
    {
        UndoRedo::Stack stack(5);
        stack.Push(new Named("A", &log));
        stack.Push(new Named("B", &log));
        stack.SetSize(2);
        EXPECT_EQ(stack.GetSize(), 2);
        // Resizing empties the stack even though both commands would fit in the new size, and it
        // goes from newest to oldest.
        EXPECT_EQ(stack.GetCount(), 0);
        EXPECT_EQ(log, (Log{"cleared B", "delete B", "cleared A", "delete A"}));

        log.clear();
        stack.Push(new Named("C", &log));
        stack.Push(new Named("D", &log));
        stack.Clear();
        EXPECT_EQ(log, (Log{"cleared D", "delete D", "cleared C", "delete C"}));

        log.clear();
        stack.Push(new Named("E", &log));
    }
    EXPECT_EQ(log, (Log{"cleared E", "delete E"})) << "the stack going away";

    UndoRedo::Stack stack(1);
    // A null command is refused and takes no slot.
    EXPECT_FALSE(stack.Push(nullptr));
    EXPECT_EQ(stack.GetCount(), 0);
}

TEST(UndoRedoStack, ACapacityBelowOneHoldsOne)
{
    for (int capacity : {0, -3})
    {
        Log log;
        UndoRedo::Stack stack(capacity);
        EXPECT_EQ(stack.GetSize(), 1);
        stack.Push(new Named("A", &log));
        stack.Push(new Named("B", &log));
        EXPECT_EQ(stack.GetCount(), 1);
        EXPECT_EQ(log, (Log{"cleared A", "delete A"}));
        EXPECT_EQ(Drain(stack), (std::vector<std::string>{"B", "null"}));
        // Resizing raises a low capacity to one just as the constructor does.
        stack.SetSize(-1);
        EXPECT_EQ(stack.GetSize(), 1);
    }
}

TEST(UndoRedo, UndoAndRedoMoveInversesAcross)
{
    Log log;
    std::string state = "v2";
    UndoRedo history(8);
    EXPECT_EQ(history.GetStackSize(), 8);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());

    // The edits v0 → v1 → v2 each recorded the value they replaced.
    history.PushUndo(new Named("v0", &log, &state));
    history.PushUndo(new Named("v1", &log, &state));
    // Undo executes "v1", the newest, and its inverse "v2" goes to the redo stack.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state, "v1");
    EXPECT_EQ(NameOf(history.TopRedo()), "v2");
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state, "v0");
    EXPECT_FALSE(history.CanUndo());
    // The redo stack now holds "v2" with "v1" on top, so the next redo leads to "v1".
    EXPECT_EQ(history.GetRedoCount(), 2);

    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(state, "v1");
    EXPECT_EQ(NameOf(history.TopUndo()), "v0");
    EXPECT_EQ(history.GetRedoCount(), 1) << "redoing keeps the rest of the redo history";
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(state, "v2");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoCount(), 2);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    for (const std::string& entry : log)
        EXPECT_EQ(entry.rfind("cleared", 0), std::string::npos) << "executed, never cleared";
}

TEST(UndoRedo, ANewEditClearsTheRedoHistoryTellingEachCommand)
{
    Log log;
    std::string state = "now";
    UndoRedo history(8);
    // The redo commands go in first because PushUndo is what clears them.
    history.PushRedo(new Named("R1", &log, &state));
    history.PushRedo(new Named("R2", &log, &state));
    history.PushUndo(new Named("U", &log, &state));
    EXPECT_EQ(log, (Log{"cleared R2", "delete R2", "cleared R1", "delete R1"}));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoCount(), 1);

    history.SetStackSize(2);
    EXPECT_EQ(history.GetStackSize(), 2);
    EXPECT_FALSE(history.CanUndo()) << "resizing discards the history";
    EXPECT_EQ(log.back(), "delete U");
}

TEST(UndoRedo, AFailedUndoKeepsTheRedoHistory)
{
    Log log;
    std::string state = "x";
    UndoRedo history(8);
    // Pushed before "R", since the other order would empty the redo stack.
    history.PushUndo(new Named("bad", &log, &state, true));
    history.PushRedo(new Named("R", &log, &state));
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.GetRedoCount(), 1);
    // The failed command is not put back, so it cannot block the undo stack.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(state, "x");
}

TEST(UndoRedo, AFailedRedoClearsTheUndoHistory)
{
    Log log;
    std::string state = "x";
    UndoRedo history(8);
    history.PushUndo(new Named("U1", &log, &state));
    history.PushUndo(new Named("U2", &log, &state));
    history.PushRedo(new Named("ok", &log, &state));
    history.PushRedo(new Named("bad", &log, &state, true));
    log.clear();

    EXPECT_FALSE(history.Redo());
    // "bad" was executed, so it is deleted without being cleared; the undo commands never ran and
    // are told, newest first.
    EXPECT_EQ(log, (Log{"execute bad", "delete bad", "cleared U2", "delete U2", "cleared U1",
                        "delete U1"}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetRedoCount(), 1) << "the older redo commands stay";
    EXPECT_EQ(state, "x");
}

} // namespace
