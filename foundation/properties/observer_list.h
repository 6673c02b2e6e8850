#pragma once

#include "foundation/containers/chunk_list.h"

namespace PLib
{

// A list of pointers that is walked while the callees may change it: a
// callee may remove itself or any other entry, or add entries, during a
// walk. Entries removed during a walk are blanked rather than unlinked, so
// the walk never steps onto a released node and skips nobody still present;
// the blanks are swept once the outermost walk ends. Entries added during a
// walk are not visited by it. The list never owns what it points at, and no
// duplicates are held. It must outlive any walk over it.
template <typename T>
class ObserverList
{
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // Appends unless null or already present.
    bool Add(T* item)
    {
        if (!item || Contains(item))
            return false;
        items_.PushBack(item);
        ++count_;
        return true;
    }

    bool Remove(T* item)
    {
        if (!item)
            return false;
        typename ChunkList<T*, 10>::Iter it = items_.Find(item);
        if (!it)
            return false;
        if (walks_ > 0)
        {
            *it = nullptr;
            blanks_ = true;
        }
        else
        {
            items_.Remove(it);
        }
        --count_;
        return true;
    }

    bool Contains(const T* item) const { return item && items_.Contains(const_cast<T*>(item)); }

    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // From the most recently added to the first added.
    template <typename F>
    void ForEachNewestFirst(F&& call)
    {
        Walk walk(*this);
        for (auto it = items_.Last(); it; --it)
            if (T* p = *it)
                call(p);
    }

    // From the first added to the most recently added.
    template <typename F>
    void ForEachOldestFirst(F&& call)
    {
        Walk walk(*this);
        for (auto it = items_.Begin(); it; ++it)
            if (T* p = *it)
                call(p);
    }

    // Newest first while `call` returns true; whether every call did.
    template <typename F>
    bool AllNewestFirst(F&& call)
    {
        Walk walk(*this);
        for (auto it = items_.Last(); it; --it)
            if (T* p = *it)
                if (!call(p))
                    return false;
        return true;
    }

private:
    struct Walk
    {
        explicit Walk(ObserverList& list) : list(list) { ++list.walks_; }
        ~Walk()
        {
            if (--list.walks_ == 0 && list.blanks_)
                list.Sweep();
        }
        ObserverList& list;
    };

    void Sweep()
    {
        blanks_ = false;
        auto it = items_.Begin();
        while (it)
        {
            if (*it)
                ++it;
            else
                items_.Remove(it);
        }
    }

    ChunkList<T*, 10> items_;
    int walks_ = 0;
    int count_ = 0;
    bool blanks_ = false;
};

} // namespace PLib
