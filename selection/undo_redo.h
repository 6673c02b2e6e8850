#pragma once

#include <memory>

#include "platform/export.h"

// The editing history: two bounded stacks of commands. Executing a command
// restores some earlier state and hands back the command that would restore
// the state it replaced, so undoing moves the inverse onto the redo stack and
// redoing moves it back.
class FLARX_API UndoRedo
{
public:
    class FLARX_API Command
    {
    public:
        virtual ~Command() = default;
        // Applies the command; the inverse (the caller's), or null when it
        // cannot be applied.
        virtual Command* Execute() = 0;
        // The command is being discarded without having been executed: let
        // go of whatever it holds for a later Execute.
        virtual void Cleared() {}
    };

    // A ring of commands of fixed capacity (at least 1). A full stack drops
    // its oldest command to make room. Every command discarded unexecuted
    // is told so (Cleared) before it is deleted.
    class FLARX_API Stack
    {
    public:
        explicit Stack(int capacity);
        ~Stack();
        Stack(const Stack&) = delete;
        Stack& operator=(const Stack&) = delete;

        // Takes ownership; true. A null command is refused (false).
        bool Push(Command* command);
        // The newest command, now the caller's; null when empty.
        Command* Pop();
        const Command* Top() const;
        int GetCount() const;
        // Discards every command, newest first.
        void Clear();
        int GetSize() const { return capacity_; }
        // Discards every command, then takes the new capacity.
        void SetSize(int capacity);

    private:
        void Discard(int slot);

        int top_ = -1;
        int bottom_ = -1;
        int capacity_ = 0;
        std::unique_ptr<Command*[]> entries_;
    };

    explicit UndoRedo(int depth);
    UndoRedo(const UndoRedo&) = delete;
    UndoRedo& operator=(const UndoRedo&) = delete;

    // Both stacks.
    void SetStackSize(int depth);
    int GetStackSize() const { return undo_.GetSize(); }

    // A new edit: the redo history no longer applies and is cleared.
    void PushUndo(Command* command);
    void PushRedo(Command* command);
    Command* PopUndo() { return undo_.Pop(); }
    Command* PopRedo() { return redo_.Pop(); }
    const Command* TopUndo() const { return undo_.Top(); }
    const Command* TopRedo() const { return redo_.Top(); }
    bool CanUndo() const { return undo_.GetCount() != 0; }
    bool CanRedo() const { return redo_.GetCount() != 0; }
    int GetUndoCount() const { return undo_.GetCount(); }
    int GetRedoCount() const { return redo_.GetCount(); }

    // Executes the newest undo command and keeps its inverse for redo. False
    // when there is none or it cannot be applied (the redo stack is then left
    // as it was).
    bool Undo();
    // Executes the newest redo command and keeps its inverse for undo. A redo
    // that cannot be applied leaves the state unknown to the undo history,
    // which is therefore cleared; false.
    bool Redo();
    void ClearUndo() { undo_.Clear(); }
    void ClearRedo() { redo_.Clear(); }

private:
    Stack undo_;
    Stack redo_;
};
