#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <new>

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"
#include "render/block_arena.h"
#include "render/buffer_records.h"

namespace Flarion
{
class D3D;
}

// Space in shared device vertex and index buffers, handed out to the
// frame's draws. Owned by Flarion::D3D, which creates it with the device and
// releases its buffers before every reset.
//
// Dynamic space lives for one frame: FlushAtFrameStart marks every dynamic
// buffer to discard at its first lock of the new frame, and within a frame
// locks only append, so every range handed out keeps its contents until the
// next frame start whatever follows it. A frame that needs more than one
// buffer of a kind holds gets further buffers of that kind; they stay for
// the next frames, so steady frames allocate nothing once the largest frame
// has been seen. One request larger than a buffer's capacity fails.
//
// Vertex buffers are kept per key (vertex format, vertex size, static or
// dynamic); index buffers hold 16-bit indices of any draw.
class FLARX_API BufferManager
{
public:
    // Capacities of the buffers the manager creates, in elements.
    struct Params
    {
        uint32_t staticVertexCapacity = 0x4000;
        uint32_t dynamicVertexCapacity = 0x4000;
        uint32_t staticIndexCapacity = 0xFFFF;
        uint32_t dynamicIndexCapacity = 0xFFFF;
    };

    BufferManager();
    ~BufferManager();
    BufferManager(const BufferManager&) = delete;
    BufferManager& operator=(const BufferManager&) = delete;

    // Starts afresh for the device of `d3d`; null params keep the capacities.
    bool Init(Flarion::D3D* d3d, Params* params);
    // Destroys every buffer record.
    void Done();
    // Releases every device buffer (they must not outlive a reset). The
    // records stay owned, without buffers; the next locks make new ones.
    void ReleaseAll();
    // Marks every dynamic buffer to discard at its first lock of the frame.
    void FlushAtFrameStart();

    // Space for `count` vertices of the format in a dynamic buffer: the
    // first vertex's index in `start`, the record in `record`. Null (start
    // 0, record null) without a device, for a count that is not positive or
    // exceeds the capacity, or when no buffer can be had.
    void* LockDynamicVertexBuffer(int count, unsigned long fvf, int vertexSize, unsigned& start,
                                  DynamicVB*& record);
    // Unlocks the record locked last; false when no dynamic vertex buffer
    // was locked.
    bool UnlockDynamicVertexBuffer();
    void* LockDynamicIndexBuffer(int count, unsigned& start, DynamicIB*& record);
    bool UnlockDynamicIndexBuffer();
    // Space that stays reserved until ReleaseAll or Done.
    void* LockStaticVertexBuffer(int count, unsigned long fvf, int vertexSize, unsigned& start,
                                 StaticVB*& record);
    bool UnlockStaticVertexBuffer();
    void* LockStaticIndexBuffer(int count, unsigned& start, StaticIB*& record);
    bool UnlockStaticIndexBuffer();

    Flarion::D3D* GetD3D() const { return d3d_; }
    const Params& GetParams() const { return params_; }
    // Every record ever created since Init, oldest first.
    const ChunkList<BufferBase*, 10>& GetRecords() const { return records_; }
    // The vertex buffer records of a key, newest first; null when none.
    BufferBase* GetVertexGroup(uint32_t fvf, unsigned vertexSize, bool dynamic) const;
    BufferBase* GetDynamicIndexRecords() const { return dynamicIndices_; }
    BufferBase* GetStaticIndexRecords() const { return staticIndices_; }

private:
    enum class Kind : uint32_t
    {
        Static = 0,
        Dynamic = 1,
    };
    struct Key
    {
        Kind kind;
        uint32_t fvf;
        unsigned vertexSize;
        bool operator<(const Key& other) const;
    };
    // Map nodes come from the manager's arena and go with its rewind.
    template <typename T>
    struct ArenaAllocator
    {
        using value_type = T;
        BlockArena* arena;
        explicit ArenaAllocator(BlockArena* a) : arena(a) {}
        template <typename U>
        ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena)
        {
        }
        T* allocate(size_t n)
        {
            void* p = arena->Allocate(static_cast<unsigned>(n * sizeof(T)), alignof(T));
            if (!p)
                throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        void deallocate(T*, size_t) {}
        template <typename U>
        bool operator==(const ArenaAllocator<U>& other) const
        {
            return arena == other.arena;
        }
    };
    using GroupMap = std::map<Key, BufferBase*, std::less<Key>,
                              ArenaAllocator<std::pair<const Key, BufferBase*>>>;

    Gfx::Device* Device() const;
    // The first record of the list that takes `count` more elements, or a
    // new one put in front; null when none can be had.
    template <typename Record, typename Make>
    Record* Find(BufferBase*& list, unsigned count, Make make);
    template <typename Record>
    void* LockIn(Record* record, unsigned count, unsigned& start, Record*& out, Record*& last);
    // The locks of one kind of vertex or index record.
    template <typename Record>
    void* LockVertices(Kind kind, int count, unsigned long fvf, int vertexSize, unsigned capacity,
                       unsigned& start, Record*& record, Record*& last);
    template <typename Record>
    void* LockIndices(BufferBase*& list, int count, unsigned capacity, unsigned& start,
                      Record*& record, Record*& last);
    static bool UnlockLast(BufferBase* last);
    // The most elements of that size one device buffer holds.
    static unsigned DeviceLimit(int elementSize);

    BlockArena nodes_;
    GroupMap groups_;
    BufferBase* staticIndices_ = nullptr;
    BufferBase* dynamicIndices_ = nullptr;
    StaticVB* lastStaticVB_ = nullptr;
    DynamicVB* lastDynamicVB_ = nullptr;
    StaticIB* lastStaticIB_ = nullptr;
    DynamicIB* lastDynamicIB_ = nullptr;
    ChunkList<BufferBase*, 10> records_;
    Params params_;
    Flarion::D3D* d3d_ = nullptr;
};
