#pragma once

namespace Flarion
{

// A walk over a ChunkList whose entries the code it calls may add and
// remove, as tasks and effects do to the lists that run them. An entry taken
// out before its turn is skipped; one added behind the entry being visited
// is visited in the same walk, also when the visited entry then takes itself
// out. Code that removes an entry from the list tells the walk first
// (BeforeRemove), whether or not a walk is in progress.
//
// One walk at a time: a walk started from inside a visit is refused, since
// it would move the cursor of the walk in progress.
template <typename List>
class ListWalk
{
public:
    using Iter = typename List::Iter;
    using Value = typename Iter::value_type;

    bool IsWalking() const { return walking_; }
    // During a visit: whether the entry visited is still in the list.
    bool IsVisitedListed() const { return static_cast<bool>(visited_); }

    // Calls visit(entry) for every entry in order, on a copy of the entry
    // (which stays intact when the entry is removed during the call). When
    // visit returns true the entry leaves the list after the call, unless it
    // left during it. False, visiting nothing, while a walk is in progress.
    template <typename Visit>
    bool Run(List& list, Visit visit)
    {
        if (walking_)
            return false;
        walking_ = true;
        Iter it = list.Begin();
        while (it)
        {
            visited_ = it;
            resumeAt_ = Iter();
            const Value entry = *it;
            const bool remove = visit(entry);
            if (!visited_)
            {
                it = resumeAt_;
            }
            else if (remove)
            {
                it = visited_;
                list.Remove(it);
            }
            else
            {
                it = visited_.Next();
            }
        }
        visited_ = Iter();
        resumeAt_ = Iter();
        walking_ = false;
        return true;
    }

    // Keeps a walk in progress in step with the removal of `entry`, which
    // is still in the list.
    void BeforeRemove(Iter entry)
    {
        if (!walking_)
            return;
        if (visited_ && entry == visited_)
        {
            resumeAt_ = entry.Next();
            visited_ = Iter();
        }
        else if (!visited_ && entry == resumeAt_)
        {
            resumeAt_ = entry.Next();
        }
    }

private:
    // The entry being visited; null once it has been removed, and then
    // resumeAt_ is where the walk goes on.
    Iter visited_;
    Iter resumeAt_;
    bool walking_ = false;
};

} // namespace Flarion
