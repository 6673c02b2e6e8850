#include "render/block_arena.h"

#include <cstdlib>
#include <limits>
#include <new>

BlockArena::Block* BlockArena::NewBlock(size_t capacity)
{
    if (capacity > std::numeric_limits<size_t>::max() - sizeof(Block))
        return nullptr;
    // The header and its data in one allocation; the data follows the
    // header, which keeps it aligned for any fundamental type.
    void* memory = std::malloc(sizeof(Block) + capacity);
    if (!memory)
        return nullptr;
    auto* block = new (memory) Block;
    block->data = reinterpret_cast<uint8_t*>(block + 1);
    block->used = 0;
    block->capacity = capacity;
    block->next = nullptr;
    block->dedicated = false;
    return block;
}

bool BlockArena::Init(unsigned blockSize)
{
    Free();
    first_ = NewBlock(blockSize);
    if (!first_)
        return false;
    current_ = first_;
    blockSize_ = blockSize;
    return true;
}

void* BlockArena::Allocate(unsigned size, unsigned alignment)
{
    if (!current_)
        return nullptr;
    if (alignment == 0)
        alignment = 1;
    const size_t needed = size_t{size} + alignment - 1;
    Block* block = nullptr;
    if (needed < blockSize_ / 2)
    {
        // The walk passes over blocks made for single large requests.
        block = current_;
        while (block->dedicated || block->capacity < block->used + needed)
        {
            if (!block->next)
            {
                Block* fresh = NewBlock(blockSize_);
                if (!fresh)
                    return nullptr;
                block->next = fresh;
            }
            block = block->next;
            current_ = block;
        }
    }
    else
    {
        // A block of its own, at the front out of the way of the walk. After
        // a rewind the block made for the same request a frame before is
        // taken again, so steady frames allocate nothing.
        for (block = first_;
             block && !(block->dedicated && block->used == 0 && block->capacity >= needed);
             block = block->next)
        {
        }
        if (!block)
        {
            block = NewBlock(needed);
            if (!block)
                return nullptr;
            block->dedicated = true;
            block->next = first_;
            first_ = block;
        }
    }
    const size_t u = block->used;
    block->used += needed;
    total_ += needed;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block->data + u);
    const uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    return reinterpret_cast<void*>(aligned);
}

void BlockArena::Rewind()
{
    for (Block* b = first_; b; b = b->next)
        b->used = 0;
    total_ = 0;
    current_ = first_;
}

void BlockArena::Free()
{
    while (first_)
    {
        Block* next = first_->next;
        first_->~Block();
        std::free(first_);
        first_ = next;
    }
    current_ = nullptr;
    total_ = 0;
    blockSize_ = 0;
}

unsigned BlockArena::GetBlockCount() const
{
    unsigned n = 0;
    for (const Block* b = first_; b; b = b->next)
        ++n;
    return n;
}
