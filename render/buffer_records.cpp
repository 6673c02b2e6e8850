/*
 * Wraps one device buffer as a space that fills from the front. Lock hands out the next free
 * elements and moves `used_` past them, and Unlock ends that access before another Lock can
 * succeed. Dynamic records start over at element 0 when a discard is pending, which OnFrameStart
 * requests and the next successful Lock carries out.
 */
#include "render/buffer_records.h"

BufferBase::BufferBase(unsigned capacity, unsigned elementSize, bool dynamic)
    : capacity_(capacity), elementSize_(elementSize), discardPending_(dynamic), dynamic_(dynamic)
{
}

BufferBase::~BufferBase()
{
    BufferBase::Release();
}

bool BufferBase::IsValid() const
{
    return buffer_ != nullptr;
}

bool BufferBase::Release()
{
    if (buffer_)
    {
        // Asks the buffer itself, so a lock is ended before the reference is given up.
        if (buffer_->IsLocked())
            buffer_->Unlock();
        buffer_->Release();
    }
    buffer_ = nullptr;
    locked_ = false;
    return true;
}

int BufferBase::GetFillPercent() const
{
    return 0;
}

void BufferBase::OnFrameStart()
{
}

// With a discard pending the buffer counts as empty. Testing `count` first keeps the subtraction
// from wrapping: of 100 elements with 70 used, 30 fit (70 <= 70) but 40 do not (70 > 60).
bool BufferBase::Fits(unsigned count) const
{
    const unsigned used = discardPending_ ? 0 : used_;
    return count <= capacity_ && used <= capacity_ - count;
}

void* BufferBase::Lock(unsigned count, uint32_t extraFlags, unsigned& start)
{
    start = 0;
    if (!buffer_ || locked_ || !Fits(count) || count == 0)
        return nullptr;
    uint32_t flags = extraFlags;
    if (discardPending_)
    {
        used_ = 0;
        flags |= Gfx::Lock::Discard;
    }
    else if (dynamic_)
    {
        // Promises the driver that ranges handed out earlier are left alone, so it need not wait
        // for draws that still read them.
        flags |= Gfx::Lock::NoOverwrite;
    }
    void* data = nullptr;
    // The device counts in bytes: 10 elements of 32 bytes after 100 used ones lock 320 bytes at
    // offset 3200, and `start` becomes 100.
    if (Gfx::Failed(buffer_->Lock(used_ * elementSize_, count * elementSize_, &data, flags)) ||
        !data)
        return nullptr;
    // Only a lock that succeeded counts as the frame's discard.
    discardPending_ = false;
    locked_ = true;
    start = used_;
    used_ += count;
    return data;
}

bool BufferBase::Unlock()
{
    if (!locked_)
        return false;
    locked_ = false;
    if (buffer_)
        buffer_->Unlock();
    return true;
}

void BufferBase::MarkDiscard()
{
    discardPending_ = true;
}

int BufferBase::UsedPercent() const
{
    // Multiplies in 64 bits so that large counts do not overflow, and rounds down: 12288 of 16384
    // gives 75.
    return capacity_ ? static_cast<int>(used_ * 100ull / capacity_) : 0;
}

uint32_t BufferBase::Usage() const
{
    return Gfx::Usage::WriteOnly | (dynamic_ ? Gfx::Usage::Dynamic : 0u);
}

// When creation fails the record stays without a buffer, which IsValid reports; the description is
// filled in either way.
VertexBufferRecord::VertexBufferRecord(Gfx::Device* device, unsigned capacity, uint32_t fvf,
                                       unsigned vertexSize, bool dynamic)
    : BufferBase(capacity, vertexSize, dynamic)
{
    const uint32_t usage = Usage();
    Gfx::VertexBuffer* buffer = nullptr;
    if (device && Gfx::Succeeded(device->CreateVertexBuffer(capacity * vertexSize, usage, fvf,
                                                            Gfx::Pool::Default, &buffer)))
        SetBuffer(buffer);
    desc_.format = Gfx::Format::VertexData;
    desc_.type = Gfx::ResourceType::VertexBuffer;
    desc_.usage = usage;
    desc_.pool = Gfx::Pool::Default;
    desc_.size = capacity * vertexSize;
    desc_.fvf = fvf;
}

int VertexBufferRecord::GetFillPercent() const
{
    return UsedPercent();
}

IndexBufferRecord::IndexBufferRecord(Gfx::Device* device, unsigned capacity, bool dynamic)
    : BufferBase(capacity, 2, dynamic)
{
    const uint32_t usage = Usage();
    Gfx::IndexBuffer* buffer = nullptr;
    if (device && Gfx::Succeeded(device->CreateIndexBuffer(
                      capacity * 2, usage, Gfx::Format::Index16, Gfx::Pool::Default, &buffer)))
        SetBuffer(buffer);
    desc_.format = Gfx::Format::Index16;
    desc_.type = Gfx::ResourceType::IndexBuffer;
    desc_.usage = usage;
    desc_.pool = Gfx::Pool::Default;
    desc_.size = capacity * 2;
}

int IndexBufferRecord::GetFillPercent() const
{
    return UsedPercent();
}

// Only sets the mark, so a buffer that is not locked in a frame causes no device call.
void DynamicVB::OnFrameStart()
{
    MarkDiscard();
}

void DynamicIB::OnFrameStart()
{
    MarkDiscard();
}
