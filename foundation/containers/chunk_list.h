#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// A doubly linked list whose nodes come from chunks of N. The first chunk is
// part of the list object, so a list of up to N elements never touches the
// heap; further chunks are allocated one at a time and kept until the list is
// destroyed. Removed nodes go back to a free pool and are reused first, so a
// list that has reached its size allocates nothing more.
//
// Every collection of the system is one of these (with N = 10). Pointer
// elements are never owned by the list.
template <typename T, int N>
class ChunkList
{
    static_assert(N > 0, "a chunk holds at least one node");

    struct Node
    {
        alignas(T) unsigned char storage[sizeof(T)];
        Node* next;
        Node* prev;

        T& Value() { return *std::launder(reinterpret_cast<T*>(storage)); }
        const T& Value() const { return *std::launder(reinterpret_cast<const T*>(storage)); }
    };

    struct Chunk
    {
        Node nodes[N];
        Chunk* next;
        Chunk* prev;
    };

public:
    // A cursor on one node; a null cursor is "past the end". Reading the value
    // of a null cursor is not allowed.
    template <bool Const>
    class IterT
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        IterT() = default;
        // Any cursor converts to a const one.
        template <bool C = Const, typename = std::enable_if_t<C>>
        IterT(const IterT<false>& other) : node_(other.node_)
        {
        }

        bool IsValid() const { return node_ != nullptr; }
        explicit operator bool() const { return node_ != nullptr; }

        reference operator*() const { return node_->Value(); }
        pointer operator->() const { return &node_->Value(); }
        reference GetValue() const { return node_->Value(); }

        IterT& operator++()
        {
            node_ = node_->next;
            return *this;
        }
        IterT operator++(int)
        {
            IterT old = *this;
            node_ = node_->next;
            return old;
        }
        IterT& operator--()
        {
            node_ = node_->prev;
            return *this;
        }
        IterT operator--(int)
        {
            IterT old = *this;
            node_ = node_->prev;
            return old;
        }
        IterT Next() const { return IterT(node_ ? node_->next : nullptr); }
        IterT Prev() const { return IterT(node_ ? node_->prev : nullptr); }

        friend bool operator==(const IterT& a, const IterT& b) { return a.node_ == b.node_; }

    private:
        friend class ChunkList;
        template <bool>
        friend class IterT;
        using NodePtr = std::conditional_t<Const, const Node*, Node*>;
        explicit IterT(NodePtr node) : node_(node) {}
        NodePtr node_ = nullptr;
    };

    using Iter = IterT<false>;
    using ConstIter = IterT<true>;

    ChunkList() { LinkChunkIntoPool(embedded_); }

    ChunkList(const ChunkList& other) : ChunkList() { Append(other); }

    // Copy by value: the embedded chunk makes a member-wise copy or move point
    // into the other list. There is deliberately no move; moving copies.
    ChunkList& operator=(const ChunkList& other)
    {
        if (this != &other)
        {
            Clear();
            Append(other);
        }
        return *this;
    }

    ~ChunkList()
    {
        DestroyValues();
        Chunk* c = embedded_.next;
        while (c)
        {
            Chunk* next = c->next;
            delete c;
            c = next;
        }
    }

    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    Iter Begin() { return Iter(first_); }
    Iter Last() { return Iter(last_); }
    ConstIter Begin() const { return ConstIter(first_); }
    ConstIter Last() const { return ConstIter(last_); }

    // Range-for support.
    Iter begin() { return Iter(first_); }
    Iter end() { return Iter(); }
    ConstIter begin() const { return ConstIter(first_); }
    ConstIter end() const { return ConstIter(); }

    Iter PushBack(const T& value)
    {
        Node* node = Acquire(value);
        node->prev = last_;
        if (last_)
            last_->next = node;
        else
            first_ = node;
        last_ = node;
        ++count_;
        return Iter(node);
    }

    // Inserts in front of the cursor's node; with a past-the-end cursor the
    // value is appended. The cursor keeps pointing at the same node; the
    // result points at the new one.
    Iter InsertBefore(Iter& where, const T& value)
    {
        Node* at = where.node_;
        if (!at)
            return PushBack(value);
        Node* node = Acquire(value);
        node->next = at;
        node->prev = at->prev;
        if (at->prev)
            at->prev->next = node;
        else
            first_ = node;
        at->prev = node;
        ++count_;
        return Iter(node);
    }

    // Unlinks the cursor's node and returns it to the free pool. The cursor
    // moves on to the following element (or past the end), so it never refers
    // to a free node. A past-the-end cursor removes nothing: false.
    bool Remove(Iter& where)
    {
        Node* node = where.node_;
        if (!node)
            return false;
        where.node_ = node->next;
        if (node->prev)
            node->prev->next = node->next;
        else
            first_ = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            last_ = node->prev;
        --count_;
        Release(node);
        return true;
    }

    // Removes the first element equal to `value`; false when there is none.
    bool RemoveValue(const T& value)
    {
        Iter it = Find(value);
        return Remove(it);
    }

    Iter Find(const T& value)
    {
        for (Node* n = first_; n; n = n->next)
            if (n->Value() == value)
                return Iter(n);
        return Iter();
    }

    ConstIter Find(const T& value) const
    {
        for (const Node* n = first_; n; n = n->next)
            if (n->Value() == value)
                return ConstIter(n);
        return ConstIter();
    }

    bool Contains(const T& value) const { return Find(value).IsValid(); }

    // The element at a position counted from the first (0), or past the end
    // when the index is out of range.
    Iter At(int index)
    {
        if (index < 0 || index >= count_)
            return Iter();
        Node* n = first_;
        while (index-- > 0)
            n = n->next;
        return Iter(n);
    }

    ConstIter At(int index) const { return const_cast<ChunkList*>(this)->At(index); }

    // Orders the elements by `less` (a strict weak order), keeping equal
    // ones in their order, in n log n steps and without allocating. Nodes
    // are relinked, not copied: cursors keep pointing at their elements.
    template <typename Less>
    void StableSort(Less less)
    {
        if (count_ < 2)
            return;
        first_ = SortChain(first_, count_, less);
        Node* previous = nullptr;
        for (Node* n = first_; n; n = n->next)
        {
            n->prev = previous;
            previous = n;
        }
        last_ = previous;
    }

    // Returns every element node to the free pool at once; chunks stay.
    void Clear()
    {
        if (!first_)
            return;
        DestroyValues();
        last_->next = free_;
        free_ = first_;
        first_ = last_ = nullptr;
        count_ = 0;
    }

private:
    // Sorts the chain of `count` nodes from `head` by its next links (prev
    // links are left for the caller) and returns its new head; the node
    // after the chain is not looked at.
    template <typename Less>
    static Node* SortChain(Node* head, int count, Less& less)
    {
        if (count == 1)
        {
            head->next = nullptr;
            return head;
        }
        const int half = count / 2;
        Node* second = head;
        for (int i = 0; i < half; ++i)
            second = second->next;
        Node* a = SortChain(head, half, less);
        Node* b = SortChain(second, count - half, less);
        Node merged;
        Node* tail = &merged;
        while (a && b)
        {
            // Taking from the second run only when strictly less keeps the
            // sort stable.
            Node*& from = less(b->Value(), a->Value()) ? b : a;
            tail->next = from;
            tail = from;
            from = from->next;
        }
        tail->next = a ? a : b;
        return merged.next;
    }

    void Append(const ChunkList& other)
    {
        for (const Node* n = other.first_; n; n = n->next)
            PushBack(n->Value());
    }

    void DestroyValues()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (Node* n = first_; n; n = n->next)
                std::destroy_at(&n->Value());
    }

    void LinkChunkIntoPool(Chunk& chunk)
    {
        for (int i = 0; i < N; ++i)
        {
            chunk.nodes[i].next = i + 1 < N ? &chunk.nodes[i + 1] : free_;
            chunk.nodes[i].prev = nullptr;
        }
        free_ = &chunk.nodes[0];
    }

    Node* Acquire(const T& value)
    {
        if (!free_)
        {
            Chunk* chunk = new Chunk;
            chunk->next = nullptr;
            chunk->prev = lastChunk_;
            lastChunk_->next = chunk;
            lastChunk_ = chunk;
            LinkChunkIntoPool(*chunk);
        }
        Node* node = free_;
        // Construct before unlinking so that a throwing copy leaves the pool intact.
        ::new (static_cast<void*>(node->storage)) T(value);
        free_ = node->next;
        node->next = nullptr;
        node->prev = nullptr;
        return node;
    }

    void Release(Node* node)
    {
        std::destroy_at(&node->Value());
        node->prev = nullptr;
        node->next = free_;
        free_ = node;
    }

    Chunk embedded_{{}, nullptr, nullptr};
    Chunk* lastChunk_ = &embedded_;
    Node* free_ = nullptr;
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
};
