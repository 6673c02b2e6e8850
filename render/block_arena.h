#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

// A bump allocator of fixed-size blocks, rewound as a whole. Memory handed
// out stays valid until the arena is rewound or freed; nothing is freed on
// its own. After Rewind the blocks are reused in order, so a frame that
// allocates no more than an earlier one takes no new memory.
class FLARX_API BlockArena
{
public:
    BlockArena() = default;
    ~BlockArena() { Free(); }
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // Frees all blocks, then starts with one empty block of `blockSize`
    // bytes; false when that cannot be allocated.
    bool Init(unsigned blockSize);
    // `size` bytes at a multiple of `alignment` (0 counts as 1). Requests of
    // half a block or more get a block of their own. Null when memory runs
    // out or the arena has not been initialised.
    void* Allocate(unsigned size, unsigned alignment);
    // Every block empty again, the walk back at the first block.
    void Rewind();
    // Deletes every block.
    void Free();

    // Bytes handed out since the last rewind, alignment slack included.
    size_t GetTotal() const { return total_; }
    unsigned GetBlockSize() const { return blockSize_; }
    // Blocks allocated, for tests that prove reuse.
    unsigned GetBlockCount() const;

private:
    struct Block
    {
        uint8_t* data;
        size_t used;
        size_t capacity;
        Block* next;
        // Made for one request of half a block or more.
        bool dedicated;
    };
    static Block* NewBlock(size_t capacity);

    Block* first_ = nullptr;
    Block* current_ = nullptr;
    size_t total_ = 0;
    unsigned blockSize_ = 0;
};
