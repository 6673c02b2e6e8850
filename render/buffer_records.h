#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/gfx/device.h"

// The buffers BufferManager hands out space in. Each record holds one device
// buffer, counts the elements (vertices or 16-bit indices) used in it and
// remembers the buffer's description. Records are owned by the manager.
class FLARX_API BufferBase
{
public:
    // Unlocks the device buffer if it is locked and releases it.
    virtual ~BufferBase();
    BufferBase(const BufferBase&) = delete;
    BufferBase& operator=(const BufferBase&) = delete;

    // True while the record holds a device buffer.
    virtual bool IsValid() const;
    // Unlocks if locked, releases the device buffer and forgets it; true.
    virtual bool Release();
    // Used x 100 / capacity; 0 in the base.
    virtual int GetFillPercent() const;
    // Dynamic records mark their next lock to discard; static ones do
    // nothing.
    virtual void OnFrameStart();

    BufferBase* GetNext() const { return next_; }
    void SetNext(BufferBase* next) { next_ = next; }
    // In elements.
    unsigned GetCapacity() const { return capacity_; }
    unsigned GetUsed() const { return used_; }
    unsigned GetElementSize() const { return elementSize_; }
    bool IsLocked() const { return locked_; }
    bool IsDiscardPending() const { return discardPending_; }
    // Whether `count` more elements fit, counting a pending discard.
    bool Fits(unsigned count) const;

    // Locks `count` elements after the used ones (from 0 with a pending
    // discard, which the lock then makes): the start element in `start`.
    // Null when the record has no buffer or the device refuses.
    void* Lock(unsigned count, uint32_t extraFlags, unsigned& start);
    // False when the record was not locked.
    bool Unlock();

protected:
    BufferBase(unsigned capacity, unsigned elementSize, bool dynamic);
    void SetBuffer(Gfx::Buffer* buffer) { buffer_ = buffer; }
    // The next lock starts the buffer afresh.
    void MarkDiscard();
    // Used x 100 / capacity, for the records that count.
    int UsedPercent() const;
    // Write-only, and dynamic for dynamic records.
    uint32_t Usage() const;
    Gfx::Buffer* GetBuffer() const { return buffer_; }

private:
    BufferBase* next_ = nullptr;
    Gfx::Buffer* buffer_ = nullptr;
    unsigned capacity_;
    unsigned elementSize_;
    unsigned used_ = 0;
    bool locked_ = false;
    bool discardPending_;
    bool dynamic_;
};

// A vertex buffer record: `capacity` vertices of one format and size.
class FLARX_API VertexBufferRecord : public BufferBase
{
public:
    int GetFillPercent() const override;
    Gfx::VertexBuffer* GetVertexBuffer() const
    {
        return static_cast<Gfx::VertexBuffer*>(GetBuffer());
    }
    const Gfx::VertexBufferDesc& GetDesc() const { return desc_; }

protected:
    VertexBufferRecord(Gfx::Device* device, unsigned capacity, uint32_t fvf, unsigned vertexSize,
                       bool dynamic);

private:
    Gfx::VertexBufferDesc desc_;
};

// An index buffer record: `capacity` 16-bit indices.
class FLARX_API IndexBufferRecord : public BufferBase
{
public:
    int GetFillPercent() const override;
    Gfx::IndexBuffer* GetIndexBuffer() const { return static_cast<Gfx::IndexBuffer*>(GetBuffer()); }
    const Gfx::IndexBufferDesc& GetDesc() const { return desc_; }

protected:
    IndexBufferRecord(Gfx::Device* device, unsigned capacity, bool dynamic);

private:
    Gfx::IndexBufferDesc desc_;
};

// Space reserved until the manager releases everything.
class FLARX_API StaticVB : public VertexBufferRecord
{
public:
    StaticVB(Gfx::Device* device, unsigned capacity, uint32_t fvf, unsigned vertexSize)
        : VertexBufferRecord(device, capacity, fvf, vertexSize, false)
    {
    }
};

// Refilled from the start of every frame.
class FLARX_API DynamicVB : public VertexBufferRecord
{
public:
    DynamicVB(Gfx::Device* device, unsigned capacity, uint32_t fvf, unsigned vertexSize)
        : VertexBufferRecord(device, capacity, fvf, vertexSize, true)
    {
    }
    void OnFrameStart() override;
};

class FLARX_API StaticIB : public IndexBufferRecord
{
public:
    StaticIB(Gfx::Device* device, unsigned capacity) : IndexBufferRecord(device, capacity, false) {}
};

class FLARX_API DynamicIB : public IndexBufferRecord
{
public:
    DynamicIB(Gfx::Device* device, unsigned capacity) : IndexBufferRecord(device, capacity, true) {}
    void OnFrameStart() override;
};
