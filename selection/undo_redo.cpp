/*
 * Keeps undo and redo history in two ring buffers that own their commands. Undo and Redo pop a
 * command, execute it, delete it and push the inverse it returns onto the opposite ring. Both ring
 * indices are -1 while a ring is empty, and the other operations test top_ for that.
 */
#include "selection/undo_redo.h"

#include <algorithm>

UndoRedo::Stack::Stack(int capacity)
{
    SetSize(capacity);
}

UndoRedo::Stack::~Stack()
{
    Clear();
}

void UndoRedo::Stack::Discard(int slot)
{
    Command* command = entries_[slot];
    entries_[slot] = nullptr;
    command->Cleared();
    delete command;
}

bool UndoRedo::Stack::Push(Command* command)
{
    if (!command)
        return false;
    if (top_ < 0)
    {
        top_ = bottom_ = 0;
    }
    else
    {
        top_ = (top_ + 1) % capacity_;
        // Meeting bottom_ means the ring was full. With capacity 3, bottom_ 0 and top_ 2, top_
        // wraps to 0, slot 0 is discarded and bottom_ becomes 1.
        if (top_ == bottom_)
        {
            Discard(bottom_);
            bottom_ = (bottom_ + 1) % capacity_;
        }
    }
    entries_[top_] = command;
    return true;
}

UndoRedo::Command* UndoRedo::Stack::Pop()
{
    if (top_ < 0)
        return nullptr;
    Command* command = entries_[top_];
    entries_[top_] = nullptr;
    if (top_ == bottom_)
        top_ = bottom_ = -1;
    else
        top_ = top_ == 0 ? capacity_ - 1 : top_ - 1;
    return command;
}

const UndoRedo::Command* UndoRedo::Stack::Top() const
{
    return top_ < 0 ? nullptr : entries_[top_];
}

int UndoRedo::Stack::GetCount() const
{
    if (top_ < 0)
        return 0;
    // A wrapped ring needs the capacity added: bottom_ 3 and top_ 1 of 5 give 1 - 3 + 1 + 5 = 4.
    return top_ - bottom_ + 1 + (top_ < bottom_ ? capacity_ : 0);
}

void UndoRedo::Stack::Clear()
{
    while (Command* command = Pop())
    {
        command->Cleared();
        delete command;
    }
}

void UndoRedo::Stack::SetSize(int capacity)
{
    // Must precede the capacity change, since Pop wraps by the old capacity_.
    Clear();
    // A ring needs a slot to wrap round.
    capacity_ = std::max(capacity, 1);
    entries_ = std::make_unique<Command*[]>(capacity_);
}

UndoRedo::UndoRedo(int depth) : undo_(depth), redo_(depth)
{
}

void UndoRedo::SetStackSize(int depth)
{
    undo_.SetSize(depth);
    redo_.SetSize(depth);
}

void UndoRedo::PushUndo(Command* command)
{
    if (undo_.Push(command))
        ClearRedo();
}

void UndoRedo::PushRedo(Command* command)
{
    redo_.Push(command);
}

bool UndoRedo::Undo()
{
    Command* command = undo_.Pop();
    if (!command)
        return false;
    Command* inverse = command->Execute();
    delete command;
    if (!inverse)
        return false;
    redo_.Push(inverse);
    return true;
}

bool UndoRedo::Redo()
{
    Command* command = redo_.Pop();
    if (!command)
        return false;
    Command* inverse = command->Execute();
    delete command;
    if (!inverse)
    {
        ClearUndo();
        return false;
    }
    // Pushes directly because PushUndo would clear the remaining redo commands.
    undo_.Push(inverse);
    return true;
}
