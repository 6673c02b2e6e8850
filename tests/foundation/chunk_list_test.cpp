/*
 * Exercises ChunkList as a doubly linked list whose nodes come from chunks, the first of them
 * embedded in the list itself. Random operations are mirrored on a std::list and compared after
 * each step, in both directions. Further tests use element addresses to show which node is reused,
 * and an allocation counter to show when the heap is touched. The rest pin down cursor behaviour
 * at the ends, copying, sorting and the lifetime of stored values.
 */
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <list>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "foundation/containers/chunk_list.h"
#include "tests/support/allocation_counter.h"

namespace
{

using IntList = ChunkList<int, 10>;

template <typename T, int N>
std::vector<T> Items(const ChunkList<T, N>& list)
{
    std::vector<T> out;
    for (const T& v : list)
        out.push_back(v);
    return out;
}

// Compares count, forward order and backward order with the model. A wrong count leaves only this
// helper, not the calling test, so a caller that loops has to check for failure itself.
template <typename T, int N>
void ExpectConsistent(const ChunkList<T, N>& list, const std::list<T>& model)
{
    ASSERT_EQ(list.GetCount(), static_cast<int>(model.size()));
    EXPECT_EQ(Items(list), std::vector<T>(model.begin(), model.end()));
    // The backward chain mirrors the forward one.
    std::vector<T> backwards;
    // The cursor turns false once it steps back past the first element, which ends the walk.
    for (auto it = list.Last(); it; --it)
        backwards.push_back(*it);
    EXPECT_EQ(backwards, std::vector<T>(model.rbegin(), model.rend()));
    if (model.empty())
    {
        EXPECT_FALSE(list.Begin());
        EXPECT_FALSE(list.Last());
    }
}

TEST(ChunkListTest, MatchesStdListUnderRandomOperations)
{
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        // The fixed seeds make the generator repeat the same sequence, so a failing step can be
        // reproduced.
        std::mt19937 rng(seed);
        IntList list;
        std::list<int> model;
        for (int step = 0; step < 4000; ++step)
        {
            const int op = static_cast<int>(rng() % 7);
            const int value = static_cast<int>(rng() % 50);
            // The range includes the position past the end: three elements give 0 to 3. Insertion
            // and removal are therefore tried there too.
            const int index = model.empty() ? 0 : static_cast<int>(rng() % (model.size() + 1));
            auto at = model.begin();
            std::advance(at, index);
            IntList::Iter it = list.At(index);
            switch (op)
            {
            // Two of the seven operations append and one inserts, against two that remove at most
            // one element, so the list tends to grow beyond its embedded chunk.
            case 0:
            case 1:
                list.PushBack(value);
                model.push_back(value);
                break;
            case 2:
            {
                IntList::Iter inserted = list.InsertBefore(it, value);
                EXPECT_EQ(*inserted, value);
                model.insert(at, value);
                break;
            }
            case 3:
            {
                // Remove takes the cursor by reference and moves it on, so `it` must be compared
                // with what erase returns for the model.
                const bool removed = list.Remove(it);
                EXPECT_EQ(removed, at != model.end());
                if (at != model.end())
                {
                    at = model.erase(at);
                    // The cursor moves on to the following element.
                    EXPECT_EQ(it.IsValid(), at != model.end());
                    if (it)
                    {
                        EXPECT_EQ(*it, *at);
                    }
                }
                break;
            }
            case 4:
            {
                // With only 50 different values, duplicates are common; just the first match may
                // go, as in the model.
                const bool removed = list.RemoveValue(value);
                auto found = std::find(model.begin(), model.end(), value);
                EXPECT_EQ(removed, found != model.end());
                if (found != model.end())
                    model.erase(found);
                break;
            }
            case 5:
                // Clearing happens in about one of 280 steps, which gives the list time to grow in
                // between.
                if (rng() % 40 == 0)
                {
                    list.Clear();
                    model.clear();
                }
                break;
            case 6:
            {
                // Covers copy construction, assignment over existing elements and self-assignment.
                // All three must leave the contents as they were.
                IntList copy(list);
                list = copy;
                list = list;
                break;
            }
            }
            ExpectConsistent(list, model);
            // Without this, one mismatch would be reported again for the thousands of steps that
            // follow.
            if (HasFailure())
                return;
        }
    }
}

TEST(ChunkListTest, HeapUseIsOneChunkAtATime)
{
    const TestSupport::AllocationScope heap;
    {
        IntList list;
        for (int i = 0; i < 10; ++i)
            list.PushBack(i);
        EXPECT_EQ(heap.Count(), 0) << "ten elements fit in the embedded chunk";
        list.PushBack(10);
        EXPECT_EQ(heap.Count(), 1) << "the 11th element allocates one chunk";
        // Brings the list to 20 elements, which fills the embedded chunk and the allocated one
        // exactly.
        for (int i = 11; i < 20; ++i)
            list.PushBack(i);
        EXPECT_EQ(heap.Count(), 1);

        IntList::Iter it = list.Find(3);
        // The freed node serves the next PushBack, and Clear frees all 20 for the loop below, so
        // the count stays at 1 until a 21st element is added.
        list.Remove(it);
        list.PushBack(3);
        list.Clear();
        for (int i = 0; i < 20; ++i)
            list.PushBack(i);
        EXPECT_EQ(heap.Count(), 1) << "removal and Clear keep the nodes";
        list.PushBack(20);
        EXPECT_EQ(heap.Count(), 2);
    }
    // The count is still 2 after the first list is gone, and clearing a list that was never filled
    // must not cost an allocation.
    IntList fresh;
    fresh.Clear();
    for (int i = 0; i < 10; ++i)
        fresh.PushBack(i);
    EXPECT_EQ(heap.Count(), 2);
}

// Where each element lives: nodes are reused, so the addresses show which
// node an insertion took.
std::vector<const int*> Addresses(const IntList& list)
{
    std::vector<const int*> out;
    for (const int& v : list)
        out.push_back(&v);
    return out;
}

TEST(ChunkListTest, TheFreePoolHandsOutTheNewestFreedNodeFirst)
{
    IntList list;
    for (int v : {0, 1, 2, 3, 4})
        list.PushBack(v);
    const std::vector<const int*> at = Addresses(list);
    IntList::Iter one = list.At(1);
    list.Remove(one);
    // With 1 removed the list is 0, 2, 3, 4, so the value 3 now sits at index 2.
    IntList::Iter three = list.At(2);
    list.Remove(three);
    // The pool is last in, first out: 5 takes the node that held 3, then 6 takes the one that held
    // 1.
    EXPECT_EQ(&*list.PushBack(5), at[3]) << "the node freed last";
    EXPECT_EQ(&*list.PushBack(6), at[1]);
}

TEST(ChunkListTest, ClearReturnsTheNodesInChainOrder)
{
    IntList list;
    for (int v : {0, 1, 2})
        list.PushBack(v);
    // Chain order 2, 0, 1 differs from the order the nodes were taken in.
    IntList::Iter last = list.Last();
    const int* two = &*last;
    // The freed node is the newest in the pool, so the insertion at the front takes it again and
    // the chain becomes 2, 0, 1.
    list.Remove(last);
    IntList::Iter first = list.Begin();
    EXPECT_EQ(&*list.InsertBefore(first, 2), two);
    const std::vector<const int*> chain = Addresses(list);
    list.Clear();
    for (int v : {7, 8, 9})
        list.PushBack(v);
    // 7 lands in the node that held 2, then 8 and 9 in those of 0 and 1.
    EXPECT_EQ(Addresses(list), chain);
}

TEST(ChunkListTest, StableSortOrdersLikeStdStableSortAndKeepsCursors)
{
    struct Item
    {
        int key;
        int order;
        // Equality includes `order`, so two items with equal keys in swapped places make the
        // comparison with std::stable_sort fail.
        bool operator==(const Item&) const = default;
    };
    std::mt19937 random(7);
    // The sizes include the empty list, a full embedded chunk (10), one more than that (11), a
    // power of two (64) and one above a power of two (257).
    for (int size : {0, 1, 2, 3, 10, 11, 64, 257})
    {
        ChunkList<Item, 10> list;
        std::vector<Item> model;
        for (int i = 0; i < size; ++i)
        {
            // Eight possible keys force ties in every list of ten or more.
            const Item item{static_cast<int>(random() % 8), i};
            list.PushBack(item);
            model.push_back(item);
        }
        // Items are still in insertion order here, so nodes[i] is the address of the item whose
        // `order` is i.
        std::vector<const Item*> nodes;
        for (const Item& item : list)
            nodes.push_back(&item);
        auto byKey = [](const Item& a, const Item& b)
        {
            return a.key < b.key;
        };
        const TestSupport::AllocationScope heap;
        list.StableSort(byKey);
        // Read before std::stable_sort runs, since that may allocate a buffer of its own.
        EXPECT_EQ(heap.Count(), 0);
        std::stable_sort(model.begin(), model.end(), byKey);
        EXPECT_EQ(Items(list), model) << size;
        // The backward chain and the ends follow, and each element kept its
        // node.
        std::vector<Item> backwards;
        for (auto it = list.Last(); it; --it)
            backwards.push_back(*it);
        EXPECT_EQ(backwards, std::vector<Item>(model.rbegin(), model.rend())) << size;
        for (const Item& item : list)
            EXPECT_EQ(&item, nodes[static_cast<size_t>(item.order)]);
        if (size > 0)
            list.PushBack({-1, size});
        EXPECT_EQ(list.GetCount(), size > 0 ? size + 1 : 0);
    }
}

TEST(ChunkListTest, RemovingEndsAndTheOnlyElement)
{
    IntList list;
    list.PushBack(1);
    IntList::Iter it = list.Begin();
    EXPECT_TRUE(list.Remove(it));
    EXPECT_FALSE(it);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Begin());
    EXPECT_FALSE(list.Last());
    // The cursor was left past the end by the first removal and is used again here.
    EXPECT_FALSE(list.Remove(it)) << "past the end removes nothing";

    for (int v : {1, 2, 3})
        list.PushBack(v);
    it = list.Begin();
    list.Remove(it);
    EXPECT_EQ(*list.Begin(), 2);
    it = list.Last();
    list.Remove(it);
    EXPECT_EQ(*list.Last(), 2);
    EXPECT_EQ(list.Begin(), list.Last());
}

TEST(ChunkListTest, InsertBeforeFirstAndPastTheEnd)
{
    IntList list;
    // A default-constructed cursor stands for the position past the end, so inserting before it
    // appends.
    IntList::Iter end;
    list.InsertBefore(end, 2);
    list.InsertBefore(end, 3);
    IntList::Iter first = list.Begin();
    list.InsertBefore(first, 1);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*first, 2) << "the cursor stays on its node";
}

TEST(ChunkListTest, FindReturnsTheFirstMatch)
{
    IntList list;
    for (int v : {5, 7, 5, 9})
        list.PushBack(v);
    IntList::Iter it = list.Find(5);
    ASSERT_TRUE(it);
    EXPECT_EQ(it, list.Begin());
    EXPECT_TRUE(list.RemoveValue(5));
    EXPECT_EQ(Items(list), (std::vector<int>{7, 5, 9}));
    EXPECT_FALSE(list.Find(42));
    EXPECT_FALSE(list.RemoveValue(42));
    EXPECT_TRUE(list.Contains(9));
}

TEST(ChunkListTest, CopiesShareNoNodes)
{
    // At ten nodes a chunk, 25 strings need three chunks, so copies have to follow the chain
    // beyond the embedded one.
    ChunkList<std::string, 10> a;
    for (int i = 0; i < 25; ++i)
        a.PushBack(std::to_string(i));
    ChunkList<std::string, 10> b(a);
    ChunkList<std::string, 10> c;
    c.PushBack("old");
    c = a;
    ChunkList<std::string, 10> d(std::move(c));
    a.Clear();
    a.PushBack("changed");
    ASSERT_EQ(b.GetCount(), 25);
    EXPECT_EQ(*b.Begin(), "0");
    EXPECT_EQ(*b.Last(), "24");
    // `c` is read after std::move on purpose: the source of a move must keep its elements.
    EXPECT_EQ(Items(c), Items(b)) << "moving copies";
    EXPECT_EQ(Items(d), Items(b));
    EXPECT_EQ(d.GetCount(), 25);
}

TEST(ChunkListTest, ValuesAreDestroyedWhenRemoved)
{
    // Counts live objects through a shared counter. The declared copy constructor rules out an
    // implicit move, so each construction is matched by one destruction.
    struct Counted
    {
        explicit Counted(int* live) : live(live) { ++*live; }
        Counted(const Counted& o) : live(o.live) { ++*live; }
        ~Counted() { --*live; }
        bool operator==(const Counted& o) const { return this == &o; }
        int* live;
    };
    int live = 0;
    {
        ChunkList<Counted, 3> list;
        for (int i = 0; i < 7; ++i)
            list.PushBack(Counted(&live));
        // The temporaries are gone by now, so only the seven stored values count.
        EXPECT_EQ(live, 7);
        auto it = list.Begin();
        list.Remove(it);
        EXPECT_EQ(live, 6);
        list.Clear();
        EXPECT_EQ(live, 0);
        // Leaves one element for the destructor of the list to destroy.
        list.PushBack(Counted(&live));
    }
    EXPECT_EQ(live, 0);
}

TEST(ChunkListTest, ConstIterationAndIndexing)
{
    IntList list;
    for (int v : {4, 5, 6})
        list.PushBack(v);
    const IntList& view = list;
    IntList::ConstIter it = view.At(1);
    ASSERT_TRUE(it);
    EXPECT_EQ(*it, 5);
    // Next and Prev return neighbours and leave `it` in place, so both are taken from the 5.
    EXPECT_EQ(*it.Next(), 6);
    EXPECT_EQ(*it.Prev(), 4);
    EXPECT_FALSE(view.At(3));
    EXPECT_FALSE(view.At(-1));
    IntList::ConstIter converted = list.Begin();
    EXPECT_EQ(*converted, 4);
}

} // namespace
