#include "render/buffer_manager.h"

#include <tuple>

#include "platform/gfx/device_base.h"
#include "render/d3d.h"

namespace
{

constexpr unsigned kNodeBlockSize = 256;

} // namespace

bool BufferManager::Key::operator<(const Key& other) const
{
    return std::tie(kind, fvf, vertexSize) < std::tie(other.kind, other.fvf, other.vertexSize);
}

BufferManager::BufferManager() : groups_(ArenaAllocator<GroupMap::value_type>(&nodes_))
{
}

BufferManager::~BufferManager()
{
    Done();
}

bool BufferManager::Init(Flarion::D3D* d3d, Params* params)
{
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
    groups_.clear();
    staticIndices_ = dynamicIndices_ = nullptr;
    lastStaticVB_ = nullptr;
    lastDynamicVB_ = nullptr;
    lastStaticIB_ = nullptr;
    lastDynamicIB_ = nullptr;
    nodes_.Free();
    d3d_ = nullptr;
}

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
    record->SetNext(list);
    list = record;
    return record->IsValid() && record->Fits(count) ? record : nullptr;
}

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

void* BufferManager::LockDynamicVertexBuffer(int count, unsigned long fvf, int vertexSize,
                                             unsigned& start, DynamicVB*& record)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    const unsigned capacity = params_.dynamicVertexCapacity;
    if (!device || count <= 0 || vertexSize <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(vertexSize))
        return nullptr;
    const Key key{Kind::Dynamic, static_cast<uint32_t>(fvf), static_cast<unsigned>(vertexSize)};
    BufferBase*& group = groups_[key];
    DynamicVB* found = Find<DynamicVB>(group, static_cast<unsigned>(count), [&] {
        return new DynamicVB(device, capacity, static_cast<uint32_t>(fvf),
                             static_cast<unsigned>(vertexSize));
    });
    return LockIn(found, static_cast<unsigned>(count), start, record, lastDynamicVB_);
}

void* BufferManager::LockDynamicIndexBuffer(int count, unsigned& start, DynamicIB*& record)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    const unsigned capacity = params_.dynamicIndexCapacity;
    if (!device || count <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(2))
        return nullptr;
    DynamicIB* found = Find<DynamicIB>(dynamicIndices_, static_cast<unsigned>(count),
                                       [&] { return new DynamicIB(device, capacity); });
    return LockIn(found, static_cast<unsigned>(count), start, record, lastDynamicIB_);
}

void* BufferManager::LockStaticVertexBuffer(int count, unsigned long fvf, int vertexSize,
                                            unsigned& start, StaticVB*& record)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    const unsigned capacity = params_.staticVertexCapacity;
    if (!device || count <= 0 || vertexSize <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(vertexSize))
        return nullptr;
    const Key key{Kind::Static, static_cast<uint32_t>(fvf), static_cast<unsigned>(vertexSize)};
    BufferBase*& group = groups_[key];
    StaticVB* found = Find<StaticVB>(group, static_cast<unsigned>(count), [&] {
        return new StaticVB(device, capacity, static_cast<uint32_t>(fvf),
                            static_cast<unsigned>(vertexSize));
    });
    return LockIn(found, static_cast<unsigned>(count), start, record, lastStaticVB_);
}

void* BufferManager::LockStaticIndexBuffer(int count, unsigned& start, StaticIB*& record)
{
    start = 0;
    record = nullptr;
    Gfx::Device* device = Device();
    const unsigned capacity = params_.staticIndexCapacity;
    if (!device || count <= 0 || static_cast<unsigned>(count) > capacity ||
        capacity > DeviceLimit(2))
        return nullptr;
    StaticIB* found = Find<StaticIB>(staticIndices_, static_cast<unsigned>(count),
                                     [&] { return new StaticIB(device, capacity); });
    return LockIn(found, static_cast<unsigned>(count), start, record, lastStaticIB_);
}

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

unsigned BufferManager::DeviceLimit(int elementSize)
{
    // Capacities whose byte size would not fit a device buffer are refused.
    return Gfx::DeviceBase::kMaxBufferLength / static_cast<unsigned>(elementSize);
}
