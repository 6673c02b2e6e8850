/*
 * Hands out ranges of shared vertex and index buffers by searching linked lists of buffer records.
 * A vertex lock takes its list from a map by key, an index lock uses one list for static and one
 * for dynamic space; both then pass through Find, which picks or creates a record, and LockIn,
 * which locks it and remembers it for the matching unlock. `records_` owns the records, while the
 * lists, the map and the last-locked pointers only refer to them, so all of these are cleared
 * whenever records are deleted or lose their buffers.
 */
#include "render/buffer_manager.h"

#include <tuple>

#include "platform/gfx/device_base.h"
#include "render/d3d.h"

namespace
{

// In bytes. A map node that needs less than half of this, alignment slack included, shares a block
// with others; a larger one gets a block of its own.
constexpr unsigned kNodeBlockSize = 256;

} // namespace

// All three fields take part, so one list never mixes vertex sizes or static with dynamic records.
// Find relies on this when it casts a list's records to the requested type.
bool BufferManager::Key::operator<(const Key& other) const
{
    return std::tie(kind, fvf, vertexSize) < std::tie(other.kind, other.fvf, other.vertexSize);
}

// The map's allocator keeps the address of `nodes_`, which is declared before `groups_` and so is
// built before it and destroyed after it.
BufferManager::BufferManager() : groups_(ArenaAllocator<GroupMap::value_type>(&nodes_))
{
}

BufferManager::~BufferManager()
{
    Done();
}

bool BufferManager::Init(Flarion::D3D* d3d, Params* params)
{
    // Must come before `nodes_.Init`, which frees the blocks that hold the nodes of the old map.
    Done();
    if (params)
        params_ = *params;
    d3d_ = d3d;
    nodes_.Init(kNodeBlockSize);
    return true;
}

void BufferManager::Done()
{
    for (BufferBase* record : records_)
        delete record;
    records_.Clear();
    // Clearing walks the nodes, which lie in the arena, so it has to happen before
    // `nodes_.Free()`.
    groups_.clear();
    staticIndices_ = dynamicIndices_ = nullptr;
    lastStaticVB_ = nullptr;
    lastDynamicVB_ = nullptr;
    lastStaticIB_ = nullptr;
    lastDynamicIB_ = nullptr;
    nodes_.Free();
    d3d_ = nullptr;
}

// The lists are emptied as well as the buffers released, because a record without a buffer at the
// head of a list would make Find refuse new ones.
void BufferManager::ReleaseAll()
{
    for (BufferBase* record : records_)
    {
        record->Release();
        record->SetNext(nullptr);
    }
    groups_.clear();
    nodes_.Rewind();
    staticIndices_ = dynamicIndices_ = nullptr;
    lastStaticVB_ = nullptr;
    lastDynamicVB_ = nullptr;
    lastStaticIB_ = nullptr;
    lastDynamicIB_ = nullptr;
}

void BufferManager::FlushAtFrameStart()
{
    for (BufferBase* record : records_)
        record->OnFrameStart();
}

Gfx::Device* BufferManager::Device() const
{
    return d3d_ ? d3d_->GetD3DDevice() : nullptr;
}

BufferBase* BufferManager::GetVertexGroup(uint32_t fvf, unsigned vertexSize, bool dynamic) const
{
    const auto it = groups_.find(Key{dynamic ? Kind::Dynamic : Kind::Static, fvf, vertexSize});
    return it == groups_.end() ? nullptr : it->second;
}

// Tries the newest record first and passes over those too full for the request: with 16000 of
// 16384 vertices used, 500 more go to an older record or a new one. Older records are still tried
// after the device has refused a buffer.
template <typename Record, typename Make>
Record* BufferManager::Find(BufferBase*& list, unsigned count, Make make)
{
    for (BufferBase* r = list; r; r = r->GetNext())
        if (r->IsValid() && r->Fits(count))
            return static_cast<Record*>(r);
    // A newest record without a buffer means the device refused one: no
    // more are asked for until everything is released.
    if (list && !list->IsValid())
        return nullptr;
    Record* record = make();
    records_.PushBack(record);
    // Linked in even when its buffer could not be made, since that is how the next call learns of
    // the refusal.
    record->SetNext(list);
    list = record;
    return record->IsValid() && record->Fits(count) ? record : nullptr;
}

// `out` and `last` change only when the lock succeeds. Find does not check whether a record is
// locked, so a second lock that lands in a buffer not yet unlocked gives null.
template <typename Record>
void* BufferManager::LockIn(Record* record, unsigned count, unsigned& start, Record*& out,
                            Record*& last)
{
    if (!record)
        return nullptr;
    void* data = record->Lock(count, Gfx::Lock::NoSysLock, start);
    if (!data)
        return nullptr;
    last = record;
    out = record;
    return data;
}

template <typename Record>
void* BufferManager::LockVertices(Kind kind, int count, unsigned long fvf, int vertexSize,
                                  unsigned capacity, unsigned& start, Record*& record,
                                  Record*& last)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    // The sign tests come first: they make the casts of `count` valid and keep DeviceLimit from
    // dividing by zero.
    if (!device || count <= 0 || vertexSize <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(vertexSize))
        return nullptr;
    const auto format = static_cast<uint32_t>(fvf);
    const auto size = static_cast<unsigned>(vertexSize);
    // A new key starts with a null list. The reference points into the map, so the head that Find
    // stores through it is kept for later calls.
    BufferBase*& group = groups_[Key{kind, format, size}];
    Record* found = Find<Record>(group, static_cast<unsigned>(count),
                                 [&] { return new Record(device, capacity, format, size); });
    return LockIn(found, static_cast<unsigned>(count), start, record, last);
}

template <typename Record>
void* BufferManager::LockIndices(BufferBase*& list, int count, unsigned capacity, unsigned& start,
                                 Record*& record, Record*& last)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    if (!device || count <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(2))
        return nullptr;
    Record* found = Find<Record>(list, static_cast<unsigned>(count),
                                 [&] { return new Record(device, capacity); });
    return LockIn(found, static_cast<unsigned>(count), start, record, last);
}

void* BufferManager::LockDynamicVertexBuffer(int count, unsigned long fvf, int vertexSize,
                                             unsigned& start, DynamicVB*& record)
{
    return LockVertices(Kind::Dynamic, count, fvf, vertexSize, params_.dynamicVertexCapacity, start,
                        record, lastDynamicVB_);
}

void* BufferManager::LockDynamicIndexBuffer(int count, unsigned& start, DynamicIB*& record)
{
    return LockIndices(dynamicIndices_, count, params_.dynamicIndexCapacity, start, record,
                       lastDynamicIB_);
}

void* BufferManager::LockStaticVertexBuffer(int count, unsigned long fvf, int vertexSize,
                                            unsigned& start, StaticVB*& record)
{
    return LockVertices(Kind::Static, count, fvf, vertexSize, params_.staticVertexCapacity, start,
                        record, lastStaticVB_);
}

void* BufferManager::LockStaticIndexBuffer(int count, unsigned& start, StaticIB*& record)
{
    return LockIndices(staticIndices_, count, params_.staticIndexCapacity, start, record,
                       lastStaticIB_);
}

// `last` is not cleared, so true means that some lock has succeeded since the last release, not
// that the buffer was still locked.
bool BufferManager::UnlockLast(BufferBase* last)
{
    if (!last)
        return false;
    last->Unlock();
    return true;
}

bool BufferManager::UnlockDynamicVertexBuffer()
{
    return UnlockLast(lastDynamicVB_);
}

bool BufferManager::UnlockDynamicIndexBuffer()
{
    return UnlockLast(lastDynamicIB_);
}

bool BufferManager::UnlockStaticVertexBuffer()
{
    return UnlockLast(lastStaticVB_);
}

bool BufferManager::UnlockStaticIndexBuffer()
{
    return UnlockLast(lastStaticIB_);
}

// Callers compare a capacity with this quotient rather than multiply it by the element size, as
// that product could wrap.
unsigned BufferManager::DeviceLimit(int elementSize)
{
    // Capacities whose byte size would not fit a device buffer are refused.
    return Gfx::DeviceBase::kMaxBufferLength / static_cast<unsigned>(elementSize);
}
